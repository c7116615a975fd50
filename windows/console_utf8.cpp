// sarv-cli writes UTF-8. A console shows bytes in its own output code page
// (the OEM one, 866 on Russian Windows), which the manifest does not change:
// while sarv-cli runs, a console it writes to uses UTF-8, and gets its own
// code page back at exit. Pipes and files get the bytes as they are.
#include <windows.h>

#include <cstdio>

namespace {

class ConsoleUtf8 {
public:
    ConsoleUtf8()
    {
        if (!WritesToConsole())
            return;
        m_saved = GetConsoleOutputCP();
        if (m_saved != CP_UTF8 && !SetConsoleOutputCP(CP_UTF8))
            m_saved = 0;
    }
    ~ConsoleUtf8()
    {
        if (m_saved == 0 || m_saved == CP_UTF8)
            return;
        // Static objects go before the C runtime's last flush.
        std::fflush(stdout);
        std::fflush(stderr);
        SetConsoleOutputCP(m_saved);
    }
    ConsoleUtf8(const ConsoleUtf8&) = delete;
    ConsoleUtf8& operator=(const ConsoleUtf8&) = delete;

private:
    static bool IsConsole(DWORD which)
    {
        DWORD mode = 0;
        HANDLE h = GetStdHandle(which);
        return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
    }
    static bool WritesToConsole() { return IsConsole(STD_OUTPUT_HANDLE) || IsConsole(STD_ERROR_HANDLE); }

    UINT m_saved = 0;
};

const ConsoleUtf8 consoleUtf8;

}  // namespace
