// A graph file opened for reading. Only a regular file is opened: a FIFO, a
// socket, a device or a directory is refused at once, since reading one may
// block for good or never end.
#pragma once

#include "GraphReader.h"

#include <fw/sys.h>

#include <memory>

class CGraphFile : public CGraphReader {
public:
    // What the path turned out to be when Open refused it: the system
    // layer's own kinds.
    using Kind = fw::sys::PathKind;

    CGraphFile();
    ~CGraphFile() override;
    CGraphFile(const CGraphFile&) = delete;
    CGraphFile& operator=(const CGraphFile&) = delete;

    // Opens a regular file, never blocking. On false, GetKind says what the
    // path is and Error holds the system's reason when there is one.
    bool Open(const char* pszPath);
    Kind GetKind() const { return m_kind; }

    std::size_t Read(char* pBuffer, std::size_t nSize) override;
    void Close();

private:
    struct Handle;
    std::unique_ptr<Handle> m_pHandle;
    Kind m_kind = Kind::Missing;
};
