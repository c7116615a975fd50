// The bytes of a graph file, in order, from wherever they come.
#pragma once

#include <cstddef>

class CGraphReader {
public:
    virtual ~CGraphReader();

    // Up to nSize bytes into pBuffer; 0 at the end of the input and after an
    // error (then Failed is true).
    virtual std::size_t Read(char* pBuffer, std::size_t nSize) = 0;

    bool Failed() const { return m_nError != 0; }
    // The system's error number of the failure, 0 when there was none.
    int Error() const { return m_nError; }

protected:
    int m_nError = 0;
};
