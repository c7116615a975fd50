// The system layer on POSIX (and in the browser, whose file system keeps
// its rules): stat and non-blocking descriptors, mkstemp and rename,
// /proc/self/exe.
#include <fw/sys.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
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

// The temporary files being written, removed by the handler of Ctrl+C and
// kill. Changed only while those signals wait (Held), so the handler never
// meets the list half changed; never freed, as a signal may come at exit.
std::vector<std::string>* g_pending = nullptr;

void RemovePendingAndDie(int sig)
{
    if (g_pending)
        for (const std::string& temp : *g_pending)
            ::unlink(temp.c_str());
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

sigset_t Watched()
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&set, sig);
    return set;
}

void WatchSignals()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_pending = new std::vector<std::string>;
    for (int sig : {SIGINT, SIGTERM, SIGHUP})
        std::signal(sig, RemovePendingAndDie);
}

// The watched signals wait from the first Hold to the last Release.
int g_holds = 0;
sigset_t g_before;

void Hold()
{
    if (g_holds++ == 0) {
        const sigset_t set = Watched();
        ::sigprocmask(SIG_BLOCK, &set, &g_before);
    }
}

void Release()
{
    if (--g_holds == 0)
        ::sigprocmask(SIG_SETMASK, &g_before, nullptr);
}

class Held {
public:
    Held() { Hold(); }
    ~Held() { Release(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

void Forget(const std::string& temp)
{
    const Held held;
    if (g_pending)
        g_pending->erase(std::remove(g_pending->begin(), g_pending->end(), temp), g_pending->end());
}

// A short hidden name in folder ("folder/.a3Xk9Q.tmp"), as long whatever
// the target's name: any name the folder takes can be written beside it.
std::string HiddenName(const std::string& folder, const char* suffix)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::random_device random;
    std::string name = folder == "/" ? "/." : folder + "/.";
    for (int i = 0; i < 6; i++)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name + suffix;
}

int CreateNew(const std::string& path)
{
    int fd;
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Keeps what stands at path (anything but a folder, which no file replaces)
// under a hidden name beside it: a second name of the file, which stays in
// place until it is replaced; or, where the file system has no second names
// (FAT, some network shares, a link the system protects), the file moved
// aside, so that path is missing until the new file takes its place. An
// errno-like code, 0 when kept or when nothing is there.
int KeepAside(const std::string& path, std::string& kept, bool& linked)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISDIR(st.st_mode))
        return 0;
    const std::string folder = FolderOf(path);
    for (int attempt = 0; attempt < 100; attempt++) {
        const std::string name = HiddenName(folder, ".old");
        if (::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), 0) == 0) {
            kept = name;
            linked = true;
            return 0;
        }
        if (errno == EEXIST)
            continue;
        const int fd = CreateNew(name);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return errno;
        }
        ::close(fd);
        if (::rename(path.c_str(), name.c_str()) != 0) {
            const int error = errno;
            ::unlink(name.c_str());
            return error;
        }
        kept = name;
        linked = false;
        return 0;
    }
    return EEXIST;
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
    if (!m_temp.empty()) {
        const Held held;
        ::unlink(m_temp.c_str());
        Forget(m_temp);
    }
}

OutputFile::Moving::Moving()
{
    Hold();
}

OutputFile::Moving::~Moving()
{
    Release();
}

bool OutputFile::TargetWritable()
{
    struct stat st {};
    if (::stat(m_path.c_str(), &st) != 0)
        return true;  // gone in between: nothing to keep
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
    WatchSignals();
    const std::string folder = FolderOf(m_path);
    for (int attempt = 0; attempt < 100; attempt++) {
        const std::string temp = HiddenName(folder, ".tmp");
        // Remembered at once, so that Ctrl+C in between leaves nothing.
        const Held held;
        const int fd = CreateNew(temp);
        if (fd >= 0) {
            m_handle = fd;
            m_temp = temp;
            g_pending->push_back(temp);
            return true;
        }
        if (errno != EEXIST) {
            SetFailure(errno);
            return false;
        }
    }
    SetFailure(EEXIST);
    return false;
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

bool OutputFile::Complete()
{
    if (m_complete)
        return true;
    if (Failed() || m_handle < 0)
        return false;
    // The permissions of a regular file it replaces and no more (a set-uid
    // bit of a file someone else put there is not this file's); the usual
    // ones for a new file and in place of a link, whose file is not touched.
    struct stat st {};
    mode_t mode;
    if (::lstat(m_path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 0777;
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
    m_complete = true;
    return true;
}

bool OutputFile::Place(bool keepEarlier)
{
    const Held held;
    if (keepEarlier) {
        const int error = KeepAside(m_path, m_earlier, m_earlierLinked);
        if (error != 0) {
            SetFailure(error);
            return false;
        }
    }
    if (::rename(m_temp.c_str(), m_path.c_str()) != 0) {
        const int error = errno;
        if (!m_earlier.empty()) {
            if (m_earlierLinked)
                ::unlink(m_earlier.c_str());
            else
                ::rename(m_earlier.c_str(), m_path.c_str());
            m_earlier.clear();
        }
        SetFailure(error);
        return false;
    }
    Forget(m_temp);
    m_temp.clear();
    m_committed = true;
    return true;
}

bool OutputFile::PutBack()
{
    const Held held;
    if (!m_committed)
        return true;
    if (m_earlier.empty() ? ::unlink(m_path.c_str()) != 0 && errno != ENOENT
                          : ::rename(m_earlier.c_str(), m_path.c_str()) != 0)
        return false;
    m_earlier.clear();
    m_committed = false;
    return true;
}

void OutputFile::DropEarlier()
{
    if (!m_earlier.empty())
        ::unlink(m_earlier.c_str());
    m_earlier.clear();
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
