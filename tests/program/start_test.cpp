// The window started with a file named on the command line, and files
// dropped on it: each opens as a file chosen through "Открыть" does.
#include "session.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace sarvtest;
using fw::sim::Harness;

namespace {

// Given both to the harness and to RunMain, so the program path the framework simulates and the
// name the arguments follow are the same string.
const char kProgram[] = "/nonexistent/bin/sarv";

// The program run through the framework's start-up with these arguments
// after its name; look runs while its window is up, before the first tick.
void RunSarv(const std::vector<std::string>& args,
             const std::function<void(Harness&, const CSarvDlg&, const WindowReader&)>& look)
{
    Harness sim(kProgram);
    // A failed ASSERT_NE leaves the handler alone, not RunSarv. The flag is set after that check,
    // so a dialog of the wrong type and a window that never opened both end in the failure after
    // RunMain.
    bool looked = false;
    sim.HandleDialog([&](Harness& h, fw::sim::Dialog d) {
        const auto* dlg = dynamic_cast<const CSarvDlg*>(d.Object());
        ASSERT_NE(dlg, nullptr);
        looked = true;
        look(h, *dlg, WindowReader(d, *dlg));
    });
    // The handler has to be registered before this call, because the window lives and ends inside
    // RunMain. Exit code 0 is expected even for a missing or broken file: that is reported in the
    // window, not by the process.
    EXPECT_EQ(RunMain(kProgram, args), 0);
    EXPECT_TRUE(looked) << "the window never ran";
}

// The working folder for one scope.
class InFolder {
public:
    // The old folder is read in the initializer list, before the body changes it. The destructor
    // then restores it on any way out of the scope, including a failed ASSERT, so cases can't
    // inherit each other's folder.
    explicit InFolder(const std::filesystem::path& dir) : m_old(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(m_old); }

private:
    std::filesystem::path m_old;
};

// The triangle's start vertex, drawn at the top of the circle.
const CPoint kTop(kGraphCenter.x, kGraphCenter.y - kGraphRadius);

TEST(Start, AFileOnTheCommandLineOpensAsIfChosen)
{
    // The pictures of "Открыть": the triangle loaded and drawn, and a new window.
    std::vector<std::uint32_t> loaded, empty;
    {
        // The empty picture is taken before Load replaces it. The block ends this session before
        // RunSarv creates a harness of its own.
        Session s;
        empty = s.Picture();
        s.Load(kTriangle);
        loaded = s.Picture();
    }
    ScratchDir scratch;
    const std::filesystem::path folder = scratch.path() / std::filesystem::u8path("Графы Сарва");
    std::filesystem::create_directory(folder);
    const std::string good = scratch.Write("Графы Сарва/граф 1.in", kTriangle);
    const std::string bad = scratch.Write("Графы Сарва/плохой.in", "0 1 12\n");
    // This path is only composed, with no file written for it, while its folder does exist.
    const std::string missing = (folder / std::filesystem::u8path("нет такого.in")).u8string();
    const std::string other = scratch.Write("other.in", "0 1 5\n");

    enum class Then { Loaded, InputError, Nothing };
    const struct {
        const char* what;
        std::vector<std::string> args;
        Then then;
        std::string path;  // m_strPath afterwards
    } cases[] = {
        {"a graph", {good}, Then::Loaded, good},
        {"a broken file", {bad}, Then::InputError, bad},
        {"a missing file", {missing}, Then::InputError, missing},
        {"a folder", {folder.u8string()}, Then::InputError, folder.u8string()},
        {"no argument", {}, Then::Nothing, ""},
        {"only an option", {"--verbose"}, Then::Nothing, ""},
        {"an option, then the file", {"--geometry=800x600", good}, Then::Loaded, good},
        {"two files: the first", {good, other}, Then::Loaded, good},
        {"relative to the working folder", {"граф 1.in"}, Then::Loaded, "граф 1.in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed by the relative case: "граф 1.in" resolves only from here. The path is expected
        // back exactly as typed, not made absolute.
        InFolder in(folder);
        RunSarv(c.args, [&](Harness& sim, const CSarvDlg& dlg, const WindowReader& w) {
            EXPECT_EQ(dlg.m_tree.m_strPath, c.path);
            EXPECT_EQ(w.Step(), 0);
            switch (c.then) {
            case Then::Loaded:
                EXPECT_EQ(w.State(), kStart);
                EXPECT_EQ(dlg.m_tree.m_strName, "граф 1.in");
                // Drawn at the first tick, not before.
                EXPECT_EQ(w.Pixel(kTop.x, kTop.y), kWhite);
                sim.Advance(1);
                EXPECT_TRUE(w.Picture() == loaded) << "not the picture \"Открыть\" gives";
                EXPECT_TRUE(w.DiscRim(kTop.x, kTop.y, kGrey));
                break;
            case Then::InputError:
                EXPECT_EQ(w.State(), kEmpty);
                EXPECT_GT(w.MessageInk(), 20);
                // The error text must already be there without any Advance, and no redraw may be
                // pending that could paint over it.
                EXPECT_TRUE(sim.Timers().empty());
                break;
            case Then::Nothing:
                EXPECT_EQ(w.State(), kEmpty);
                EXPECT_TRUE(sim.Timers().empty());
                EXPECT_TRUE(w.Picture() == empty) << "the empty window changed";
                break;
            }
            // Either way the window starts as ever: the focus on "Выход".
            EXPECT_EQ(sim.Top().FocusId(), IDOK);
        });
    }
}

TEST(Start, AStartedGraphStepsOn)
{
    ScratchDir scratch;
    const std::string good = scratch.Write("triangle.in", kTriangle);
    RunSarv({good}, [&](Harness& sim, const CSarvDlg& dlg, const WindowReader& w) {
        // Lets the first drawing happen before the click. The second Advance(1) draws step 1,
        // which turns the start vertex's rim from grey to red.
        sim.Advance(1);
        sim.Top().Click(IDC_FORWARD);
        sim.Advance(1);
        EXPECT_EQ(w.State(), kStepping);
        EXPECT_TRUE(w.DiscRim(kTop.x, kTop.y, kRed));
        EXPECT_EQ(dlg.m_tree.m_nStep, 1);
    });
}

TEST(Drop, TheFirstFileOpensAsIfChosen)
{
    std::vector<std::uint32_t> loaded;
    {
        Session s;
        s.Load(kTriangle);
        loaded = s.Picture();
    }
    Session s;
    EXPECT_TRUE(s.d.AcceptsFiles());
    const std::string first = s.dir.Write("первый граф.in", kTriangle);
    // A zero weight is an input error, so if the drop opened the second file, or went on to it,
    // the state would be kEmpty instead of kStart.
    const std::string second = s.dir.Write("second.in", "0 1 0\n");
    s.d.DropFiles({first, second}, CPoint(500, 400));
    EXPECT_EQ(s.State(), kStart);
    EXPECT_EQ(s.dlg.m_tree.m_strPath, first);
    EXPECT_EQ(s.dlg.m_tree.m_strName, "первый граф.in");
    EXPECT_EQ(s.Pixel(kTop.x, kTop.y), kWhite) << "drawn before the tick";
    s.sim.Advance(1);
    EXPECT_TRUE(s.Picture() == loaded) << "not the picture \"Открыть\" gives";
}

TEST(Drop, ABadFileDuringPlayKeepsItsErrorText)
{
    Session s;
    s.Load(kTriangle);
    s.d.Click(IDC_AUTO);
    // One full period at the default delay of 500, so the bad file arrives while the play timer is
    // running.
    s.sim.Advance(500);
    s.Drop("0 0 5\n");
    // Four more periods: a play timer that survived the drop would have redrawn over the error
    // text by now.
    s.sim.Advance(2000);
    EXPECT_GT(s.MessageInk(), 20);
    EXPECT_TRUE(s.sim.Timers().empty());
    EXPECT_EQ(s.State(), kEmpty);
}

}  // namespace
