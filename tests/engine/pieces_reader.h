// Bytes handed to Load in pieces of changing sizes, then the end or a read
// error: a load must not depend on where its reads split the input.
#pragma once

#include <GraphReader.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

class PiecesReader : public CGraphReader {
public:
    // The reads give piece, piece + 1, piece + 2, piece, ... bytes.
    PiecesReader(std::string bytes, std::size_t piece, bool failAtEnd = false)
        : m_bytes(std::move(bytes)), m_piece(piece), m_failAtEnd(failAtEnd) {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        if (m_pos == m_bytes.size()) {
            if (m_failAtEnd)
                m_nError = EIO;
            return 0;
        }
        const std::size_t n = std::min({size, m_piece + m_reads++ % 3, m_bytes.size() - m_pos});
        std::memcpy(buffer, m_bytes.data() + m_pos, n);
        m_pos += n;
        return n;
    }

private:
    std::string m_bytes;
    std::size_t m_piece;
    bool m_failAtEnd;
    std::size_t m_pos = 0;
    std::size_t m_reads = 0;
};
