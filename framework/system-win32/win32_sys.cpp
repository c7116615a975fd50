// The system layer on Windows: file handles looked at by type, a temporary
// file moved over the target, GetModuleFileNameW. Paths are UTF-8 outside
// and UTF-16 at every call; the system's error codes become errno numbers.
#include <fw/sys.h>

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace fw::sys {

namespace {

HANDLE Handle(std::intptr_t h)
{
    return reinterpret_cast<HANDLE>(h);
}

// The codes a writer tells apart; 0 for the rest. A file another program
// holds is EBUSY, apart from a permission the user lacks.
int WriteErrno(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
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

// A reader's codes: the writer's, and a failure of another kind otherwise.
int ReadErrno(DWORD error, int otherwise)
{
    if (error == ERROR_INVALID_HANDLE)
        return EBADF;
    const int code = WriteErrno(error);
    return code != 0 ? code : otherwise;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9 name a device in any folder and with
// any extension ("nul.in"); looked at by name, since opening one (a serial
// port, the console) has effects of its own.
bool IsReservedDeviceName(const std::string& path)
{
    const std::size_t start = path.find_last_of("/\\:");
    std::string name = path.substr(start == std::string::npos ? 0 : start + 1);
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CONIN$" || name == "CONOUT$")
        return true;
    return name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) &&
           name[3] >= '1' && name[3] <= '9';
}

// What an open handle is.
PathKind KindOf(HANDLE h)
{
    switch (GetFileType(h)) {
    case FILE_TYPE_CHAR:
        return PathKind::Device;
    case FILE_TYPE_PIPE:
        return PathKind::Fifo;
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION info;
        if (!GetFileInformationByHandle(h, &info))
            return PathKind::Other;
        return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Directory : PathKind::Regular;
    }
    default:
        return PathKind::Other;
    }
}

// The temporary file being written, removed when the console is closed or
// Ctrl+C is pressed.
wchar_t g_pending[MAX_PATH * 4];

BOOL WINAPI RemovePending(DWORD)
{
    if (g_pending[0] != L'\0')
        ::DeleteFileW(g_pending);
    return FALSE;   // and let the program end as usual
}

}  // namespace

// ---------------------------------------------------------------------------
// What a path is

PathStatus StatusOf(const std::string& path)
{
    if (path.empty())
        return {PathKind::Missing, ENOENT};
    if (IsReservedDeviceName(path))
        return {PathKind::Device, 0};
    // Opened without any access: a pipe or a folder answers too, and is told
    // apart by its type, never read.
    HANDLE h = CreateFileW(Utf16(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const int code = WriteErrno(error);
        return {PathKind::Missing, code == EACCES || code == EBUSY ? code : ENOENT};
    }
    const PathKind kind = KindOf(h);
    CloseHandle(h);
    return {kind, 0};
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
    const PathStatus status = StatusOf(path);
    m_kind = status.kind;
    m_error = status.error;
    if (m_kind != PathKind::Regular)
        return false;
    HANDLE h = CreateFileW(Utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_kind = PathKind::Missing;
        m_error = ReadErrno(GetLastError(), EACCES);
        return false;
    }
    // Looked at again through the handle: the path may have changed in between.
    m_kind = KindOf(h);
    if (m_kind != PathKind::Regular) {
        CloseHandle(h);
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(h);
    m_owned = true;
    return true;
}

void InputFile::OpenStandardInput()
{
    Close();
    // The handle itself, past the C runtime's text mode: every byte arrives,
    // 0x1A and CR LF included.
    m_handle = reinterpret_cast<std::intptr_t>(GetStdHandle(STD_INPUT_HANDLE));
    m_owned = false;
    m_kind = PathKind::Other;
    m_error = 0;
}

std::size_t InputFile::Read(void* buffer, std::size_t size)
{
    if (m_handle == -1 || m_error != 0)
        return 0;
    const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
    DWORD got = 0;
    if (ReadFile(Handle(m_handle), buffer, chunk, &got, nullptr))
        return got;
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF)
        return 0;   // the writer has gone: the end
    m_error = ReadErrno(error, EIO);
    return 0;
}

void InputFile::Close()
{
    if (m_handle != -1 && m_owned)
        CloseHandle(Handle(m_handle));
    m_handle = -1;
    m_owned = false;
}

// ---------------------------------------------------------------------------
// Writing

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

OutputFile::~OutputFile()
{
    if (m_handle != -1)
        CloseHandle(Handle(m_handle));
    if (!m_temp.empty() && !m_committed) {
        DeleteFileW(Utf16(m_temp).c_str());
        g_pending[0] = L'\0';
    }
}

bool OutputFile::TargetWritable()
{
    const DWORD attributes = GetFileAttributesW(Utf16(m_path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetFailure(WriteCause::ReadOnlyFile, 0);
        return false;
    }
    return true;
}

bool OutputFile::CreateTemporary()
{
    const std::size_t slash = m_path.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : m_path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    static bool watching = false;
    if (!watching)
        watching = SetConsoleCtrlHandler(RemovePending, TRUE) != 0;
    std::random_device random;
    for (int attempt = 0; attempt < 100; attempt++) {
        const std::string temp = folder + "." + name + "." + std::to_string(random() % 1000000u);
        const std::wstring wide = Utf16(temp);
        if (wide.size() + 1 > sizeof g_pending / sizeof g_pending[0]) {
            SetFailure(ENOENT);
            return false;
        }
        HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<std::intptr_t>(h);
            m_temp = temp;
            std::memcpy(g_pending, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) {
            SetFailure(WriteErrno(GetLastError()));
            return false;
        }
    }
    SetFailure(0);
    return false;
}

bool OutputFile::Write(const void* data, std::size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0 && !Failed()) {
        if (m_handle == -1) {
            SetFailure(EBADF);
            break;
        }
        const DWORD chunk = size > (1u << 30) ? (1u << 30) : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(Handle(m_handle), p, chunk, &written, nullptr) || written == 0) {
            SetFailure(written == 0 && GetLastError() == 0 ? ENOSPC : WriteErrno(GetLastError()));
            break;
        }
        p += written;
        size -= written;
    }
    return !Failed();
}

bool OutputFile::Commit()
{
    if (Failed() || m_handle == -1)
        return false;
    HANDLE h = Handle(m_handle);
    m_handle = -1;
    const bool flushed = FlushFileBuffers(h) != 0;
    const DWORD flushError = GetLastError();
    if (!CloseHandle(h) || !flushed) {
        SetFailure(WriteErrno(flushed ? GetLastError() : flushError));
        return false;
    }
    if (!MoveFileExW(Utf16(m_temp).c_str(), Utf16(m_path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        // The folder took the temporary file, so a refusal is the target's:
        // marked read-only since Begin, or open in another program, which
        // Windows reports as a denied access when the file cannot be replaced.
        const DWORD attributes = GetFileAttributesW(Utf16(m_path).c_str());
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES)
            SetFailure((attributes & FILE_ATTRIBUTE_READONLY) ? WriteCause::ReadOnlyFile : WriteCause::InUse, 0);
        else
            SetFailure(WriteErrno(error));
        return false;
    }
    m_committed = true;
    g_pending[0] = L'\0';
    return true;
}

// ---------------------------------------------------------------------------
// Languages

// The user's display languages, most wanted first ("en-US", "ru-RU").
std::vector<std::string> PreferredLanguages()
{
    ULONG count = 0, size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return {};
    std::wstring list(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, list.data(), &size))
        return {};
    // Names each ended by a NUL, the list by another.
    std::vector<std::string> names;
    for (std::size_t at = 0; at < list.size() && list[at] != L'\0';) {
        const std::size_t end = std::min(list.find(L'\0', at), list.size());
        names.push_back(Utf8(std::wstring_view(list).substr(at, end - at)));
        at = end + 1;
    }
    return names;
}

// The common dialogs and the system's messages stay in the user's display
// language, as every program's do.
void SpeakSystemTextsIn(const std::string& code, const std::vector<std::string>& preferred)
{
    (void)code;
    (void)preferred;
}

// ---------------------------------------------------------------------------
// The program

std::string ProgramPath()
{
    std::wstring buf(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return {};
        if (n < buf.size())
            return Utf8(std::wstring_view(buf.data(), n));
        buf.resize(buf.size() * 2);
    }
}

}  // namespace fw::sys
