// Output files on Windows: the same contract as output.cpp, with the
// system's own calls, so that UTF-8 names reach the file system as UTF-16
// and the finished file replaces the target in one move.
#include "output.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace sarvcli {

namespace {

// The temporary file being written, removed when the console is closed or
// Ctrl+C is pressed.
wchar_t g_pending[MAX_PATH * 4];

BOOL WINAPI RemovePending(DWORD)
{
    if (g_pending[0] != L'\0')
        ::DeleteFileW(g_pending);
    return FALSE;   // and let the program end as usual
}

std::wstring Wide(const std::string& s)
{
    if (s.empty())
        return {};
    int n = ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

std::string Folder(const std::string& path)
{
    const std::size_t slash = LastSeparator(path);
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    default:
        return 0;
    }
}

std::string Cause(int errnum, const std::string& folder, const std::string& detail)
{
    switch (errnum) {
    case ENOSPC:
        return "на диске нет места";
    case EACCES:
        return "нет прав на запись в папку «" + folder + "»";
    case EISDIR:
        return "на месте файла — каталог";
    case ENOENT:
        return "папки «" + folder + "» нет";
    case EFBIG:
        return "файл больше допустимого размера";
    case 0:
        return detail.empty() ? "ошибка записи" : detail;
    default:
        return std::strerror(errnum);
    }
}

HANDLE Handle(std::intptr_t fd)
{
    return reinterpret_cast<HANDLE>(fd);
}

}  // namespace

OutputFile::~OutputFile()
{
    if (m_fd != -1)
        ::CloseHandle(Handle(m_fd));
    if (!m_temp.empty() && !m_bCommitted) {
        ::DeleteFileW(Wide(m_temp).c_str());
        g_pending[0] = L'\0';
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
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetError(EISDIR);
        return false;
    }
    const std::size_t slash = LastSeparator(path);
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    static bool watching = false;
    if (!watching)
        watching = ::SetConsoleCtrlHandler(RemovePending, TRUE) != 0;
    std::random_device random;
    for (int attempt = 0; attempt < 100; attempt++) {
        const std::string temp = folder + "." + name + "." + std::to_string(random() % 1000000u);
        const std::wstring wide = Wide(temp);
        if (wide.size() + 1 > sizeof g_pending / sizeof g_pending[0]) {
            SetError(ENOENT);
            return false;
        }
        // The name is reserved and the file closed again: writers that take a
        // path (the PNG and SVG painters) replace it by a move of their own,
        // which an open handle would refuse. Write opens it when needed.
        HANDLE h = ::CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            ::CloseHandle(h);
            m_temp = temp;
            std::memcpy(g_pending, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            SetError(ErrnoOf(::GetLastError()));
            return false;
        }
    }
    SetError(0);
    return false;
}

bool OutputFile::Write(const void* data, std::size_t size)
{
    if (m_fd == -1 && !Failed()) {
        HANDLE h = ::CreateFileW(Wide(m_temp).c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            SetError(ErrnoOf(::GetLastError()));
        else
            m_fd = reinterpret_cast<std::intptr_t>(h);
    }
    const char* p = static_cast<const char*>(data);
    while (size > 0 && !Failed()) {
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!::WriteFile(Handle(m_fd), p, chunk, &written, nullptr) || written == 0) {
            SetError(written == 0 && ::GetLastError() == 0 ? ENOSPC : ErrnoOf(::GetLastError()));
            break;
        }
        p += written;
        size -= written;
    }
    return !Failed();
}

void OutputFile::Fail(int errnum, const std::string& detail)
{
    // A writer that went through its own file handle may leave errno unset:
    // a full disk is then seen from the free space left.
    ULARGE_INTEGER available{};
    if (errnum == 0 && ::GetDiskFreeSpaceExW(Wide(Folder(m_path)).c_str(), &available, nullptr, nullptr) &&
        available.QuadPart == 0)
        errnum = ENOSPC;
    SetError(errnum, detail);
}

bool OutputFile::Commit()
{
    if (Failed() || m_temp.empty())
        return false;
    if (m_fd != -1) {
        HANDLE h = Handle(m_fd);
        m_fd = -1;
        const bool flushed = ::FlushFileBuffers(h) != 0;
        const DWORD flushError = ::GetLastError();
        if (!::CloseHandle(h) || !flushed) {
            SetError(ErrnoOf(flushed ? ::GetLastError() : flushError));
            return false;
        }
    }
    const std::wstring temp = Wide(m_temp);
    if (!::MoveFileExW(temp.c_str(), Wide(m_path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        SetError(ErrnoOf(::GetLastError()));
        return false;
    }
    m_bCommitted = true;
    g_pending[0] = L'\0';
    return true;
}

}  // namespace sarvcli
