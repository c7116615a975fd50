// Opening a graph file without blocking: what the path is and how it is
// read are the system layer's (fw/sys.h).
#include "GraphFile.h"

#include <fw/sys.h>

CGraphReader::~CGraphReader() = default;

struct CGraphFile::Handle {
    fw::sys::InputFile file;
};

CGraphFile::CGraphFile() = default;
CGraphFile::~CGraphFile() = default;

bool CGraphFile::Open(const char* pszPath)
{
    Close();
    auto handle = std::make_unique<Handle>();
    const bool opened = handle->file.Open(pszPath);
    m_kind = handle->file.Kind();
    m_nError = handle->file.Error();
    if (opened)
        m_pHandle = std::move(handle);
    return opened;
}

std::size_t CGraphFile::Read(char* pBuffer, std::size_t nSize)
{
    if (!m_pHandle || m_nError != 0)
        return 0;
    const std::size_t n = m_pHandle->file.Read(pBuffer, nSize);
    m_nError = m_pHandle->file.Error();
    return n;
}

void CGraphFile::Close()
{
    m_pHandle.reset();
}
