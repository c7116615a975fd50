// sarv-cli render draws exactly what the window shows in its graph area.
#include "png_pixels.h"
#include "run_process.h"
#include "svg_colour.h"
#include "session.h"

#include <fstream>
#include <sstream>

using namespace sarvtest;

namespace {

// Compares the PNG with the window's graph area; returns the number of pixels
// that differ, or -1 when the PNG is not the area's size.
int Differences(const std::string& png, const Session& s)
{
    const CRect& area = kGraphArea;
    PngPixels img = ReadPng(png);
    // A size mismatch returns before any pixel is read, so the loops index the image only within
    // its bounds. The tests expect 0, so -1 fails them too.
    if (img.Empty() || img.width != area.Width() || img.height != area.Height())
        return -1;
    int diff = 0;
    // The PNG starts at (0, 0), but the window is read in client coordinates, hence the shift by
    // the area's top left corner. Each mismatch adds 1.
    for (int y = 0; y < area.Height(); y++)
        for (int x = 0; x < area.Width(); x++)
            diff += img.At(x, y) != s.Pixel(area.left + x, area.top + y);
    return diff;
}

TEST(Render, PngIsTheWindowsGraphAreaAfterKPresses)
{
    struct Case { const char* content; int presses; };
    for (const Case& c : {Case{kTriangle, 0}, Case{kTriangle, 2}, Case{kTriangle, 7},
                          Case{"0 1 5\n1 2 3\n3 4 2\n", 9}, Case{"2 5 1\n5 7 2\n2 7 3\n", 1}}) {
        SCOPED_TRACE(testing::Message() << c.content << " after " << c.presses);
        Session s;
        std::string file = s.dir.Write("g.in", c.content);
        s.Open(c.content);
        // ">>" is disabled once the tree is complete, so 7 presses on the triangle stop after
        // three clicks. The command line still gets 7, so a step past the end must draw the
        // finished tree.
        for (int i = 0; i < c.presses && s.d.Enabled(IDC_FORWARD); i++)
            s.d.Click(IDC_FORWARD);
        // The clicks only request a redraw; without this tick the window would still show an older
        // picture.
        s.sim.Advance(1);
        std::string png = s.dir.path().string() + "/out.png";
        ASSERT_EQ(RunCli({"render", file, "--step", std::to_string(c.presses), "--out", png}).exitCode, 0);
        EXPECT_EQ(Differences(png, s), 0);
    }
}

TEST(Render, RejectedFileGivesTheInputErrorPicture)
{
    Session s;
    std::string file = s.dir.Write("bad.in", "0 1 12\n");
    s.Open("0 1 12\n");
    std::string png = s.dir.path().string() + "/bad.png";
    // Exit code 1 reports the bad graph, yet the PNG must still be written, as the next line reads
    // it.
    ASSERT_EQ(RunCli({"render", file, "--out", png}).exitCode, 1);
    EXPECT_EQ(Differences(png, s), 0);
}

TEST(Render, SvgHoldsVectorsOnly)
{
    ScratchDir dir;
    std::string file = dir.Write("t.in", kTriangle);
    // The upper-case extension checks that the output format is chosen regardless of case.
    std::string svg = dir.path().string() + "/t.SVG";
    ASSERT_EQ(RunCli({"render", file, "--step", "3", "--out", svg}).exitCode, 0);
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<svg"), std::string::npos);
    EXPECT_EQ(text.str().find("<image"), std::string::npos);
    EXPECT_TRUE(HasStroke(text.str(), RGB(250, 0, 0))) << "a red tree edge";
}

TEST(Render, BadArgumentsAndUnwritableOutput)
{
    ScratchDir dir;
    std::string file = dir.Write("t.in", kTriangle);
    struct Case { std::vector<std::string> args; int code; };
    // Code 2 stands for a bad command line and 3 for output that cannot be written: the folder
    // "none" is never created.
    for (const Case& c : {Case{{"render"}, 2}, Case{{"render", file}, 2}, Case{{"render", "--out", "x.png"}, 2},
                          Case{{"render", file, "--out", "x.bmp"}, 2}, Case{{"render", file, "--out"}, 2},
                          Case{{"render", file, "--step", "-1", "--out", "x.png"}, 2},
                          Case{{"render", file, "--step", "two", "--out", "x.png"}, 2},
                          Case{{"render", file, file, "--out", "x.png"}, 2},
                          Case{{"render", file, "--size", "3", "--out", "x.png"}, 2},
                          Case{{"render", file, "--out", dir.path().string() + "/none/x.png"}, 3}}) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(RunCli(c.args).exitCode, c.code);
    }
}

}  // namespace
