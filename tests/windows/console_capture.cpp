// console_capture OUT PROGRAM [ARGS...]: runs PROGRAM on our console (a new
// one when we have none) and writes what the console's screen then holds,
// as UTF-8, to the file OUT. Reading the screen buffer back tells what a
// user would see without depending on how Wine draws the console on a
// terminal.
#include <fw/sys.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

// A command line past its first word.
const wchar_t* SkipWord(const wchar_t* p)
{
    bool quoted = false;
    for (; *p && (quoted || (*p != L' ' && *p != L'\t')); ++p)
        if (*p == L'"')
            quoted = !quoted;
    while (*p == L' ' || *p == L'\t')
        ++p;
    return p;
}

HANDLE OpenScreen()
{
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3)
        return 2;
    std::wstring command = SkipWord(SkipWord(GetCommandLineW()));

    // Under Wine a program started on a terminal has a console drawn there;
    // without one, a console window of our own.
    HANDLE screen = OpenScreen();
    if (screen == INVALID_HANDLE_VALUE) {
        if (!AllocConsole())
            return 3;
        screen = OpenScreen();
        if (screen == INVALID_HANDLE_VALUE)
            return 3;
    }
    // Wide enough that no line wraps.
    SetConsoleScreenBufferSize(screen, COORD{400, 300});

    // The child inherits the console as its standard handles.
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::vector<wchar_t> line(command.begin(), command.end());
    line.push_back(L'\0');
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 4;
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(screen, &info))
        return 3;
    std::wstring text;
    std::vector<wchar_t> row(static_cast<std::size_t>(info.dwSize.X));
    for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
        DWORD got = 0;
        ReadConsoleOutputCharacterW(screen, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &got);
        std::wstring shown(row.data(), got);
        shown.erase(shown.find_last_not_of(L' ') + 1);
        text += shown;
        text += L'\n';
    }
    std::string bytes = fw::sys::Utf8(text);
    HANDLE out = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    bool ok = WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    CloseHandle(out);
    return ok ? 0 : 1;
}
