// Starts a program and reports, on one line, the milliseconds until its first
// top-level window is mapped and its peak resident memory in KiB. After the
// map it lets the program settle, asks the window to close (WM_DELETE_WINDOW),
// and takes the peak from the exit status's resource usage. A program that
// ends before it maps a window fails it at once, its end said on stderr
// ("ended before its window: signal 11").
//   startup_probe SETTLE_MS PROGRAM [ARGS...]
#include <X11/Xlib.h>

#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using Clock = std::chrono::steady_clock;

static int Fail(const char* what, pid_t pid)
{
    std::fprintf(stderr, "startup_probe: %s\n", what);
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    return 1;
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe SETTLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    int settleMs = std::atoi(argv[1]);
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return Fail("no display", 0);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[2], argv + 2);
        _exit(127);
    }

    Window mapped = 0;
    auto deadline = t0 + std::chrono::seconds(20);
    while (!mapped) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect)
                mapped = ev.xmap.window;
        }
        if (mapped)
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            if (WIFSIGNALED(status))
                std::fprintf(stderr, "startup_probe: ended before its window: signal %d\n", WTERMSIG(status));
            else
                std::fprintf(stderr, "startup_probe: ended before its window: exit code %d\n", WEXITSTATUS(status));
            return 1;
        }
        if (Clock::now() > deadline)
            return Fail("no window was mapped in 20 s", pid);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(d), &fds);
        timeval tv{0, 10000};
        select(ConnectionNumber(d) + 1, &fds, nullptr, nullptr, &tv);
    }
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = mapped;
    close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, mapped, False, NoEventMask, &close);
    XFlush(d);

    int status = 0;
    rusage usage{};
    auto exitDeadline = Clock::now() + std::chrono::seconds(10);
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > exitDeadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            std::fprintf(stderr, "startup_probe: killed, it did not close\n");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::printf("%.1f %ld\n", ms, usage.ru_maxrss);
    XCloseDisplay(d);
    return 0;
}
