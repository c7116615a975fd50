// Opening a graph file without blocking. The system-specific part is only
// here: POSIX open/fstat, or the standard library on Windows.
#include "GraphFile.h"

#include <cerrno>

#ifdef _WIN32
#include <filesystem>
#include <fstream>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

CGraphReader::~CGraphReader() = default;

#ifdef _WIN32

struct CGraphFile::Handle {
    std::ifstream in;
};

namespace {

CGraphFile::Kind KindOf(std::filesystem::file_type type)
{
    using std::filesystem::file_type;
    switch (type) {
    case file_type::regular:
        return CGraphFile::Kind::Regular;
    case file_type::directory:
        return CGraphFile::Kind::Directory;
    case file_type::fifo:
        return CGraphFile::Kind::Fifo;
    case file_type::socket:
        return CGraphFile::Kind::Socket;
    case file_type::character:
    case file_type::block:
        return CGraphFile::Kind::Device;
    case file_type::not_found:
    case file_type::none:
        return CGraphFile::Kind::Missing;
    default:
        return CGraphFile::Kind::Other;
    }
}

}  // namespace

bool CGraphFile::Open(const char* pszPath)
{
    Close();
    m_nError = 0;
    // Paths are UTF-8 throughout the program.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::u8path(pszPath);
    m_kind = KindOf(std::filesystem::status(path, ec).type());
    if (m_kind != Kind::Regular) {
        m_nError = m_kind == Kind::Missing ? ENOENT : 0;
        return false;
    }
    m_pHandle = std::make_unique<Handle>();
    m_pHandle->in.open(path, std::ios::in | std::ios::binary);
    if (!m_pHandle->in.is_open()) {
        m_pHandle.reset();
        m_kind = Kind::Missing;
        m_nError = EACCES;
        return false;
    }
    return true;
}

std::size_t CGraphFile::Read(char* pBuffer, std::size_t nSize)
{
    if (!m_pHandle || m_nError != 0)
        return 0;
    m_pHandle->in.read(pBuffer, static_cast<std::streamsize>(nSize));
    if (m_pHandle->in.bad())
        m_nError = EIO;
    return static_cast<std::size_t>(m_pHandle->in.gcount());
}

void CGraphFile::Close()
{
    m_pHandle.reset();
}

#else

struct CGraphFile::Handle {
    int fd = -1;
    ~Handle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

namespace {

CGraphFile::Kind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return CGraphFile::Kind::Regular;
    if (S_ISDIR(mode))
        return CGraphFile::Kind::Directory;
    if (S_ISFIFO(mode))
        return CGraphFile::Kind::Fifo;
    if (S_ISSOCK(mode))
        return CGraphFile::Kind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return CGraphFile::Kind::Device;
    return CGraphFile::Kind::Other;
}

}  // namespace

bool CGraphFile::Open(const char* pszPath)
{
    Close();
    m_nError = 0;
    m_kind = Kind::Missing;
    // Look before opening: opening some devices has effects of its own.
    struct stat st {};
    if (::stat(pszPath, &st) != 0) {
        m_nError = errno;
        return false;
    }
    m_kind = KindOf(st.st_mode);
    if (m_kind != Kind::Regular)
        return false;

    // Non-blocking, and looked at again through the descriptor: the path may
    // have been replaced by a FIFO in between.
    auto handle = std::make_unique<Handle>();
    do
        handle->fd = ::open(pszPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (handle->fd < 0 && errno == EINTR);
    if (handle->fd < 0) {
        m_nError = errno;
        m_kind = errno == ENXIO ? Kind::Socket : Kind::Missing;
        return false;
    }
    if (::fstat(handle->fd, &st) != 0) {
        m_nError = errno;
        return false;
    }
    m_kind = KindOf(st.st_mode);
    if (m_kind != Kind::Regular)
        return false;
    m_pHandle = std::move(handle);
    return true;
}

std::size_t CGraphFile::Read(char* pBuffer, std::size_t nSize)
{
    if (!m_pHandle || m_nError != 0)
        return 0;
    for (;;) {
        const ssize_t n = ::read(m_pHandle->fd, pBuffer, nSize);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR) {
            m_nError = errno;
            return 0;
        }
    }
}

void CGraphFile::Close()
{
    m_pHandle.reset();
}

#endif

CGraphFile::CGraphFile() = default;
CGraphFile::~CGraphFile() = default;
