// RunProcess on POSIX: fork and exec, standard output and error into files,
// standard input from a pipe fed by a second child.
#include "run_process.h"

#include "scratch.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

ProcessRun RunProcess(const std::string& program, const std::vector<std::string>& args, const RunOptions& options)
{
    const Input* input = options.input;
    ScratchDir io;
    const std::string outPath = (io.path() / "out").string(), errPath = (io.path() / "err").string();
    int pipeFds[2] = {-1, -1};
    pid_t writer = -1;
    if (input) {
        if (pipe(pipeFds) != 0)
            return {};
        // A process of its own does the feeding, so that this one is free to wait for the program
        // while the pipe is full.
        writer = fork();
        if (writer == 0) {
            close(pipeFds[0]);
            // With the signal ignored, a write after the reader has left returns an error and ends
            // the loop below.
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
        // Closed before the program is forked: an inherited write end would keep it from ever
        // seeing the end of its input.
        close(pipeFds[1]);
    }
    // The unprivileged user may not reach the build folder (a checkout in
    // root's home): it runs a copy in a folder of its own.
    std::string executable = program;
    ScratchDir exeDir;
    if (options.asNobody && geteuid() == 0) {
        namespace fs = std::filesystem;
        // Lets the unprivileged user enter the folder and reach the copy.
        fs::permissions(exeDir.path(), fs::perms(0755));
        executable = (exeDir.path() / fs::path(program).filename()).string();
        fs::copy_file(program, executable);
        fs::permissions(executable, fs::perms(0755));
    }
    pid_t pid = fork();
    if (pid == 0) {
        // Opened before the change of user, who may have no right to create files in this folder.
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        if (input)
            dup2(pipeFds[0], 0);
        // The group goes first, since after setuid the process may no longer change it.
        if (options.asNobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(126);
        if (options.fileSizeLimit >= 0) {
            rlimit lim{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &lim);
            // An ignored signal stays ignored across execv, so a write past the limit fails with
            // an error instead of killing the program. The limit covers the output files too.
            signal(SIGXFSZ, SIG_IGN);
        }
        // argv[0] remains the path the caller gave, even when the copy is run.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : options.environment) {
            const std::size_t eq = e.find('=');
            // Replaces an inherited value: "LC_ALL=C" splits at 6 into LC_ALL and C.
            setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        // Under the leak checker, its report of suppressed leaks would join the output.
        const char* lsan = getenv("LSAN_OPTIONS");
        setenv("LSAN_OPTIONS", (std::string(lsan ? lsan : "") + ":print_suppressions=0").c_str(), 1);
        execv(executable.c_str(), argv.data());
        // Reached only when execv fails, so the caller then gets exit code 127.
        _exit(127);
    }
    // Leaves the program's side as the only reader. Otherwise an endless writer would never fail,
    // and the wait for it below would hang.
    if (input)
        close(pipeFds[0]);
    ProcessRun r;
    int status = 0;
    // A program ended by a signal keeps the default of -1.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    if (writer > 0)
        waitpid(writer, nullptr, 0);
    r.out = ReadAll(outPath);
    r.err = ReadAll(errPath);
    return r;
}

const bool kRunnerLimitsFileSize = true;
const bool kRunnerSetsEnvironment = true;
