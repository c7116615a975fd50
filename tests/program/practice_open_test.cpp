// How the practice window opens (the main window's menu, "--practice" on
// the command line), in both languages, and its picture kept as a PNG that
// every port's window must show.
#include "practice_session.h"
#include "png_pixels.h"
#include "session.h"

#include <fw/canvas.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

using fw::sim::Harness;
using practicetest::kK10;
using practicetest::RunScript;

namespace {

const char kProgram[] = "/nonexistent/bin/sarv";

// The program through the framework's start-up with these arguments (and
// preferred languages); look runs while its window is up.
void RunSarv(const std::vector<std::string>& args, const std::function<void(Harness&, fw::sim::Dialog)>& look,
             const std::vector<std::string>& preferred = {})
{
    Harness sim(kProgram);
    sim.SetPreferredLanguages(preferred);
    bool looked = false;
    sim.HandleDialog([&](Harness& h, fw::sim::Dialog d) {
        looked = true;
        look(h, d);
    });
    EXPECT_EQ(sarvtest::RunMain(kProgram, args), 0);
    EXPECT_TRUE(looked) << "no window ran";
}

TEST(PracticeOpens, FromTheMainWindowMenuOverItsGraph)
{
    sarvtest::Session s;
    s.Load(kK10);
    const std::vector<std::uint32_t> start = sarvtest::GraphAreaOf(s.d);
    s.d.Click(IDC_FORWARD);
    s.d.Click(IDC_FORWARD);
    s.sim.Advance(1);
    const std::vector<std::uint32_t> stepped = sarvtest::GraphAreaOf(s.d);

    bool looked = false;
    s.sim.HandleDialog([&](Harness& h, fw::sim::Dialog p) {
        looked = true;
        EXPECT_EQ(p.Id(), IDD_PRACTICE);
        EXPECT_FALSE(s.d.Enabled()) << "the main window takes no input meanwhile";
        h.Advance(1);
        // The graph the main window shows, from the start: its own picture of the start.
        EXPECT_TRUE(sarvtest::GraphAreaOf(p) == start) << "not the main window's picture";
        EXPECT_EQ(p.Text(IDC_FEEDBACK), "Выберите начальную вершину: щёлкните по ней или наберите её номер");
        RunScript(h, p, 10, "v0 e09 e01");
        EXPECT_EQ(p.Text(IDC_PROGRESS), "Шаг 2 из 9. Ошибок: 1, подсказок: 0, показанных ходов: 0");
        p.Click(IDC_CLOSE);
    });
    s.d.SysCommand(IDM_PRACTICE);
    EXPECT_TRUE(looked);
    // The main window as it was.
    EXPECT_TRUE(s.d.Enabled());
    EXPECT_EQ(s.Step(), 2);
    EXPECT_EQ(s.State(), sarvtest::kStepping);
    s.sim.Advance(1);
    EXPECT_TRUE(sarvtest::GraphAreaOf(s.d) == stepped);
}

TEST(PracticeOpens, FromTheMainWindowWithNoGraph)
{
    sarvtest::Session s;
    s.Open("0 1 12\n");  // the error text on screen
    bool looked = false;
    s.sim.HandleDialog([&](Harness& h, fw::sim::Dialog p) {
        looked = true;
        h.Advance(1);
        EXPECT_EQ(p.Text(IDC_FEEDBACK), "Откройте граф кнопкой «Открыть»");
        EXPECT_FALSE(p.Enabled(IDC_SHOW_MOVE));
    });
    s.d.SysCommand(IDM_PRACTICE);
    EXPECT_TRUE(looked);
    EXPECT_GT(s.MessageInk(), 20) << "the main window's error text stays";
}

TEST(PracticeOpens, ByTheCommandLine)
{
    ScratchDir scratch;
    const std::string k10 = scratch.Write("k10.in", kK10);
    const std::string bad = scratch.Write("bad.in", "0 1 12\n");
    const struct {
        const char* what;
        std::vector<std::string> args;
        int dialog;
        const char* feedback;  // the practice window's, at once
    } cases[] = {
        {"--practice FILE",
         {"--practice", k10},
         IDD_PRACTICE,
         "Выберите начальную вершину: щёлкните по ней или наберите её номер"},
        {"FILE --practice",
         {k10, "--practice"},
         IDD_PRACTICE,
         "Выберите начальную вершину: щёлкните по ней или наберите её номер"},
        {"--practice alone", {"--practice"}, IDD_PRACTICE, "Откройте граф кнопкой «Открыть»"},
        {"--practice with a bad file",
         {"--practice", bad},
         IDD_PRACTICE,
         "Ошибка ввода! Откройте граф кнопкой «Открыть»"},
        {"a file alone opens the main window", {k10}, IDD_SARV_DIALOG, nullptr},
        {"after --, a file named so", {"--", "--practice"}, IDD_SARV_DIALOG, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunSarv(c.args, [&](Harness& h, fw::sim::Dialog d) {
            EXPECT_EQ(d.Id(), c.dialog);
            if (!c.feedback)
                return;
            EXPECT_EQ(d.Text(IDC_FEEDBACK), c.feedback);
            h.Advance(1);
            RunScript(h, d, 10, "v0 e09");
            if (d.Enabled(IDC_RESTART)) {
                EXPECT_EQ(d.Text(IDC_PROGRESS), "Шаг 2 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0");
            }
        });
    }
}

// The practice window in English: its texts, and a run's sentences.
TEST(PracticeOpens, InEnglish)
{
    ScratchDir scratch;
    const std::string k10 = scratch.Write("k10.in", kK10);
    RunSarv(
        {"--practice", k10},
        [&](Harness& h, fw::sim::Dialog d) {
            EXPECT_EQ(d.Caption(), "Sarv algorithm practice");
            const std::pair<int, const char*> texts[] = {{IDC_OPEN, "&Open"},           {IDC_HINT, "&Hint"},
                                                         {IDC_SHOW_MOVE, "&Show move"}, {IDC_UNDO, "&Undo"},
                                                         {IDC_RESTART, "&Restart"},     {IDC_CLOSE, "&Close"}};
            for (const auto& t : texts)
                EXPECT_EQ(d.Text(t.first), t.second);
            h.Advance(1);
            const struct {
                const char* script;
                const char* feedback;
            } steps[] = {
                {"", "Choose the start vertex: click it or type its number"},
                {"v0",
                 "Start: vertex 0. Find the lightest edge leaving the tree, then click it or type its two vertices"},
                {"e09", "Right: 0–9 (weight 1) is the lightest edge leaving the tree; vertex 9 joins"},
                {"t9", "Vertex 9: its edges are dotted; type the edge's other vertex (Esc forgets this one)"},
                {"esc", "Vertex 9 forgotten"},
                {"e01", "Not that one: 0–1 leaves the tree, but a lighter edge exists (weight 2)"},
                {"e96 t06", "Not that one: vertices 0 and 6 are in the tree already — the edge would close a cycle"},
                {"e78", "Not that one: edge 7–8 does not touch the tree — the tree grows only from its own vertices"},
                {"hint",
                 "Hint: the dashed lines are the edges leaving the tree (21); the tree's next edge is the lightest "
                 "of them"},
                {"e68 e85 e57",
                 "Right: 5–7 (weight 3); 1–5 (weight 3) would do too — both give a minimum spanning tree"},
                {"undo", "Move undone: vertex 7 leaves the tree"},
                {"show",
                 "Move shown: 5–1 (weight 3), of the lightest edges leaving the tree the one given first in the "
                 "file; vertex 1 joins"},
                {"e57 e13 e02 e45",
                 "Right: 5–4 (weight 6) is the lightest edge leaving the tree; vertex 4 joins. Done: a spanning tree "
                 "of 9 "
                 "edges, weight 29. Mistakes: 3, hints: 1, moves shown: 1"},
            };
            for (const auto& st : steps) {
                SCOPED_TRACE(st.script);
                RunScript(h, d, 10, st.script);
                EXPECT_EQ(d.Text(IDC_FEEDBACK), st.feedback);
            }
            EXPECT_EQ(d.Text(IDC_PROGRESS), "Step 9 of 9. Mistakes: 3, hints: 1, moves shown: 1");
        },
        {"en_US.UTF-8"});
}

// Every mark in one state, as kept in golden/practice-k10.png: the tree 0-9,
// 9-6 wide, the cut dashed, the wrong pick 0-1 with its cross, vertex 8
// typed first with its edges dotted. Shapes are the core's pixels and must
// match exactly; the text was drawn by the Linux painter, so pixels near
// text (any colour that is none of the shapes') may differ where another
// painter draws it (the Linux window's end-to-end test compares them too).
// SARV_UPDATE_GOLDEN=1 writes the picture anew from the same drawing on an
// offscreen canvas (then look at it).
const char kGoldenScript[] = "v0 e09 e96 hint e01 t8";

TEST(PracticePicture, EveryMarkAsTheKeptPicture)
{
    practicetest::PracticeSession s(kK10);
    s.Run(kGoldenScript);
    if (std::getenv("SARV_UPDATE_GOLDEN")) {
        fw::Canvas canvas(kClientSize.cx, kClientSize.cy);
        s.dlg.m_practice.m_tree.Draw(&canvas, kGraphCenter.x, kGraphCenter.y, kGraphRadius, s.dlg.m_practice.Marks());
        std::string png;
        ASSERT_TRUE(canvas.EncodePng(kGraphArea, png));
        std::ofstream(SARV_PRACTICE_GOLDEN, std::ios::binary) << png;
    }
    const PngPixels want = ReadPng(SARV_PRACTICE_GOLDEN);
    const int w = kGraphArea.Width(), h = kGraphArea.Height();
    ASSERT_EQ(want.width, w);
    ASSERT_EQ(want.height, h);
    auto got = [&s](int x, int y) { return s.d.Pixel(kGraphArea.left + x, kGraphArea.top + y); };
    const std::uint32_t shapes[] = {PixelOf(kGraphBackColor), PixelOf(kEdgeColor), PixelOf(kTreeColor),
                                    PixelOf(kDiscColor),      PixelOf(kCutColor),  PixelOf(kWrongColor)};
    auto shape = [&shapes](std::uint32_t px) {
        return std::find(std::begin(shapes), std::end(shapes), px) != std::end(shapes);
    };
    const int kNear = 4;
    std::vector<bool> nearText(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (!shape(want.At(x, y)) || !shape(got(x, y)))
                for (int yy = std::max(0, y - kNear); yy <= std::min(h - 1, y + kNear); yy++)
                    for (int xx = std::max(0, x - kNear); xx <= std::min(w - 1, x + kNear); xx++)
                        nearText[static_cast<std::size_t>(yy * w + xx)] = true;
    int differ = 0, compared = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            if (nearText[static_cast<std::size_t>(y * w + x)])
                continue;
            compared++;
            if (want.At(x, y) != got(x, y) && differ++ == 0)
                ADD_FAILURE() << "first difference at graph area pixel " << x << "," << y;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(compared, w * h * 3 / 4) << "too little of the picture is shapes alone";
}

}  // namespace
