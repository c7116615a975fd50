// Runs sarv-cli as a process and collects its exit code and output.
#pragma once

#include "scratch.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct CliRun {
    int exitCode = -1;
    std::string out, err;
};

inline std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What standard input of a run is: nothing, given bytes through a pipe, or
// the same bytes through a pipe again and again until the reader leaves.
struct Input {
    std::string bytes;
    bool endless = false;
};

// How the child runs beyond its arguments.
struct RunOptions {
    const Input* input = nullptr;
    bool asNobody = false;           // when run as root: as the unprivileged user, so permissions count
    long long fileSizeLimit = -1;    // RLIMIT_FSIZE for the child, when not negative
};

#ifdef _WIN32
// Starts sarv-cli.exe directly (run_cli_win32.cpp). Its text output has CR LF
// line ends by design; they come back as LF so that the texts compare with
// the same expectations as elsewhere. asNobody and fileSizeLimit have no
// counterpart there and are ignored.
CliRun RunCli(const std::vector<std::string>& args, const RunOptions& options);
#else
// Runs sarv-cli in the C locale, so that the system's messages are the ones
// strerror gives here.
inline CliRun RunCli(const std::vector<std::string>& args, const RunOptions& options)
{
    const Input* input = options.input;
    ScratchDir io;
    const std::string outPath = (io.path() / "out").string(), errPath = (io.path() / "err").string();
    int pipeFds[2] = {-1, -1};
    pid_t writer = -1;
    if (input) {
        if (pipe(pipeFds) != 0)
            return {};
        writer = fork();
        if (writer == 0) {
            close(pipeFds[0]);
            signal(SIGPIPE, SIG_IGN);
            do {
                for (std::size_t done = 0; done < input->bytes.size();) {
                    ssize_t n = write(pipeFds[1], input->bytes.data() + done, input->bytes.size() - done);
                    if (n <= 0)
                        _exit(0);
                    done += static_cast<std::size_t>(n);
                }
            } while (input->endless);
            _exit(0);
        }
        close(pipeFds[1]);
    }
    // The unprivileged user may not reach the build folder (a checkout in
    // root's home): it runs a copy in a folder of its own.
    std::string program = SARV_CLI;
    ScratchDir exeDir;
    if (options.asNobody && geteuid() == 0) {
        namespace fs = std::filesystem;
        fs::permissions(exeDir.path(), fs::perms(0755));
        program = (exeDir.path() / "sarv-cli").string();
        fs::copy_file(SARV_CLI, program);
        fs::permissions(program, fs::perms(0755));
    }
    pid_t pid = fork();
    if (pid == 0) {
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        if (input)
            dup2(pipeFds[0], 0);
        if (options.asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(126);
        if (options.fileSizeLimit >= 0) {
            rlimit lim{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &lim);
            signal(SIGXFSZ, SIG_IGN);
        }
        std::vector<char*> argv{const_cast<char*>(SARV_CLI)};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        setenv("LC_ALL", "C", 1);
        // Under the leak checker, its report of suppressed leaks would join the output.
        const char* lsan = getenv("LSAN_OPTIONS");
        setenv("LSAN_OPTIONS", (std::string(lsan ? lsan : "") + ":print_suppressions=0").c_str(), 1);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    if (input)
        close(pipeFds[0]);
    CliRun r;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    if (writer > 0)
        waitpid(writer, nullptr, 0);
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    return r;
}
#endif

inline CliRun RunCli(const std::vector<std::string>& args, const Input* input = nullptr)
{
    RunOptions options;
    options.input = input;
    return RunCli(args, options);
}
