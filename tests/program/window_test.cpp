// The main window's states, transitions and timing, the delay field, keys,
// and the About and help dialogs.
#include "session.h"

#include <functional>
#include <vector>

using namespace sarvtest;
using fw::sim::Answer;
using fw::sim::Harness;
using fw::sim::Kind;
using fw::Key;

namespace {

TEST(Window, StartsEmptyWithDelay500AndFocusOnExit)
{
    Session s;
    EXPECT_EQ(s.State(), kEmpty);
    EXPECT_EQ(s.d.Text(IDC_DELAY), "500");
    EXPECT_EQ(s.d.FocusId(), IDOK);
    EXPECT_TRUE(s.sim.Timers().empty());
    EXPECT_EQ(s.d.Caption(), "Визуализатор алгоритма Сарва");
    EXPECT_EQ(s.dlg.m_rcGraph, CRect(12, 64, 630, 473));
    // CRect's right and bottom edges are exclusive, so the corners inside the area are (12, 64)
    // and (629, 472), and (11, 63) lies just outside it.
    EXPECT_EQ(s.Pixel(12, 64), kWhite);
    EXPECT_EQ(s.Pixel(320, 270), kWhite);
    EXPECT_EQ(s.Pixel(629, 472), kWhite);
    EXPECT_NE(s.Pixel(11, 63), kWhite) << "the frame's sunken border";

    // The window menu ends with a separator, the About item and the practice window's.
    auto menu = s.d.SystemMenu();
    // The items are indexed from the end, so whatever stands before them in the menu doesn't
    // matter. The size must be asserted first, or the subtractions below could wrap.
    ASSERT_GE(menu.size(), 3u);
    EXPECT_EQ(menu[menu.size() - 3].nFlags, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(menu[menu.size() - 2].text, "&About Sarv...");
    EXPECT_EQ(menu[menu.size() - 2].nID, static_cast<UINT_PTR>(IDM_ABOUTBOX));
    EXPECT_EQ(menu.back().text, "&Тренажёр…");
    EXPECT_EQ(menu.back().nID, static_cast<UINT_PTR>(IDM_PRACTICE));
}

// Every row: reach a state, do one thing, look at the buttons and the step.
enum class Act { Open, OpenBad, Cancel, Drop, DropBad, Fwd, Back, Auto, Tick, Redraw };

struct Row {
    const char* name;
    // Actions run in order on a new session to reach the state the row's name begins with. None of
    // them is checked on its own; the checks follow the event.
    std::vector<Act> setup;
    Act event;
    Buttons expected;
    int step;
};

void Do(Session& s, Act a)
{
    switch (a) {
    case Act::Open: s.Open(kTriangle); break;
    case Act::OpenBad: s.Open("0 1 0\n"); break;
    case Act::Cancel: s.OpenCancelled(); break;
    case Act::Drop: s.Drop(kTriangle); break;
    case Act::DropBad: s.Drop("0 1 0\n"); break;
    case Act::Fwd: s.d.Click(IDC_FORWARD); break;
    case Act::Back: s.d.Click(IDC_BACK); break;
    case Act::Auto: s.d.Click(IDC_AUTO); break;
    // One period at the default delay of 500, which these rows never change. It also covers any
    // redraw still pending from the action before.
    case Act::Tick: s.sim.Advance(500); break;
    case Act::Redraw: s.sim.Advance(1); break;
    }
}

TEST(Window, TransitionTable)
{
    using A = Act;
    // The triangle has three vertices, so the third step completes it. In "Playing, last tick" the
    // two ticks of the setup give steps 1 and 2, and the event gives step 3 and kComplete. A
    // cancelled chooser changes nothing except during play: there it leaves kHalted at the current
    // step, and the next tick adds no step.
    const std::vector<Row> rows = {
        {"Empty, load", {}, A::Open, kStart, 0},
        {"Stepping, load starts over", {A::Open, A::Fwd, A::Fwd}, A::Open, kStart, 0},
        {"Complete, load", {A::Open, A::Fwd, A::Fwd, A::Fwd}, A::Open, kStart, 0},
        {"Playing, load", {A::Open, A::Auto, A::Tick}, A::Open, kStart, 0},
        {"Empty, input error", {}, A::OpenBad, kEmpty, 0},
        {"Stepping, input error", {A::Open, A::Fwd}, A::OpenBad, kEmpty, 0},
        {"Playing, input error", {A::Open, A::Auto, A::Tick}, A::OpenBad, kEmpty, 0},
        {"Empty, cancel", {}, A::Cancel, kEmpty, 0},
        {"Start, cancel", {A::Open}, A::Cancel, kStart, 0},
        {"Stepping, cancel", {A::Open, A::Fwd}, A::Cancel, kStepping, 1},
        {"Complete, cancel", {A::Open, A::Fwd, A::Fwd, A::Fwd}, A::Cancel, kComplete, 3},
        {"Playing, cancel halts", {A::Open, A::Auto, A::Tick}, A::Cancel, kHalted, 1},
        {"Start, >>", {A::Open}, A::Fwd, kStepping, 1},
        {"Stepping, >>", {A::Open, A::Fwd}, A::Fwd, kStepping, 2},
        {"Stepping, last >>", {A::Open, A::Fwd, A::Fwd}, A::Fwd, kComplete, 3},
        {"Stepping, << to Start", {A::Open, A::Fwd}, A::Back, kStart, 0},
        {"Stepping, <<", {A::Open, A::Fwd, A::Fwd}, A::Back, kStepping, 1},
        {"Complete, <<", {A::Open, A::Fwd, A::Fwd, A::Fwd}, A::Back, kStepping, 2},
        {"Start, Авто", {A::Open}, A::Auto, kPlaying, 0},
        {"Stepping, Авто", {A::Open, A::Fwd}, A::Auto, kPlaying, 1},
        {"Playing, tick", {A::Open, A::Auto}, A::Tick, kPlaying, 1},
        {"Playing, last tick", {A::Open, A::Auto, A::Tick, A::Tick}, A::Tick, kComplete, 3},
        {"Playing, Авто stops", {A::Open, A::Auto, A::Tick}, A::Auto, kStepping, 1},
        {"Playing at Start, Авто stops", {A::Open, A::Auto}, A::Auto, kStepping, 0},
        {"...then << gives Start", {A::Open, A::Auto, A::Auto}, A::Back, kStart, 0},
        {"Halted, Авто", {A::Open, A::Auto, A::Tick, A::Cancel}, A::Auto, kPlaying, 1},
        {"Halted, its tick stops the timer", {A::Open, A::Auto, A::Tick, A::Cancel}, A::Tick, kHalted, 1},
        // A dropped file opens as a chosen one does, in every state.
        {"Empty, drop", {}, A::Drop, kStart, 0},
        {"Complete, drop starts over", {A::Open, A::Fwd, A::Fwd, A::Fwd}, A::Drop, kStart, 0},
        {"Playing, drop", {A::Open, A::Auto, A::Tick}, A::Drop, kStart, 0},
        {"Stepping, bad drop", {A::Open, A::Fwd}, A::DropBad, kEmpty, 0},
        {"Playing, bad drop", {A::Open, A::Auto, A::Tick}, A::DropBad, kEmpty, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new session for each row, so neither a timer nor a step count carries over and rows
        // can be added or reordered freely.
        Session s;
        for (Act a : row.setup)
            Do(s, a);
        Do(s, row.event);
        // State and step are read before the clock moves again, since the Advance(500) below would
        // take a playing row one step further.
        EXPECT_EQ(s.State(), row.expected);
        EXPECT_EQ(s.Step(), row.step);
        // Out of play, no timer outlives the pending redraw or the last tick.
        s.sim.Advance(500);
        // Rows that end in play are left out because their timer is meant to be running still.
        if (!row.expected.playing) {
            EXPECT_TRUE(s.sim.Timers().empty());
        }
    }
}

TEST(Window, AutoPlayStepsOnceAPeriodAfterAFullPeriod)
{
    Session s;
    s.Load(kTriangle);
    s.d.Click(IDC_AUTO);
    // Stops one millisecond short of the period, so a step made on the click itself, or a period
    // counted too short, shows up here. The same 499 and 1 split checks that the second step is a
    // whole period after the first.
    s.sim.Advance(499);
    EXPECT_EQ(s.Step(), 0);
    s.sim.Advance(1);
    EXPECT_EQ(s.Step(), 1);
    s.sim.Advance(499);
    EXPECT_EQ(s.Step(), 1);
    s.sim.Advance(1);
    EXPECT_EQ(s.Step(), 2);
    s.sim.Advance(500);
    EXPECT_EQ(s.Step(), 3);
    EXPECT_EQ(s.State(), kComplete);
    // The tick that makes the last step must also stop the timer, without waiting for a fourth
    // tick at 2000.
    EXPECT_TRUE(s.sim.Timers().empty());
}

TEST(Window, AutoPressedDuringPlayStopsWithoutRedraw)
{
    Session s;
    s.Load(kTriangle);
    s.d.Click(IDC_AUTO);
    s.sim.Advance(500);
    // Drops the areas invalidated by loading and by the first step. What is recorded from here on
    // can only come from the second click or from a timer it failed to stop.
    s.sim.ClearInvalidated();
    s.d.Click(IDC_AUTO);
    EXPECT_TRUE(s.sim.Timers().empty());
    s.sim.Advance(2000);
    EXPECT_TRUE(s.sim.Invalidated().empty());
    EXPECT_EQ(s.Step(), 1);
}

TEST(Window, NewDelayTakesEffectWhenTheFieldLosesTheFocus)
{
    Session s;
    s.Load(kTriangle);
    s.d.Click(IDC_AUTO);
    s.sim.Advance(200);
    s.d.Type(IDC_DELAY, "100");
    s.sim.Advance(200);   // still the old period, counted from "Авто"
    EXPECT_EQ(s.Step(), 0);
    s.d.Click(IDC_APPLY);   // the field loses the focus at t = 400
    EXPECT_EQ(s.dlg.m_nDelay, 100);
    // The new period is counted from the moment the focus left the field: 400 + 100 puts the next
    // step at t = 500, so there is none yet at 499.
    s.sim.Advance(99);
    EXPECT_EQ(s.Step(), 0) << "the old tick at t = 500 must not come";
    s.sim.Advance(1);
    EXPECT_EQ(s.Step(), 1);

    // "Ок" while the field does not have the focus changes nothing.
    s.sim.Advance(50);
    auto before = s.sim.Timers();
    s.d.Click(IDC_APPLY);
    auto after = s.sim.Timers();
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(before[0].due, after[0].due);
    EXPECT_EQ(after[0].period, 100u);
}

// A refused text leaves the member at its starting value of 500, so delay is 500 in every row that
// has a message.
struct DelayCase {
    const char* text;
    const char* message;   // nullptr: accepted
    int delay;             // m_nDelay afterwards
};

TEST(Window, DelayField)
{
    // Both limits, 0 and 10000, are accepted, and blanks and tabs around the number are ignored.
    // 99999999999 doesn't fit in 32 bits but is still a number, so it must get the range message
    // and not the one for text that is no integer.
    const std::vector<DelayCase> cases = {
        {"0", nullptr, 0},
        {"10000", nullptr, 10000},
        {" 42 ", nullptr, 42},
        {"\t250\t", nullptr, 250},
        {"10001", "Please enter an integer between 0 and 10000.", 500},
        {"-1", "Please enter an integer between 0 and 10000.", 500},
        {"99999999999", "Please enter an integer between 0 and 10000.", 500},
        {"abc", "Please enter an integer.", 500},
        {"", "Please enter an integer.", 500},
        {"12ms", "Please enter an integer.", 500},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        Session s;
        s.d.Type(IDC_DELAY, c.text);
        // The click takes the focus from the field, and that is what makes the window check the
        // text. On success the focus stays on the button; on refusal it goes back to the field.
        s.d.Click(IDC_APPLY);
        auto boxes = s.sim.Shown(Kind::MessageBox);
        EXPECT_EQ(s.dlg.m_nDelay, c.delay);
        if (!c.message) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(s.d.FocusId(), IDC_APPLY);
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].caption, "sarv");
        // The mask keeps the icon bits of the message box type and drops the bits for its buttons,
        // which this test leaves open.
        EXPECT_EQ(boxes[0].type & 0xF0, static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(s.d.FocusId(), IDC_DELAY);
        // The whole refused text is selected, so typing replaces it: (0, 5) for "10001", and (0,
        // 0) for the empty field.
        EXPECT_EQ(s.d.Selection(IDC_DELAY), std::make_pair(0, static_cast<int>(std::string(c.text).size())));
    }
}

TEST(Window, RefusedDelayNeverReachesThePlayTimer)
{
    for (const char* text : {"10001", "-1", "abc"}) {
        SCOPED_TRACE(text);
        Session s;
        s.Load(kTriangle);
        s.d.Click(IDC_AUTO);
        s.d.Type(IDC_DELAY, text);
        s.d.Click(IDC_APPLY);
        EXPECT_EQ(s.dlg.m_nDelay, 500);
        auto timers = s.sim.Timers();
        ASSERT_EQ(timers.size(), 1u);
        EXPECT_EQ(timers[0].period, 500u);
        // Pressing "Авто" afterwards (the field still refuses) plays at 500 too.
        s.d.Click(IDC_AUTO);
        s.d.Click(IDC_AUTO);
        timers = s.sim.Timers();
        ASSERT_EQ(timers.size(), 1u);
        EXPECT_EQ(timers[0].period, 500u);
    }
}

TEST(Window, EnterEndsWithValidDelayOnly_EscapeAlways)
{
    {
        Session s;
        s.d.Type(IDC_DELAY, "300");
        // Enter closes the window with IDOK and takes the delay on the way out, so the bad text in
        // the next block keeps the window open. Escape and the close box give IDCANCEL and must
        // work whatever the field holds.
        s.d.Press(Key::Enter);
        EXPECT_TRUE(s.d.Ended());
        EXPECT_EQ(s.d.Result(), IDOK);
    }
    {
        Session s;
        s.d.Type(IDC_DELAY, "abc");
        s.d.Press(Key::Enter);
        EXPECT_FALSE(s.d.Ended());
        ASSERT_EQ(s.sim.Shown(Kind::MessageBox).size(), 1u);
        EXPECT_EQ(s.d.FocusId(), IDC_DELAY);
    }
    {
        Session s;
        s.d.Type(IDC_DELAY, "abc");
        s.d.Press(Key::Escape);
        EXPECT_TRUE(s.d.Ended());
        EXPECT_EQ(s.d.Result(), IDCANCEL);
    }
    {
        Session s;
        s.d.CloseBox();
        EXPECT_TRUE(s.d.Ended());
        EXPECT_EQ(s.d.Result(), IDCANCEL);
    }
    {
        Session s;
        s.d.Click(IDOK);
        EXPECT_TRUE(s.d.Ended());
        EXPECT_EQ(s.d.Result(), IDOK);
    }
}

TEST(Window, AboutAndHelpOpenAnyNumberOfTimesWithoutPausingPlay)
{
    Session s;
    s.Load(kTriangle);
    s.d.Click(IDC_AUTO);
    for (int i = 0; i < 3; i++) {
        // Has to be registered before the command below, because the box is modal and SysCommand
        // returns only after the handler has closed it.
        s.sim.HandleDialog([&](Harness& h, fw::sim::Dialog about) {
            EXPECT_EQ(about.Id(), IDD_ABOUTBOX);
            EXPECT_EQ(about.Caption(), "About Sarv");
            // The main window takes no input while the box is up, yet its play timer goes on.
            EXPECT_FALSE(s.d.Enabled());
            if (i == 0)
                h.Advance(1000);   // play goes on behind it
            about.Click(IDOK);
        });
        s.d.SysCommand(IDM_ABOUTBOX);
        EXPECT_TRUE(s.d.Enabled());
        EXPECT_EQ(s.State(), kPlaying);
    }
    // The 1000 ms spent behind the first box are two periods. The other two rounds don't move the
    // clock, so play is at step 2 and not finished yet.
    EXPECT_EQ(s.Step(), 2);

    for (int i = 0; i < 2; i++) {
        s.sim.HandleDialog([&](Harness& h, fw::sim::Dialog help) {
            EXPECT_EQ(help.Id(), IDD_HELPDIAL);
            EXPECT_EQ(help.Caption(), " О программе");
            // In the first round this is the third period, which completes the tree. In the second
            // round play is already over, and the step must stay at 3.
            h.Advance(500);
            help.Press(Key::Escape);
        });
        s.d.Click(IDC_HELPBTN);
    }
    EXPECT_EQ(s.Step(), 3);
    EXPECT_EQ(s.State(), kComplete);
    // Three About boxes and two help dialogs. A message box would be recorded under another kind,
    // so it doesn't enter this count.
    EXPECT_EQ(s.sim.Shown(Kind::Dialog).size(), 5u);
    EXPECT_FALSE(s.d.Ended());

    // The other system commands keep their effect.
    s.d.SysCommand(SC_CLOSE);
    EXPECT_TRUE(s.d.Ended());
    EXPECT_EQ(s.d.Result(), IDCANCEL);
}

TEST(Window, F1ShowsTheHelpFileBesideTheProgram)
{
    // Just the help file is written. The program's own path names a file that isn't there, since
    // only its folder matters for finding sarv.html.
    ScratchDir bin;
    bin.Write("sarv.html", "<html></html>");
    Session s((bin.path() / "sarv").string());
    s.sim.AcceptHelp();
    s.d.Press(Key::F1);
    auto help = s.sim.Shown(Kind::Help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].text, (bin.path() / "sarv.html").string());
}

TEST(Window, F1WithoutAHelpFileSaysSo)
{
    Session s;
    s.d.Press(Key::F1);
    auto boxes = s.sim.Shown(Kind::MessageBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("sarv.html"), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(s.d.Ended());
}

TEST(Window, TickCompletingTheTreeWhileTheChooserIsOpen)
{
    Session s;
    s.Load(kTriangle);
    s.d.Click(IDC_AUTO);
    // The chooser stays open for 1500 ms, three periods, so all three steps happen behind it. When
    // it is then cancelled play is already over, and the result has to be kComplete and not the
    // kHalted that cancelling during play gives.
    s.sim.Respond(Kind::FileDialog, [](Harness& h, const fw::sim::Modal&) {
        h.Advance(1500);
        return Answer::Cancel();
    });
    s.d.Click(IDC_OPEN);
    EXPECT_EQ(s.Step(), 3);
    EXPECT_EQ(s.State(), kComplete);
    EXPECT_TRUE(s.sim.Timers().empty());
}

TEST(Window, DisconnectedGraphEndsWithTheReachablePart)
{
    Session s;
    // Vertices 0, 1 and 2 hang together, while 3 and 4 are joined only to each other. Three steps
    // therefore take in all that can be reached from vertex 0, and the edge 3-4 never comes up.
    s.Load("0 1 5\n1 2 3\n3 4 2\n");
    s.d.Click(IDC_FORWARD);
    s.d.Click(IDC_FORWARD);
    s.d.Click(IDC_FORWARD);
    EXPECT_EQ(s.Step(), 3);
    // At step 3 two vertices are still outside the tree, so ">>" stays available. The next click
    // finds no edge and moves the state to kComplete without adding a step.
    EXPECT_EQ(s.State(), kStepping);
    s.d.Click(IDC_FORWARD);   // no edge leaves the tree
    EXPECT_EQ(s.Step(), 3);
    EXPECT_EQ(s.State(), kComplete);
    for (int i = 0; i < 3; i++)
        s.d.Click(IDC_BACK);
    EXPECT_EQ(s.Step(), 0);
    EXPECT_EQ(s.State(), kStart);

    // Auto-play ends there too.
    s.d.Click(IDC_AUTO);
    // Three periods for the steps and a fourth for the tick that finds no edge and ends play.
    s.sim.Advance(4 * 500);
    EXPECT_EQ(s.Step(), 3);
    EXPECT_EQ(s.State(), kComplete);
    EXPECT_TRUE(s.sim.Timers().empty());
}

// The graph's frame holds the picture in words, for screen readers: set with
// each redraw, and with the error text, and nothing else changes it.
TEST(Window, TheFrameTellsThePictureInWords)
{
    Session s;
    EXPECT_EQ(s.d.Text(IDC_CANVAS), "");
    s.Load(kTriangle);
    EXPECT_EQ(s.d.Text(IDC_CANVAS), "Начало: вершин — 3, рёбер — 3");
    s.d.Click(IDC_FORWARD);
    s.d.Click(IDC_FORWARD);
    // Not before the redraw: the words follow the picture.
    EXPECT_EQ(s.d.Text(IDC_CANVAS), "Начало: вершин — 3, рёбер — 3");
    s.sim.Advance(1);
    // Step 1 is the start vertex 0 alone. Step 2 brings in vertex 2 by the edge of weight 4, so
    // the tree weighs 4 as well.
    EXPECT_EQ(s.d.Text(IDC_CANVAS), "Шаг 2 из 3: вершина 2, ребро 0–2 (вес 4); вес каркаса 4");
    s.OpenCancelled();
    s.sim.Advance(1);
    EXPECT_EQ(s.d.Text(IDC_CANVAS), "Шаг 2 из 3: вершина 2, ребро 0–2 (вес 4); вес каркаса 4");
    s.Open("0 1 12\n");
    // Unlike the words for a step, the error text is set at once, with no tick in between. The
    // second passing afterwards must not bring back the words of the earlier graph.
    EXPECT_EQ(s.d.Text(IDC_CANVAS), "Ошибка ввода!");
    s.sim.Advance(1000);
    EXPECT_EQ(s.d.Text(IDC_CANVAS), "Ошибка ввода!");
}

}  // namespace

// A button that disables itself while it holds the focus hands the focus on to
// the next enabled control in tab order, so the keys keep reaching the window.
TEST(Window, KeysStillAnswerWhenTheFocusedButtonDisablesItself)
{
    struct Case {
        const char* name;
        int button;                            // clicked, so it holds the focus
        std::function<void(Session&)> until;   // what makes it disable itself
        int focusAfter;
    };
    // The controls follow each other as "<<", "Авто", ">>", "Ок". At the last step and after play
    // both "Авто" and ">>" are disabled, so the focus goes on to "Ок"; back at Start "Авто" is
    // enabled and comes right after "<<".
    const Case cases[] = {
        {">> at the last step", IDC_FORWARD,
         [](Session& s) {
             s.d.Click(IDC_FORWARD);
             s.d.Click(IDC_FORWARD);
             s.d.Click(IDC_FORWARD);
         },
         IDC_APPLY},
        {"<< back at Start", IDC_BACK,
         [](Session& s) {
             s.d.Click(IDC_FORWARD);
             s.d.Click(IDC_BACK);
         },
         IDC_AUTO},
        {"Авто when play ends", IDC_AUTO,
         [](Session& s) {
             s.d.Click(IDC_AUTO);
             s.sim.Advance(4 * 500);
         },
         IDC_APPLY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed ASSERT_FALSE returns from this lambda only. The caller goes on, so its later
        // checks may fail too.
        auto reach = [&c](Session& s) {
            s.Load(kTriangle);
            c.until(s);
            ASSERT_FALSE(s.d.Enabled(c.button));
            EXPECT_EQ(s.d.FocusId(), c.focusAfter);
        };
        {
            Session s;
            reach(s);
            s.d.Press(Key::F1);   // no help file beside the program: a message says so
            EXPECT_EQ(s.sim.Shown(Kind::MessageBox).size(), 1u);
            s.d.Press(Key::Escape);
            EXPECT_TRUE(s.d.Ended());
            EXPECT_EQ(s.d.Result(), IDCANCEL);
        }
        {
            // Enter presses the control that took the focus; Tab goes on from it.
            Session s;
            reach(s);
            // Taken before Enter, because the outcome depends on who holds the focus: "Авто"
            // starts play, while "Ок" with the delay untouched must leave the buttons as they
            // were.
            Buttons before = s.State();
            s.d.Press(Key::Enter);
            EXPECT_FALSE(s.d.Ended());
            if (c.focusAfter == IDC_AUTO)
                EXPECT_TRUE(s.State().playing);
            else
                EXPECT_EQ(s.State(), before);
            s.d.Press(Key::ShiftTab);
            EXPECT_NE(s.d.FocusId(), c.focusAfter);
            // A zero id would mean that the focus got lost instead of moving to a neighbour.
            EXPECT_NE(s.d.FocusId(), 0);
        }
    }
}
