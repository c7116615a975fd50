// One practice window on the sim backend, started on a graph, driven by a
// short script of clicks, digits and buttons, and read back: its texts, its
// buttons and how its picture draws each edge.
#pragma once

#include "PracticeDlg.h"
#include "SarvLayout.h"
#include "pixels.h"
#include "scratch.h"
#include "session.h"

#include <fw/sim.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace practicetest {

constexpr std::uint32_t kWhite = PixelOf(kGraphBackColor);
constexpr std::uint32_t kGrey = PixelOf(kEdgeColor);
constexpr std::uint32_t kRed = PixelOf(kTreeColor);
constexpr std::uint32_t kBlue = PixelOf(kCutColor);
constexpr std::uint32_t kBlack = PixelOf(kWrongColor);
constexpr std::uint32_t kDisc = PixelOf(kDiscColor);

const char kK10[] =
    "0 1 5\n0 2 5\n0 3 9\n0 4 9\n0 5 5\n0 6 8\n0 7 9\n0 8 8\n0 9 1\n1 2 9\n1 3 4\n1 4 8\n1 5 3\n1 6 7\n1 7 5\n"
    "1 8 7\n1 9 8\n2 3 8\n2 4 8\n2 5 9\n2 6 7\n2 7 6\n2 8 8\n2 9 7\n3 4 8\n3 5 5\n3 6 9\n3 7 9\n3 8 4\n3 9 8\n"
    "4 5 6\n4 6 7\n4 7 8\n4 8 7\n4 9 7\n5 6 9\n5 7 3\n5 8 2\n5 9 5\n6 7 5\n6 8 3\n6 9 2\n7 8 6\n7 9 9\n8 9 8\n";
// Two parts: 0, 1, 2 and 3, 4, 5.
const char kDisconnected[] = "0 1 5\n1 2 3\n0 2 4\n3 4 2\n4 5 1\n";

// A pixel as "#rrggbb", for messages.
inline std::string HexColour(std::uint32_t rgb)
{
    char s[8];
    std::snprintf(s, sizeof s, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return s;
}

// Where vertex number i of the list of n stands (the main window's layout,
// centre (320, 270), radius 150), for the counts the tests use.
inline CPoint VertexAt(int n, int i)
{
    static const int k2[][2] = {{0, 150}, {0, -149}};
    static const int k3[][2] = {{0, 150}, {129, -75}, {-129, -74}};
    static const int k6[][2] = {{0, 150}, {129, 74}, {129, -75}, {0, -149}, {-129, -74}, {-129, 75}};
    static const int k10[][2] = {{0, 150},  {88, 121},   {142, 46},   {142, -46}, {88, -121},
                                 {0, -149}, {-88, -121}, {-142, -46}, {-142, 46}, {-88, 121}};
    const int(*offsets)[2] = n == 2 ? k2 : n == 3 ? k3 : n == 6 ? k6 : k10;
    return CPoint(kGraphCenter.x - offsets[i][0], kGraphCenter.y - offsets[i][1]);
}

// Runs a script of words on a practice window whose graph has the vertices
// 0 .. n-1: "v3" clicks vertex 3, "e09" the weight circle of edge 0-9, "l09"
// near its line, "t09" types the digits, "esc" presses Escape, "at:x,y"
// clicks a client point; "hint", "show", "undo", "again", "open" press those
// buttons. The picture is drawn after each.
inline void RunScript(fw::sim::Harness& sim, fw::sim::Dialog d, int n, const std::string& script)
{
    auto mid = [n](int a, int b) {
        const CPoint p = VertexAt(n, a), q = VertexAt(n, b);
        return CPoint((p.x + q.x) / 2, (p.y + q.y) / 2);
    };
    // A point off the line a-b by three pixels, a quarter of the way from a:
    // on no weight circle and no disc.
    auto nearLine = [n](int a, int b) {
        const CPoint p = VertexAt(n, a), q = VertexAt(n, b);
        const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
        return CPoint(static_cast<int>(std::lround(p.x + dx / 4 - 3 * dy / length)),
                      static_cast<int>(std::lround(p.y + dy / 4 + 3 * dx / length)));
    };
    std::istringstream words(script);
    for (std::string w; words >> w; sim.Advance(1)) {
        if (w == "hint")
            d.Click(IDC_HINT);
        else if (w == "show")
            d.Click(IDC_SHOW_MOVE);
        else if (w == "undo")
            d.Click(IDC_UNDO);
        else if (w == "again")
            d.Click(IDC_RESTART);
        else if (w == "open")
            d.Click(IDC_OPEN);
        else if (w == "esc")
            d.Press(fw::Key::Escape);
        else if (w.rfind("at:", 0) == 0)
            d.ClickAt(CPoint(std::stoi(w.substr(3)), std::stoi(w.substr(w.find(',') + 1))));
        else if (w[0] == 'v')
            d.ClickAt(VertexAt(n, w[1] - '0'));
        else if (w[0] == 'e')
            d.ClickAt(mid(w[1] - '0', w[2] - '0'));
        else if (w[0] == 'l')
            d.ClickAt(nearLine(w[1] - '0', w[2] - '0'));
        else if (w[0] == 't')
            for (char c : w.substr(1))
                d.TypeChar(static_cast<char32_t>(c));
        else
            ADD_FAILURE() << "no such word in a script: " << w;
    }
}

// The practice window opened on a graph file of this content (none when
// empty) and drawn once; its graph's vertices are 0 .. n-1.
class PracticeSession {
public:
    explicit PracticeSession(const std::string& content, const std::string& exe = "/nonexistent/bin/sarv") : sim(exe)
    {
        if (!content.empty())
            dlg.m_strStartFile = dir.Write("graph.in", content);
        d = sim.Open(dlg);
        sim.Advance(1);
    }
    ~PracticeSession()
    {
        if (d.IsOpen())
            sim.Close(dlg);
    }

    int Count() const { return static_cast<int>(dlg.m_practice.m_tree.m_vVertices.size()); }
    CPoint At(int v) const { return VertexAt(Count(), v); }
    CPoint Mid(int a, int b) const
    {
        const CPoint p = At(a), q = At(b);
        return CPoint((p.x + q.x) / 2, (p.y + q.y) / 2);
    }
    // Runs a script of words (RunScript) on the window.
    void Run(const std::string& script) { RunScript(sim, d, Count(), script); }

    std::string Feedback() const { return d.Text(IDC_FEEDBACK); }
    std::string Progress() const { return d.Text(IDC_PROGRESS); }

    // How the picture draws the line a-b, sampled along it between the
    // discs, off every weight circle (which covers the lines under it): at
    // each sample, whether a pixel of the colour lies within one pixel of the
    // line, and how many do within three across it.
    struct Samples {
        int count = 0;
        int hits = 0;      // samples with the colour on the line
        int wideHits = 0;  // samples with three pixels of it across the line
        double Share() const { return count ? static_cast<double>(hits) / count : 0; }
    };
    Samples Along(int a, int b, std::uint32_t rgb) const
    {
        Samples s;
        std::vector<CPoint> labels;
        for (int u = 0; u < Count(); u++)
            for (int v = u + 1; v < Count(); v++)
                if (dlg.m_practice.m_tree.m_nWeight[u][v] > 0)
                    labels.push_back(Mid(u, v));
        const CPoint p = At(a), q = At(b);
        const double dx = q.x - p.x, dy = q.y - p.y, length = std::hypot(dx, dy);
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        for (double t = 0; t <= length; t += 1) {
            const double x = p.x + dx * t / length, y = p.y + dy * t / length;
            bool covered = t < kVertexRadius + 2 || length - t < kVertexRadius + 2;
            for (const CPoint& m : labels)
                covered = covered || std::hypot(x - m.x, y - m.y) < kWeightRadius + 2;
            if (covered)
                continue;
            s.count++;
            int near = 0, across = 0;
            for (int k = -3; k <= 3; k++) {
                const int px = static_cast<int>(std::floor(x)) + (xMajor ? 0 : k);
                const int py = static_cast<int>(std::floor(y)) + (xMajor ? k : 0);
                if (d.Pixel(px, py) == rgb) {
                    across++;
                    if (std::abs(k) <= 1)
                        near++;
                }
            }
            s.hits += near > 0;
            s.wideHits += across >= 3;
        }
        return s;
    }
    // Some pixel within one of (x, y) has the colour.
    bool Near(int x, int y, std::uint32_t rgb) const { return sarvtest::PixelNear(d, x, y, rgb); }
    // The pixel at the top of vertex v's disc, k pixels in from its rim.
    std::uint32_t RimPixel(int v, int k) const
    {
        const CPoint p = At(v);
        return d.Pixel(p.x - 1, p.y - kVertexRadius + k);
    }

    fw::sim::Harness sim;
    CPracticeDlg dlg;
    ScratchDir dir;
    fw::sim::Dialog d;
};

}  // namespace practicetest
