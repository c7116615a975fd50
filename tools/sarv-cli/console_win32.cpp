// sarv-cli writes UTF-8 through the C runtime. Pipes and files get those
// bytes as they are, fully buffered (the runtime would write a device such
// as NUL a character at a time, as if it were a terminal). A console would
// get them converted from a code page (the C runtime's or the console's),
// which shows Cyrillic wrong; so when stdout or stderr is a console, the
// runtime's descriptor is pointed at a pipe instead, and a thread passes
// what arrives to the console as UTF-16 with WriteConsoleW. The runtime
// still turns "\n" into "\r\n" on the way in.
#include <fw/sys.h>

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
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
        if (!outConsole)
            std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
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
        m_endMark = EndMark();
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
        // Wine can drop what is in a pipe, or on its way to a reader, when
        // the pipe's last writer goes. So the writer stays until the thread
        // has read the end mark, written after everything else: all that
        // came before it has then reached the thread, and the thread ends.
        if (m_thread && WaitForSingleObject(m_thread, 0) == WAIT_TIMEOUT) {
            const HANDLE pipe = reinterpret_cast<HANDLE>(_get_osfhandle(m_savedOut != -1 ? 1 : 2));
            DWORD written = 0;
            if (WriteFile(pipe, m_endMark.data(), static_cast<DWORD>(m_endMark.size()), &written, nullptr) &&
                written == m_endMark.size())
                WaitForSingleObject(m_thread, INFINITE);
        }
        Restore();   // closes the pipe's writers: a thread still reading sees its end
        if (m_thread) {
            WaitForSingleObject(m_thread, INFINITE);
            CloseHandle(m_thread);
        }
        CloseHandle(m_read);
    }

    ConsoleUtf8(const ConsoleUtf8&) = delete;
    ConsoleUtf8& operator=(const ConsoleUtf8&) = delete;

private:
    // Bytes no output holds: a control character, then a number of this run.
    static std::string EndMark()
    {
        LARGE_INTEGER now{};
        QueryPerformanceCounter(&now);
        char mark[64];
        std::snprintf(mark, sizeof mark, "\x1F" "sarv-cli end %lu %lld\x1F", GetCurrentProcessId(),
                      static_cast<long long>(now.QuadPart));
        return mark;
    }

    // Passes everything before the end mark to the console; what could be
    // the mark's beginning waits for the next read.
    static DWORD WINAPI Pump(void* self)
    {
        auto* me = static_cast<ConsoleUtf8*>(self);
        const std::string& mark = me->m_endMark;
        std::string held;
        char buf[4096];
        DWORD got = 0;
        while (ReadFile(me->m_read, buf, sizeof buf, &got, nullptr) && got > 0) {
            held.append(buf, got);
            const std::size_t at = held.find(mark);
            if (at != std::string::npos) {
                held.resize(at);
                break;
            }
            const std::size_t keep = std::min(held.size(), mark.size() - 1);
            me->m_writer.Add(held.data(), held.size() - keep);
            held.erase(0, held.size() - keep);
        }
        me->m_writer.Add(held.data(), held.size());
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
    std::string m_endMark;
    int m_savedOut = -1, m_savedErr = -1;
};

const ConsoleUtf8 consoleUtf8;

}  // namespace
