// The system layer on POSIX (and in the browser, whose file system keeps
// its rules): stat and non-blocking descriptors, mkstemp and rename,
// /proc/self/exe.
#include <fw/sys.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fw::sys {

namespace {

PathKind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return PathKind::Regular;
    if (S_ISDIR(mode))
        return PathKind::Directory;
    if (S_ISFIFO(mode))
        return PathKind::Fifo;
    if (S_ISSOCK(mode))
        return PathKind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return PathKind::Device;
    return PathKind::Other;
}

// The temporary file being written, removed by the handler of Ctrl+C and
// kill; a fixed buffer, since a handler may only call unlink on it.
char g_pending[4096];

void RemovePendingAndDie(int sig)
{
    if (g_pending[0] != '\0')
        ::unlink(g_pending);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void WatchSignals()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, RemovePendingAndDie);
}

}  // namespace

// ---------------------------------------------------------------------------
// What a path is

PathStatus StatusOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {PathKind::Missing, errno};
    return {KindOf(st.st_mode), 0};
}

// ---------------------------------------------------------------------------
// Reading

InputFile::~InputFile()
{
    Close();
}

bool InputFile::Open(const std::string& path)
{
    Close();
    m_error = 0;
    // Look before opening: opening some devices has effects of its own.
    const PathStatus status = StatusOf(path);
    m_kind = status.kind;
    m_error = status.error;
    if (m_kind != PathKind::Regular)
        return false;

    // Non-blocking, and looked at again through the descriptor: the path may
    // have been replaced by a FIFO in between.
    int fd;
    do
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        m_error = errno;
        m_kind = errno == ENXIO ? PathKind::Socket : PathKind::Missing;
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        m_error = errno;
        ::close(fd);
        return false;
    }
    m_kind = KindOf(st.st_mode);
    if (m_kind != PathKind::Regular) {
        ::close(fd);
        return false;
    }
    m_handle = fd;
    m_owned = true;
    return true;
}

void InputFile::OpenStandardInput()
{
    Close();
    m_handle = 0;
    m_owned = false;
    m_kind = PathKind::Other;
    m_error = 0;
}

std::size_t InputFile::Read(void* buffer, std::size_t size)
{
    if (m_handle < 0 || m_error != 0)
        return 0;
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(m_handle), buffer, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR) {
            m_error = errno;
            return 0;
        }
    }
}

void InputFile::Close()
{
    if (m_handle >= 0 && m_owned)
        ::close(static_cast<int>(m_handle));
    m_handle = -1;
    m_owned = false;
}

// ---------------------------------------------------------------------------
// Writing

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

OutputFile::~OutputFile()
{
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
    if (!m_temp.empty() && !m_committed) {
        ::unlink(m_temp.c_str());
        g_pending[0] = '\0';
    }
}

bool OutputFile::TargetWritable()
{
    struct stat st {};
    if (::stat(m_path.c_str(), &st) != 0)
        return true;   // gone in between: nothing to keep
    // No write bit at all: marked read-only for everyone, root included.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        SetFailure(WriteCause::ReadOnlyFile, 0);
        return false;
    }
    if (::access(m_path.c_str(), W_OK) != 0) {
        if (errno == EACCES || errno == EPERM) {
            SetFailure(WriteCause::ReadOnlyFile, errno);
            return false;
        }
        if (errno == EROFS) {
            SetFailure(errno);
            return false;
        }
    }
    return true;
}

bool OutputFile::CreateTemporary()
{
    const std::string folder = FolderOf(m_path);
    const std::size_t slash = m_path.rfind('/');
    const std::string name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    std::vector<char> temp(folder.begin(), folder.end());
    const std::string tail = "/." + name + ".XXXXXX";
    temp.insert(temp.end(), tail.begin(), tail.end());
    temp.push_back('\0');
    if (temp.size() > sizeof g_pending) {
        SetFailure(ENAMETOOLONG);
        return false;
    }
    WatchSignals();
    m_handle = ::mkostemp(temp.data(), O_CLOEXEC);
    if (m_handle < 0) {
        SetFailure(errno);
        return false;
    }
    m_temp = temp.data();
    std::memcpy(g_pending, temp.data(), temp.size());
    return true;
}

bool OutputFile::Write(const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0 && !Failed()) {
        if (m_handle < 0) {
            SetFailure(EBADF);
            break;
        }
        const ssize_t n = ::write(static_cast<int>(m_handle), p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            SetFailure(n < 0 ? errno : ENOSPC);
            break;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return !Failed();
}

bool OutputFile::Commit()
{
    if (Failed() || m_handle < 0)
        return false;
    // The target keeps its permissions; a new file gets the usual ones.
    struct stat st {};
    mode_t mode;
    if (::stat(m_path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const int fd = static_cast<int>(m_handle);
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        SetFailure(errno);
        return false;
    }
    m_handle = -1;
    if (::close(fd) != 0) {
        SetFailure(errno);
        return false;
    }
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        SetFailure(errno);
        return false;
    }
    m_committed = true;
    g_pending[0] = '\0';
    return true;
}

// ---------------------------------------------------------------------------
// Languages

std::vector<std::string> PreferredLanguages()
{
    return LanguagesFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                    std::getenv("LANG"));
}

void SpeakSystemTextsIn(const std::string& code, const std::vector<std::string>& preferred)
{
    // The user's own first choice keeps the rest of their list.
    if (code.empty() || (!preferred.empty() && LanguageCode(preferred.front()) == code))
        return;
    // Set once, before any thread runs: asked again later, the environment
    // is left alone (getenv on another thread is not safe against a change).
    const char* now = std::getenv("LANGUAGE");
    if (now && code == now)
        return;
    ::setenv("LANGUAGE", code.c_str(), 1);
}

// ---------------------------------------------------------------------------
// The program

std::string ProgramPath()
{
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf);
    if (n <= 0 || static_cast<std::size_t>(n) == sizeof buf)
        return {};
    return std::string(buf, static_cast<std::size_t>(n));
}

}  // namespace fw::sys
