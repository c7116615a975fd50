// The window in English: chosen at start by "--lang" or the user's
// languages, every text read back from the controls, and the graph area's
// pixels the Russian window's.
#include "session.h"

#include <functional>
#include <string>
#include <vector>

using namespace sarvtest;
using fw::sim::Harness;
using fw::Key;
using fw::sim::Kind;

namespace {

// The program through the framework's start-up with these arguments and
// preferred languages; look runs while its window is up.
void RunSarv(const std::string& exe, const std::vector<std::string>& preferred, const std::vector<std::string>& args,
             const std::function<void(Harness&, fw::sim::Dialog)>& look)
{
    Harness sim(exe);
    sim.SetPreferredLanguages(preferred);
    bool looked = false;
    sim.HandleDialog([&](Harness& h, fw::sim::Dialog d) {
        looked = true;
        look(h, d);
    });
    EXPECT_EQ(RunMain(exe, args), 0);
    EXPECT_TRUE(looked) << "the window never ran";
}


// The graph area after loading the triangle and after each press of ">>".
std::vector<std::vector<std::uint32_t>> Steps(Harness& sim, fw::sim::Dialog d, const std::string& file)
{
    std::vector<std::vector<std::uint32_t>> pictures;
    sim.ChooseFile(file);
    d.Click(IDC_OPEN);
    sim.Advance(1);
    pictures.push_back(GraphAreaOf(d));
    while (d.Enabled(IDC_FORWARD)) {
        d.Click(IDC_FORWARD);
        sim.Advance(1);
        pictures.push_back(GraphAreaOf(d));
    }
    return pictures;
}

const char kRussian[] = "ru_RU.UTF-8";

// The main window opened on a harness, in the language start-up chooses
// from these preferences; the help page is looked for beside exe.
void WithWindow(const std::string& exe, const std::vector<std::string>& preferred,
                const std::function<void(Harness&, fw::sim::Dialog)>& look)
{
    Harness sim(exe);
    sim.SetPreferredLanguages(preferred);
    char arg0[] = "sarv";
    char* argv[] = {arg0, nullptr};
    AfxChooseLanguage(1, argv);
    CSarvDlg dlg;
    fw::sim::Dialog d = sim.Open(dlg);
    look(sim, d);
    if (d.IsOpen())
        sim.Close(dlg);
}

TEST(English, ChosenByTheCommandLineOrTheUsersLanguages)
{
    const struct {
        const char* what;
        std::vector<std::string> preferred;
        std::vector<std::string> args;
        bool english;
    } cases[] = {
        {"no language", {}, {}, false},
        {"--lang en", {}, {"--lang", "en"}, true},
        {"--lang=en", {kRussian}, {"--lang=en"}, true},
        {"English preferred", {"en_GB.UTF-8"}, {}, true},
        {"a language Sarv lacks, then English", {"de_DE.UTF-8", "en_US.UTF-8"}, {}, true},
        {"only a language Sarv lacks", {"uk_UA.UTF-8"}, {}, false},
        {"--lang ru over English", {"en_US.UTF-8"}, {"--lang", "ru"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunSarv("/nonexistent/bin/sarv", c.preferred, c.args, [&](Harness&, fw::sim::Dialog d) {
            EXPECT_EQ(d.Caption(), c.english ? "Sarv algorithm visualizer" : "Визуализатор алгоритма Сарва");
            EXPECT_EQ(d.Text(IDC_OPEN), c.english ? "Open" : "Открыть");
        });
    }
}

TEST(English, EveryTextOfTheWindowAndItsDialogs)
{
    ScratchDir bin;
    bin.Write("sarv.html", "<html></html>");
    bin.Write("sarv.en.html", "<html></html>");
    ScratchDir graphs;
    const std::string triangle = graphs.Write("triangle.in", kTriangle);
    const std::string bad = graphs.Write("bad.in", "0 1 12\n");
    WithWindow((bin.path() / "sarv").string(), {"en_US.UTF-8"}, [&](Harness& sim, fw::sim::Dialog d) {
        EXPECT_EQ(d.Caption(), "Sarv algorithm visualizer");
        const std::pair<int, const char*> texts[] = {
            {IDOK, "Exit"},   {IDC_BACK, "<<"},     {IDC_AUTO, "Auto"}, {IDC_FORWARD, ">>"},
            {IDC_APPLY, "OK"}, {IDC_HELPBTN, "Help"}, {IDC_OPEN, "Open"},
        };
        for (const auto& t : texts)
            EXPECT_EQ(d.Text(t.first), t.second) << t.first;
        const auto menu = d.SystemMenu();
        ASSERT_GE(menu.size(), 2u);
        EXPECT_EQ(menu[menu.size() - 2].text, "&About Sarv...");
        EXPECT_EQ(menu.back().text, "&Practice…");

        // The file dialog's title and filters.
        sim.ChooseFile(triangle);
        d.Click(IDC_OPEN);
        const auto chooser = sim.Shown(Kind::FileDialog);
        ASSERT_EQ(chooser.size(), 1u);
        EXPECT_EQ(chooser[0].caption, "Open input file");
        ASSERT_EQ(chooser[0].file.filters.size(), 2u);
        EXPECT_EQ(chooser[0].file.filters[0].first, "All files");
        EXPECT_EQ(chooser[0].file.filters[1].first, "Input files (*.in)");
        sim.Advance(1);
        EXPECT_EQ(d.Text(IDC_CANVAS), "Start: vertices 3, edges 3");
        d.Click(IDC_FORWARD);
        d.Click(IDC_FORWARD);
        sim.Advance(1);
        EXPECT_EQ(d.Text(IDC_CANVAS), "Step 2 of 3: vertex 2, edge 0–2 (weight 4); tree weight 4");

        // The help dialog, the About box and the help page.
        sim.HandleDialog([](Harness&, fw::sim::Dialog help) {
            EXPECT_EQ(help.Caption(), " About the program");
            EXPECT_EQ(help.Text(IDOK), "OK");
        });
        d.Click(IDC_HELPBTN);
        sim.HandleDialog([](Harness&, fw::sim::Dialog about) { EXPECT_EQ(about.Caption(), "About Sarv"); });
        d.SysCommand(IDM_ABOUTBOX);
        EXPECT_EQ(sim.Shown(Kind::Dialog).size(), 2u);
        sim.AcceptHelp();
        d.Press(Key::F1);
        const auto help = sim.Shown(Kind::Help);
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].text, (bin.path() / "sarv.en.html").string());
        EXPECT_EQ(help[0].caption, "Help");
        EXPECT_EQ(help[0].button, "Close");

        // A file that does not load: the error text in English.
        sim.ChooseFile(bad);
        d.Click(IDC_OPEN);
        EXPECT_EQ(d.Text(IDC_CANVAS), "Input error!");
    });
}

// The Russian page is the help when there is no English one.
TEST(English, HelpFallsBackToTheRussianPage)
{
    ScratchDir bin;
    bin.Write("sarv.html", "<html></html>");
    WithWindow((bin.path() / "sarv").string(), {"en"}, [&](Harness& sim, fw::sim::Dialog d) {
        sim.AcceptHelp();
        d.Press(Key::F1);
        const auto help = sim.Shown(Kind::Help);
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].text, (bin.path() / "sarv.html").string());
    });
}

TEST(English, TheGraphAreaIsTheRussianOnePixelForPixel)
{
    ScratchDir graphs;
    const std::string file = graphs.Write("g.in", "0 1 5\n1 2 3\n0 2 4\n3 4 2\n2 3 9\n4 5 1\n5 0 8\n");
    std::vector<std::vector<std::uint32_t>> pictures[2];
    for (int english = 0; english < 2; english++)
        RunSarv("/nonexistent/bin/sarv", {}, {"--lang", english ? "en" : "ru"}, [&](Harness& sim, fw::sim::Dialog d) {
            pictures[english] = Steps(sim, d, file);
            d.CloseBox();
        });
    ASSERT_EQ(pictures[0].size(), 7u);
    ASSERT_EQ(pictures[1].size(), pictures[0].size());
    for (std::size_t i = 0; i < pictures[0].size(); i++)
        EXPECT_TRUE(pictures[1][i] == pictures[0][i]) << "state " << i;
}

}  // namespace
