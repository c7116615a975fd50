// The system layer on Windows: file handles looked at by type, a temporary
// file moved over the target, GetModuleFileNameW. Paths are UTF-8 outside
// and UTF-16 at every call; the system's error codes become errno numbers.
#include <fw/sys.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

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

// A path as the wide calls take it. A full path past what a folder may
// have (MAX_PATH less 12) goes in the \\?\ form, which takes up to 32,767
// characters where the system does not lift the old limit for every path;
// the form takes no relative parts and no forward slashes, hence full.
std::wstring WidePath(const std::string& path)
{
    const std::wstring wide = Utf16(path);
    if (wide.empty() || wide.rfind(L"\\\\?\\", 0) == 0 || wide.rfind(L"\\\\.\\", 0) == 0)
        return wide;
    std::wstring full(wide.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (n == 0)
            return wide;
        if (n < full.size()) {
            full.resize(n);
            break;
        }
        full.resize(n);
    }
    if (full.size() < MAX_PATH - 12)
        return wide;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Whether a path holds what Windows allows in no name: < > " | ? *, a
// control character, or a colon but a drive's at the start (C:\). Elsewhere
// a colon names a stream of a file; and "a:b.png" is taken for the name a
// user means, not for a path from the current folder of drive A.
bool HasForbiddenName(const std::string& path)
{
    std::size_t at = 0;
    if (path.rfind("\\\\?\\", 0) == 0 || path.rfind("\\\\.\\", 0) == 0)
        at = 4;
    if (path.size() >= at + 3 && std::isalpha(static_cast<unsigned char>(path[at])) && path[at + 1] == ':' &&
        (path[at + 2] == '\\' || path[at + 2] == '/'))
        at += 3;
    for (; at < path.size(); at++) {
        const unsigned char c = static_cast<unsigned char>(path[at]);
        if (c < 32 || std::strchr("<>:\"|?*", c) != nullptr)
            return true;
    }
    return false;
}

// The temporary files being written, removed when the console is closed or
// Ctrl+C is pressed. The handler runs on a thread of its own: the list is
// changed, and files are moved, under a lock, which the handler takes and
// keeps, since the program ends as soon as it returns.
CRITICAL_SECTION& PendingLock()
{
    static CRITICAL_SECTION* lock = [] {
        auto* section = new CRITICAL_SECTION;
        InitializeCriticalSection(section);
        return section;
    }();
    return *lock;
}

std::vector<std::wstring>& Pending()
{
    static auto* pending = new std::vector<std::wstring>;
    return *pending;
}

class Held {
public:
    Held() { EnterCriticalSection(&PendingLock()); }
    ~Held() { LeaveCriticalSection(&PendingLock()); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

BOOL WINAPI RemovePending(DWORD)
{
    EnterCriticalSection(&PendingLock());
    for (const std::wstring& temp : Pending())
        DeleteFileW(temp.c_str());
    Pending().clear();
    return FALSE;   // and let the program end as usual
}

void Forget(const std::wstring& temp)
{
    const Held held;
    auto& pending = Pending();
    pending.erase(std::remove(pending.begin(), pending.end(), temp), pending.end());
}

// A short hidden name beside the target (C:\out\.a3Xk9Q.tmp), as long
// whatever the target's name: any name the folder takes can be written.
std::string HiddenName(const std::string& path, const char* suffix)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::random_device random;
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".";
    for (int i = 0; i < 6; i++)
        name += kLetters[random() % (sizeof kLetters - 1)];
    return name + suffix;
}

bool Missing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Keeps what stands at path (but a folder, which no file replaces) under a
// hidden name beside it: a second name of the file, which stays in place
// until it is replaced; or, where the file system has no second names (FAT),
// the file moved aside, so that path is missing until the new file takes
// its place. An errno-like code, 0 when kept or when nothing is there.
int KeepAside(const std::string& path, std::string& kept, bool& linked)
{
    const std::wstring wide = WidePath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return Missing(GetLastError()) ? 0 : WriteErrno(GetLastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        const std::string name = HiddenName(path, ".old");
        const std::wstring wideName = WidePath(name);
        if (CreateHardLinkW(wideName.c_str(), wide.c_str(), nullptr)) {
            kept = name;
            linked = true;
            return 0;
        }
        if (GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS)
            continue;
        if (MoveFileExW(wide.c_str(), wideName.c_str(), MOVEFILE_WRITE_THROUGH)) {
            kept = name;
            linked = false;
            return 0;
        }
        if (GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS)
            continue;
        return WriteErrno(GetLastError());
    }
    return EEXIST;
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
    HANDLE h = CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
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
    HANDLE h = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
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
    if (!m_temp.empty()) {
        const Held held;
        const std::wstring wide = WidePath(m_temp);
        DeleteFileW(wide.c_str());
        Forget(wide);
    }
}

OutputFile::Moving::Moving()
{
    EnterCriticalSection(&PendingLock());
}

OutputFile::Moving::~Moving()
{
    LeaveCriticalSection(&PendingLock());
}

bool OutputFile::TargetWritable()
{
    const DWORD attributes = GetFileAttributesW(WidePath(m_path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetFailure(WriteCause::ReadOnlyFile, 0);
        return false;
    }
    return true;
}

bool OutputFile::CreateTemporary()
{
    // Said as it is, not as the missing folder the system reports.
    if (HasForbiddenName(m_path)) {
        SetFailure(WriteCause::ForbiddenName, 0);
        return false;
    }
    static bool watching = false;
    if (!watching)
        watching = SetConsoleCtrlHandler(RemovePending, TRUE) != 0;
    for (int attempt = 0; attempt < 100; attempt++) {
        const std::string temp = HiddenName(m_path, ".tmp");
        const std::wstring wide = WidePath(temp);
        // Remembered at once, so that Ctrl+C in between leaves nothing.
        const Held held;
        HANDLE h = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<std::intptr_t>(h);
            m_temp = temp;
            Pending().push_back(wide);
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

bool OutputFile::Complete()
{
    if (m_complete)
        return true;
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
    const std::wstring temp = WidePath(m_temp), path = WidePath(m_path);
    if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        // The folder took the temporary file, so a refusal is the target's:
        // a folder, marked read-only since Begin, or open in another
        // program, which Windows reports as a denied access when the file
        // cannot be replaced.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (!m_earlier.empty()) {
            const std::wstring earlier = WidePath(m_earlier);
            if (m_earlierLinked)
                DeleteFileW(earlier.c_str());
            else
                MoveFileExW(earlier.c_str(), path.c_str(), MOVEFILE_WRITE_THROUGH);
            m_earlier.clear();
        }
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES)
            SetFailure((attributes & FILE_ATTRIBUTE_DIRECTORY) ? WriteCause::DirectoryInTheWay
                       : (attributes & FILE_ATTRIBUTE_READONLY) ? WriteCause::ReadOnlyFile
                                                                : WriteCause::InUse,
                       0);
        else
            SetFailure(WriteErrno(error));
        return false;
    }
    Forget(temp);
    m_temp.clear();
    m_committed = true;
    return true;
}

bool OutputFile::PutBack()
{
    const Held held;
    if (!m_committed)
        return true;
    const std::wstring path = WidePath(m_path);
    if (m_earlier.empty() ? !DeleteFileW(path.c_str()) && !Missing(GetLastError())
                          : !MoveFileExW(WidePath(m_earlier).c_str(), path.c_str(),
                                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    m_earlier.clear();
    m_committed = false;
    return true;
}

void OutputFile::DropEarlier()
{
    if (!m_earlier.empty())
        DeleteFileW(WidePath(m_earlier).c_str());
    m_earlier.clear();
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
