// One main window on the sim backend, with graph files in a temporary folder.
#pragma once

#include "SarvDlg.h"
#include "SarvLayout.h"
#include "pixels.h"
#include "scratch.h"

#include <fw/sim.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace sarvtest {

// The program's main, as the system starts it with args after its name.
inline int RunMain(const std::string& exe, const std::vector<std::string>& args)
{
    std::vector<std::string> all{exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return AfxWinMain(static_cast<int>(all.size()), argv.data());
}

// Some pixel of the dialog's picture within one of (x, y) has the colour.
inline bool PixelNear(const fw::sim::Dialog& d, int x, int y, std::uint32_t rgb)
{
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (d.Pixel(x + dx, y + dy) == rgb)
                return true;
    return false;
}

// The graph area's pixels, row by row.
inline std::vector<std::uint32_t> GraphAreaOf(const fw::sim::Dialog& d)
{
    std::vector<std::uint32_t> px;
    for (int y = kGraphArea.top; y < kGraphArea.bottom; y++)
        for (int x = kGraphArea.left; x < kGraphArea.right; x++)
            px.push_back(d.Pixel(x, y));
    return px;
}

constexpr std::uint32_t kWhite = PixelOf(kGraphBackColor);
constexpr std::uint32_t kGrey = PixelOf(kEdgeColor);
constexpr std::uint32_t kRed = PixelOf(kTreeColor);
constexpr std::uint32_t kDisc = PixelOf(kDiscColor);

// What the user sees of the window's state.
struct Buttons {
    bool back, forward, autoplay, playing;
    friend bool operator==(const Buttons& a, const Buttons& b)
    {
        return a.back == b.back && a.forward == b.forward && a.autoplay == b.autoplay && a.playing == b.playing;
    }
    friend std::ostream& operator<<(std::ostream& os, const Buttons& s)
    {
        return os << "{<< " << s.back << ", >> " << s.forward << ", Авто " << s.autoplay
                  << ", playing " << s.playing << "}";
    }
};
const Buttons kEmpty{false, false, false, false};
const Buttons kStart{false, true, true, false};
const Buttons kStepping{true, true, true, false};
const Buttons kComplete{true, false, false, false};
const Buttons kPlaying{false, false, true, true};
const Buttons kHalted{false, false, true, false};

const char kTriangle[] = "0 1 5\n1 2 3\n0 2 4\n";   // tree: 0, then 2 by 0-2 (4), then 1 by 1-2 (3)

// What a test reads of a main window on the sim backend: the buttons, the
// step and the picture.
class WindowReader {
public:
    WindowReader(fw::sim::Dialog d, const CSarvDlg& dlg) : m_d(d), m_dlg(&dlg) {}

    Buttons State() const
    {
        return {m_d.Enabled(IDC_BACK), m_d.Enabled(IDC_FORWARD), m_d.Enabled(IDC_AUTO), m_dlg->m_bAuto};
    }
    int Step() const { return m_dlg->m_tree.m_nStep; }

    // The pixels of the picture, 0xRRGGBB.
    std::uint32_t Pixel(int x, int y) const { return m_d.Pixel(x, y); }
    // The whole client area, row by row.
    std::vector<std::uint32_t> Picture() const
    {
        std::vector<std::uint32_t> px;
        const CRect rc = m_d.ClientRect();
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                px.push_back(m_d.Pixel(x, y));
        return px;
    }
    // Some pixel within one pixel of (x, y) has the colour.
    bool Near(int x, int y, std::uint32_t rgb) const { return PixelNear(m_d, x, y, rgb); }
    // The outline of the 30-px disc of the vertex drawn at (x, y): its
    // topmost, bottommost, leftmost and rightmost pixels.
    bool DiscRim(int x, int y, std::uint32_t rgb) const
    {
        return m_d.Pixel(x - 1, y - 15) == rgb && m_d.Pixel(x, y + 14) == rgb && m_d.Pixel(x - 15, y) == rgb &&
               m_d.Pixel(x + 14, y) == rgb;
    }
    // Dark text pixels inside the rectangle.
    int DarkPixels(int l, int t, int r, int b) const
    {
        int n = 0;
        for (int y = t; y < b; y++)
            for (int x = l; x < r; x++) {
                std::uint32_t p = m_d.Pixel(x, y);
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300)
                    n++;
            }
        return n;
    }

    // Dark pixels in the first line of the input-error text's rectangle.
    int MessageInk() const
    {
        const CRect& m = kMessageRect;
        return DarkPixels(m.left, m.top, m.right, m.top + 30);
    }

private:
    fw::sim::Dialog m_d;
    const CSarvDlg* m_dlg;
};

// The harness, the window opened on it, and a folder for graph files.
struct SessionParts {
    explicit SessionParts(const std::string& exePath) : sim(exePath), d(sim.Open(dlg)) {}

    fw::sim::Harness sim;
    CSarvDlg dlg;
    fw::sim::Dialog d;
    ScratchDir dir;
};

class Session : public SessionParts, public WindowReader {
public:
    explicit Session(const std::string& exePath = "/nonexistent/bin/sarv")
        : SessionParts(exePath), WindowReader(d, dlg)
    {
    }
    ~Session()
    {
        if (d.IsOpen())
            sim.Close(dlg);
    }

    // "Открыть" with the chooser answered by a file of this content.
    void Open(const std::string& content, const std::string& name = "graph.in")
    {
        sim.ChooseFile(dir.Write(name, content));
        d.Click(IDC_OPEN);
    }
    void OpenCancelled()
    {
        sim.CancelFileDialog();
        d.Click(IDC_OPEN);
    }
    // Opens a graph and lets the redraw request run.
    void Load(const std::string& content)
    {
        Open(content);
        sim.Advance(1);
    }
    // A file of this content dropped on the window.
    void Drop(const std::string& content, const std::string& name = "dropped.in")
    {
        d.DropFiles({dir.Write(name, content)});
    }
};

}  // namespace sarvtest
