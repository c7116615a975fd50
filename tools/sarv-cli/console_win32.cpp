// sarv-cli writes UTF-8 through the C runtime. Pipes and files get those
// bytes as they are. A console would get them converted from a code page
// (the C runtime's or the console's), which shows Cyrillic wrong; so when
// stdout or stderr is a console, the runtime's descriptor is pointed at a
// pipe instead, and a thread passes what arrives to the console as UTF-16
// with WriteConsoleW. The runtime still turns "\n" into "\r\n" on the way in.
#include <fw/sys.h>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>

namespace {

bool IsConsole(HANDLE h)
{
    DWORD mode = 0;
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode);
}

// Writes UTF-8 to a console, a whole character at a time: a sequence cut by
// the end of a read waits for the next one.
class ConsoleWriter {
public:
    explicit ConsoleWriter(HANDLE console = nullptr) : m_console(console) {}

    void Add(const char* data, std::size_t size)
    {
        m_pending.append(data, size);
        std::size_t whole = WholePrefix(m_pending);
        Write(m_pending.data(), whole);
        m_pending.erase(0, whole);
    }
    // What is left at the end is written as it is (shown as U+FFFD).
    void Finish()
    {
        Write(m_pending.data(), m_pending.size());
        m_pending.clear();
    }

private:
    static std::size_t WholePrefix(const std::string& s)
    {
        // Back over at most three continuation bytes to the last lead byte.
        std::size_t n = s.size(), i = n;
        while (i > 0 && n - i < 4) {
            unsigned char c = static_cast<unsigned char>(s[i - 1]);
            if ((c & 0xC0) != 0x80) {
                std::size_t need = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
                return n - (i - 1) >= need ? n : i - 1;
            }
            --i;
        }
        return n;
    }

    void Write(const char* data, std::size_t size)
    {
        const std::wstring wide = fw::sys::Utf16(std::string_view(data, size));
        const wchar_t* p = wide.data();
        DWORD left = static_cast<DWORD>(wide.size());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(m_console, p, left, &written, nullptr) || written == 0)
                return;
            p += written;
            left -= written;
        }
    }

    HANDLE m_console;
    std::string m_pending;
};

class ConsoleUtf8 {
public:
    ConsoleUtf8()
    {
        HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE), err = GetStdHandle(STD_ERROR_HANDLE);
        bool outConsole = IsConsole(out), errConsole = IsConsole(err);
        if (!outConsole && !errConsole)
            return;
        HANDLE read = nullptr, write = nullptr;
        if (!CreatePipe(&read, &write, nullptr, 1 << 16))
            return;
        int fd = _open_osfhandle(reinterpret_cast<intptr_t>(write), _O_TEXT | _O_WRONLY);
        if (fd == -1) {
            CloseHandle(read);
            CloseHandle(write);
            return;
        }
        m_read = read;
        m_writer = ConsoleWriter(outConsole ? out : err);
        // Both streams into one pipe keeps what they write in order. stdout
        // was unbuffered on the console, and stays so.
        if (outConsole) {
            std::fflush(stdout);
            m_savedOut = _dup(1);
            _dup2(fd, 1);
            std::setvbuf(stdout, nullptr, _IONBF, 0);
        }
        if (errConsole) {
            std::fflush(stderr);
            m_savedErr = _dup(2);
            _dup2(fd, 2);
        }
        _close(fd);
        m_thread = CreateThread(nullptr, 0, Pump, this, 0, nullptr);
        if (!m_thread)
            Restore();
    }

    ~ConsoleUtf8()
    {
        if (!m_read)
            return;
        // Static objects go before the C runtime's last flush.
        std::fflush(stdout);
        std::fflush(stderr);
        // Wine can drop what is still in a pipe when its last writer goes:
        // let the thread take it all first.
        const ULONGLONG deadline = GetTickCount64() + 5000;
        DWORD waiting = 0;
        while (PeekNamedPipe(m_read, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
               GetTickCount64() < deadline)
            Sleep(1);
        Restore();   // closes the pipe's last writer: the thread sees its end
        if (m_thread) {
            WaitForSingleObject(m_thread, INFINITE);
            CloseHandle(m_thread);
        }
        CloseHandle(m_read);
    }

    ConsoleUtf8(const ConsoleUtf8&) = delete;
    ConsoleUtf8& operator=(const ConsoleUtf8&) = delete;

private:
    static DWORD WINAPI Pump(void* self)
    {
        auto* me = static_cast<ConsoleUtf8*>(self);
        char buf[4096];
        DWORD got = 0;
        while (ReadFile(me->m_read, buf, sizeof buf, &got, nullptr) && got > 0)
            me->m_writer.Add(buf, got);
        me->m_writer.Finish();
        return 0;
    }

    // Gives the descriptors their consoles back.
    void Restore()
    {
        if (m_savedOut != -1) {
            _dup2(m_savedOut, 1);
            _close(m_savedOut);
            m_savedOut = -1;
        }
        if (m_savedErr != -1) {
            _dup2(m_savedErr, 2);
            _close(m_savedErr);
            m_savedErr = -1;
        }
    }

    HANDLE m_read = nullptr;
    HANDLE m_thread = nullptr;
    ConsoleWriter m_writer;
    int m_savedOut = -1, m_savedErr = -1;
};

const ConsoleUtf8 consoleUtf8;

}  // namespace
