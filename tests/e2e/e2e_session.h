// Driving a program under Xvfb: start it with its stdout piped, wait for its
// windows and its report lines, send input through xdotool, read pixels back.
// Every wait polls with a deadline, so a hanging program fails a test instead
// of hanging it.
#pragma once

#include "xprobe.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

using Ms = std::chrono::milliseconds;
// How long a wait for a state may take: long enough for a start or a repaint
// on a loaded 2-core machine, so that only a hung run reaches it.
constexpr Ms kWait{30000};

// Re-runs the test program under xvfb-run unless it already runs there (call
// first thing in main; returns only inside Xvfb or when listing tests), on a
// screen of this size ("WIDTHxHEIGHTxDEPTH"), which does not reset when its
// last client leaves and repeats no key.
void RunUnderXvfb(int argc, char** argv, const char* screen = "1600x1200x24");

// A started program. Its stdout is read line by line; it is killed on destruction.
class Program {
public:
    // env: "NAME=value" sets, "NAME" unsets, in the child only. Its stderr
    // joins stdout when withStderr.
    Program(const std::string& path, const std::vector<std::string>& args = {}, const std::string& cwd = "",
            const std::vector<std::string>& env = {}, bool withStderr = false);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Waits for the next report line starting with prefix (earlier other
    // lines are consumed); the whole line, or "" on timeout.
    std::string WaitLine(const std::string& prefix, Ms timeout = kWait);
    // Forgets the lines that came so far: later waits see only newer ones.
    void SkipPending();
    // Every line read so far.
    const std::vector<std::string>& Lines() const { return m_lines; }
    bool SawLine(const std::string& prefix);  // among the lines read so far, after reading what is pending
    // The exit status once it has exited by itself, -1 on timeout.
    int WaitExit(Ms timeout = kWait);
    bool Running();
    // For a failure's message: "it still runs", or how it ended ("it ended
    // with exit code 1", "it ended by signal 11").
    std::string State();

private:
    void Pump(Ms timeout);
    int m_pid = -1;
    int m_fd = -1;
    int m_status = -1;
    int m_signal = 0;
    std::string m_pending;
    std::vector<std::string> m_lines;
    std::size_t m_next = 0;  // first line WaitLine has not consumed
};

// The screen, seen through xprobe, and input through xdotool.
class Screen {
public:
    Screen() { m_probe.AddCyrillicKeys(); }
    // A mapped top-level window whose title contains text (the topmost), 0 on timeout.
    unsigned long WaitWindow(const std::string& title, Ms timeout = kWait);
    std::vector<unsigned long> FindWindowsNow(const std::string& title) { return m_probe.FindWindows(title); }
    bool WaitWindowGone(const std::string& title, Ms timeout = kWait);
    Geometry Where(unsigned long window);
    std::uint32_t Pixel(int x, int y) { return m_probe.Pixel(x, y); }
    std::vector<std::uint32_t> Pixels(int x, int y, int width, int height)
    {
        return m_probe.Pixels(x, y, width, height);
    }
    // Polls until the pixel has the colour; false on timeout.
    bool WaitPixel(int x, int y, std::uint32_t rgb, Ms timeout = kWait);
    void Shot(const std::string& name);  // into $E2E_SHOTS, if set
    bool Close(unsigned long window) { return m_probe.RequestClose(window); }
    // Files dragged from the desktop and dropped at the root point (XDND);
    // false, with the reason, when the drop was not taken.
    bool DropFiles(const std::vector<std::string>& paths, int x, int y, std::string* why)
    {
        return m_probe.DropFiles(paths, x, y, why);
    }

    // Input: the window gets the keyboard focus first (without a window
    // manager keys otherwise follow the pointer).
    void Click(int x, int y, int button = 1);
    void Key(unsigned long window, const std::string& keys);
    void Type(unsigned long window, const std::string& text);

private:
    XProbe m_probe;
};

// Runs a shell command with a time limit, its output discarded; its exit code.
int Shell(const std::string& command);

}  // namespace e2e
