// Runs a program to its end as a process of its own and collects its exit
// code and output: the process runner of every suite.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ProcessRun {
    int exitCode = -1;   // also when it could not start or did not exit by itself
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
    std::vector<std::string> environment{};   // "NAME=value" set in the child, over what it inherits
};

// The program is a path. POSIX: run_process_posix.cpp. Windows
// (run_process_win32.cpp): started directly, without cmd.exe. Text output
// has CR LF line ends there by design; they come back as LF so that the
// texts compare with the same expectations as elsewhere. environment,
// asNobody and fileSizeLimit have no counterpart there (the C runtime reads
// no locale variables) and are ignored.
ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options = {});

// Whether this system's runner honours fileSizeLimit (tests of a write cut
// short need it).
extern const bool kRunnerLimitsFileSize;
// Whether it honours environment.
extern const bool kRunnerSetsEnvironment;

#ifdef SARV_CLI
// This build's sarv-cli, which the suite's target names in SARV_CLI, in the
// C locale, so that the system's messages are the ones strerror gives here,
// and so in Russian. Where the runner cannot set the locale (the language is
// the user's display language there), Russian is asked for unless the
// arguments choose.
using CliRun = ProcessRun;

inline CliRun RunCli(std::vector<std::string> args, RunOptions options)
{
    options.environment.push_back("LC_ALL=C");
    bool chosen = false;
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; i++)
        chosen = chosen || args[i].rfind("--lang", 0) == 0;
    if (!kRunnerSetsEnvironment && !chosen)
        args.insert(args.begin(), "--lang=ru");
    return RunProcess(SARV_CLI, args, options);
}

inline CliRun RunCli(const std::vector<std::string>& args, const Input* input = nullptr)
{
    RunOptions options;
    options.input = input;
    return RunCli(args, options);
}
#endif
