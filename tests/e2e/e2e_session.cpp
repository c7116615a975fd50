#include "e2e_session.h"

#include "run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

}  // namespace

void RunUnderXvfb(int argc, char** argv, const char* screen)
{
    if (std::getenv("E2E_IN_XVFB"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            return;
    setenv("E2E_IN_XVFB", "1", 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    // -noreset: a server resetting as its last client leaves refuses one
    // that connects at that moment. -r: no key repeats, which a key held
    // while xdotool waits for the CPU between its press and release would
    // bring.
    std::string server = std::string("-noreset -r -screen 0 ") + screen;
    // The search for a free display starts at a number of this process's
    // own, so that runs started at once seldom race for the same one.
    std::string first = std::to_string(100 + getpid() % 900);
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-n"), first.data(),
                               const_cast<char*>("-a"),       const_cast<char*>("-s"), server.data()};
    for (int i = 0; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    std::exit(1);
}

Program::Program(const std::string& path, const std::vector<std::string>& args, const std::string& cwd,
                 const std::vector<std::string>& env, bool withStderr)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe");
    m_pid = fork();
    if (m_pid == 0) {
        dup2(fds[1], 1);
        if (withStderr)
            dup2(fds[1], 2);
        close(fds[0]);
        for (const auto& e : env) {
            auto eq = e.find('=');
            if (eq == std::string::npos)
                unsetenv(e.c_str());
            else
                setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
        }
        close(fds[1]);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv = {const_cast<char*>(path.c_str())};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    m_fd = fds[0];
    fcntl(m_fd, F_SETFL, O_NONBLOCK);
}

Program::~Program()
{
    if (Running()) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_fd >= 0)
        close(m_fd);
}

void Program::Pump(Ms timeout)
{
    pollfd p{m_fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(timeout.count())) <= 0)
        return;
    char buf[4096];
    ssize_t n;
    while ((n = read(m_fd, buf, sizeof buf)) > 0) {
        m_pending.append(buf, static_cast<std::size_t>(n));
        std::size_t eol;
        while ((eol = m_pending.find('\n')) != std::string::npos) {
            m_lines.push_back(m_pending.substr(0, eol));
            m_pending.erase(0, eol + 1);
        }
    }
}

std::string Program::WaitLine(const std::string& prefix, Ms timeout)
{
    auto deadline = Clock::now() + timeout;
    for (;;) {
        for (; m_next < m_lines.size(); ++m_next)
            if (m_lines[m_next].compare(0, prefix.size(), prefix) == 0)
                return m_lines[m_next++];
        auto left = std::chrono::duration_cast<Ms>(deadline - Clock::now());
        if (left.count() <= 0)
            return "";
        Pump(std::min(left, Ms(50)));
    }
}

void Program::SkipPending()
{
    Pump(Ms(0));
    m_next = m_lines.size();
}

bool Program::SawLine(const std::string& prefix)
{
    Pump(Ms(0));
    for (const auto& l : m_lines)
        if (l.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

bool Program::Running()
{
    if (m_pid <= 0 || m_status != -1)
        return false;
    int st;
    if (waitpid(m_pid, &st, WNOHANG) == m_pid) {
        m_status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        m_signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
        return false;
    }
    return true;
}

std::string Program::State()
{
    if (Running())
        return "it still runs";
    return m_signal ? "it ended by signal " + std::to_string(m_signal)
                    : "it ended with exit code " + std::to_string(m_status);
}

int Program::WaitExit(Ms timeout)
{
    auto deadline = Clock::now() + timeout;
    while (Running()) {
        if (Clock::now() >= deadline)
            return -1;
        Pump(Ms(20));
    }
    Pump(Ms(0));
    return m_status;
}

unsigned long Screen::WaitWindow(const std::string& title, Ms timeout)
{
    auto deadline = Clock::now() + timeout;
    for (;;) {
        auto ids = m_probe.FindWindows(title);
        if (!ids.empty())
            return ids.back();
        if (Clock::now() >= deadline)
            return 0;
        std::this_thread::sleep_for(Ms(20));
    }
}

bool Screen::WaitWindowGone(const std::string& title, Ms timeout)
{
    auto deadline = Clock::now() + timeout;
    while (!m_probe.FindWindows(title).empty()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(Ms(20));
    }
    return true;
}

Geometry Screen::Where(unsigned long window)
{
    Geometry g;
    m_probe.WindowGeometry(window, g);
    return g;
}

bool Screen::WaitPixel(int x, int y, std::uint32_t rgb, Ms timeout)
{
    auto deadline = Clock::now() + timeout;
    while (m_probe.Pixel(x, y) != rgb) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(Ms(20));
    }
    return true;
}

bool Screen::WaitArea(int x, int y, int width, int height,
                      const std::function<bool(const std::vector<std::uint32_t>&)>& test, Ms timeout)
{
    auto deadline = Clock::now() + timeout;
    for (;;) {
        const std::vector<std::uint32_t> area = m_probe.Pixels(x, y, width, height);
        if (!area.empty() && test(area))
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(Ms(20));
    }
}

void Screen::Shot(const std::string& name)
{
    if (const char* dir = std::getenv("E2E_SHOTS")) {
        Shell("mkdir -p " + Quote(dir));
        m_probe.Screenshot(std::string(dir) + "/" + name + ".png");
    }
}

void Screen::Click(int x, int y, int button)
{
    // No --sync: it waits for a motion that never comes when the pointer is
    // already there; the server handles the motion before the click anyway.
    Shell("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click " +
          std::to_string(button));
}

void Screen::Key(unsigned long window, const std::string& keys)
{
    Shell("xdotool windowfocus --sync " + std::to_string(window) + " key --clearmodifiers " + keys);
}

void Screen::Type(unsigned long window, const std::string& text)
{
    Shell("xdotool windowfocus --sync " + std::to_string(window) + " type --delay 15 " + Quote(text));
}

int Shell(const std::string& command)
{
    return RunProcess("/bin/sh", {"-c", "timeout 20 " + command}).exitCode;
}

}  // namespace e2e
