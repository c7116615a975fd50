// RunProcess on Windows: the program started without cmd.exe (under Wine a
// second process costs as much as the program), standard output and error
// into files, standard input from a pipe fed by a thread.
#include "run_process.h"

#include "scratch.h"

#include <fw/sys.h>

#include <windows.h>

#include <algorithm>
#include <thread>

namespace {

// One argument as the C runtime splits a command line again: quoted when it
// is empty or holds blanks or quotes; backslashes doubled only before a quote.
std::wstring Quoted(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring q = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            backslashes++;
            continue;
        }
        q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(backslashes * 2, L'\\');
    return q + L"\"";
}

HANDLE CreateInheritable(const std::filesystem::path& p)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(p.wstring().c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string ToLf(std::string s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); i++)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n'))
            out += s[i];
    return out;
}

}  // namespace

ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args, const RunOptions& options)
{
    const Input* input = options.input;
    ScratchDir io;
    const std::filesystem::path outPath = io.path() / "out", errPath = io.path() / "err";

    std::wstring line = Quoted(fw::sys::Utf16(program));
    for (const std::string& a : args)
        line += L" " + Quoted(fw::sys::Utf16(a));

    HANDLE out = CreateInheritable(outPath), err = CreateInheritable(errPath);
    HANDLE readEnd = INVALID_HANDLE_VALUE, writeEnd = INVALID_HANDLE_VALUE;
    if (input) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
            readEnd = writeEnd = INVALID_HANDLE_VALUE;
        else
            SetHandleInformation(writeEnd, HANDLE_FLAG_INHERIT, 0);   // the child's end of file is ours to give
    } else {
        // No input: an empty stream rather than the test program's own.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        readEnd = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                              nullptr);
    }
    ProcessRun r;
    if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE || readEnd == INVALID_HANDLE_VALUE) {
        for (HANDLE h : {out, err, readEnd, writeEnd})
            if (h != INVALID_HANDLE_VALUE)
                CloseHandle(h);
        return r;
    }

    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = readEnd;
    si.hStdOutput = out;
    si.hStdError = err;
    PROCESS_INFORMATION pi{};
    const std::wstring executable = fw::sys::Utf16(program);
    // Under Wine on a loaded machine a start now and then fails for want of
    // resources; a few tries tell that from a program that cannot start.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 5 && !started; attempt++) {
        if (attempt > 0)
            Sleep(200 * attempt);
        started = CreateProcessW(executable.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    }
    CloseHandle(out);
    CloseHandle(err);
    CloseHandle(readEnd);

    // Writes until the bytes are out (or, endless, until the reader leaves),
    // then closes its end: the child sees the end of its input.
    std::thread writer;
    if (writeEnd != INVALID_HANDLE_VALUE) {
        writer = std::thread([input, writeEnd] {
            do {
                for (std::size_t done = 0; done < input->bytes.size();) {
                    DWORD n = 0;
                    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(input->bytes.size() - done, 1 << 16));
                    if (!WriteFile(writeEnd, input->bytes.data() + done, chunk, &n, nullptr) || n == 0) {
                        CloseHandle(writeEnd);
                        return;
                    }
                    done += n;
                }
            } while (input->endless);
            CloseHandle(writeEnd);
        });
    }
    if (started) {
        WaitForSingleObject(pi.hProcess, INFINITE);
        DWORD code = 0;
        if (GetExitCodeProcess(pi.hProcess, &code))
            r.exitCode = static_cast<int>(code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    if (writer.joinable())
        writer.join();
    r.out = ToLf(ReadAll(outPath));
    r.err = ToLf(ReadAll(errPath));
    return r;
}

const bool kRunnerLimitsFileSize = false;
const bool kRunnerSetsEnvironment = false;
