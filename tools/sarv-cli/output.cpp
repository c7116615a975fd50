#include "output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace sarvcli {

namespace {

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

std::string Folder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string Cause(int errnum, const std::string& folder, const std::string& detail)
{
    switch (errnum) {
    case ENOSPC:
    case EDQUOT:
        return "на диске нет места";
    case EACCES:
    case EPERM:
        return "нет прав на запись в папку «" + folder + "»";
    case EROFS:
        return "файловая система доступна только для чтения";
    case EISDIR:
        return "на месте файла — каталог";
    case ENOENT:
    case ENOTDIR:
        return "папки «" + folder + "» нет";
    case EFBIG:
        return "файл больше допустимого размера";
    case 0:
        return detail.empty() ? "ошибка записи" : detail;
    default:
        return std::strerror(errnum);
    }
}

}  // namespace

OutputFile::~OutputFile()
{
    if (m_fd >= 0)
        ::close(static_cast<int>(m_fd));
    if (!m_temp.empty() && !m_bCommitted) {
        ::unlink(m_temp.c_str());
        g_pending[0] = '\0';
    }
}

void OutputFile::SetError(int errnum, const std::string& detail)
{
    if (m_error.empty())
        m_error = "не удалось записать «" + m_path + "»: " + Cause(errnum, Folder(m_path), detail);
}

bool OutputFile::Begin(const std::string& path)
{
    m_path = path;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Renaming over a device or a FIFO would replace it, not write to it.
        SetError(S_ISDIR(st.st_mode) ? EISDIR : 0, "на месте файла — не обычный файл");
        return false;
    }
    const std::string folder = Folder(path);
    const std::size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<char> temp(folder.begin(), folder.end());
    const std::string tail = "/." + name + ".XXXXXX";
    temp.insert(temp.end(), tail.begin(), tail.end());
    temp.push_back('\0');
    if (temp.size() > sizeof g_pending) {
        SetError(ENAMETOOLONG);
        return false;
    }
    WatchSignals();
    m_fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (m_fd < 0) {
        SetError(errno);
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
        const ssize_t n = ::write(static_cast<int>(m_fd), p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            SetError(n < 0 ? errno : ENOSPC);
            break;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return !Failed();
}

void OutputFile::Fail(int errnum, const std::string& detail)
{
    // A writer that went through its own file handle may leave errno unset:
    // a full file system is then seen from the free space left.
    struct statvfs vfs {};
    if (errnum == 0 && ::statvfs(Folder(m_path).c_str(), &vfs) == 0 && vfs.f_bavail == 0)
        errnum = ENOSPC;
    SetError(errnum, detail);
}

bool OutputFile::Commit()
{
    if (Failed() || m_fd < 0)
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
    if (::fchmod(static_cast<int>(m_fd), mode) != 0 || ::fsync(static_cast<int>(m_fd)) != 0) {
        SetError(errno);
        return false;
    }
    const int fd = static_cast<int>(m_fd);
    m_fd = -1;
    if (::close(fd) != 0) {
        SetError(errno);
        return false;
    }
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        SetError(errno);
        return false;
    }
    m_bCommitted = true;
    g_pending[0] = '\0';
    return true;
}

}  // namespace sarvcli
