// The window backend end to end: the demo program under Xvfb, driven with
// xdotool and read back at known pixels of its window.
#include "e2e_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

using namespace e2e;

namespace {

const char kTitle[] = "Демонстрация окна";
const char kAboutTitle[] = "О демонстрации";

// Control centres in client pixels (dialog units at 6 x 13 per 4 x 8).
struct At { int x, y; };
const At kExit{592, 37}, kToggle{155, 39}, kTimer{215, 39}, kTarget{278, 39}, kDelay{362, 39}, kApply{428, 39},
    kAbout{507, 37}, kOpen{60, 39};
const At kMarker{320, 240};   // the square each tick repaints
const std::uint32_t kTickColours[] = {0xFF0000, 0x008000, 0x0000FF};

int TickNumber(const std::string& line) { return line.empty() ? -1 : std::atoi(line.c_str() + 5); }

class Demo : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = ::testing::TempDir() + "e2e-demo-" + std::to_string(::getpid());
        Shell("mkdir -p '" + m_dir + "'");
        app = std::make_unique<Program>(FW_DEMO_PATH, std::vector<std::string>{}, m_dir);
        ASSERT_NE(app->WaitLine("init"), "");
        win = screen.WaitWindow(kTitle);
        ASSERT_NE(win, 0u) << "the demo window never appeared";
        origin = screen.Where(win);
    }

    void TearDown() override
    {
        if (HasFailure())
            screen.Shot(std::string("failed-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        app.reset();
        Shell("rm -rf '" + m_dir + "'");
    }

    void ClickAt(At a) { screen.Click(origin.x + a.x, origin.y + a.y); }
    std::uint32_t PixelAt(At a) { return screen.Pixel(origin.x + a.x, origin.y + a.y); }
    bool WaitPixelAt(At a, std::uint32_t rgb) { return screen.WaitPixel(origin.x + a.x, origin.y + a.y, rgb); }
    // Starts the timer and waits for its first tick.
    void StartTimer()
    {
        ClickAt(kTimer);
        ASSERT_NE(app->WaitLine("timer on"), "");
        ASSERT_NE(app->WaitLine("tick"), "");
    }
    // Waits for two more ticks, both after this moment, while something else is up.
    void ExpectTicksGoOn(const char* what)
    {
        app->SkipPending();
        int first = TickNumber(app->WaitLine("tick"));
        int second = TickNumber(app->WaitLine("tick"));
        EXPECT_GT(first, 0) << "no tick while " << what << " was up";
        EXPECT_EQ(second, first + 1) << "ticks stopped while " << what << " was up";
    }

    std::string m_dir;
    Screen screen;
    std::unique_ptr<Program> app;
    unsigned long win = 0;
    Geometry origin;
};

TEST_F(Demo, WindowHasTheTemplateSizeAndTheFramePaintedWhite)
{
    EXPECT_EQ(origin.width, 641);
    EXPECT_EQ(origin.height, 496);
    // Inside the sunken frame (11,63)-(631,474) the picture is white; its
    // rim is not, and the dialog around it has the theme's colour.
    // Mapped is not yet painted: wait for the first paint.
    EXPECT_TRUE(WaitPixelAt({12, 64}, 0xFFFFFF)) << HexColour(PixelAt({12, 64}));
    EXPECT_EQ(HexColour(PixelAt({629, 472})), "FFFFFF");
    EXPECT_NE(HexColour(PixelAt({11, 63})), "FFFFFF");
    EXPECT_NE(HexColour(PixelAt({5, 480})), "FFFFFF");
    EXPECT_EQ(PixelAt({5, 480}), PixelAt({635, 300}));
    // The program's icon, both images, on the window for the desktop to show.
    for (const char* size : {"32 x 32", "16 x 16"})
        EXPECT_EQ(Shell("xprop -id " + std::to_string(win) + " _NET_WM_ICON | grep -q 'Icon (" + size + ")'"), 0)
            << "no " << size << " window icon";
    screen.Shot("layout");
}

TEST_F(Demo, ClicksReachEnabledButtonsOnly)
{
    ClickAt(kTarget);
    EXPECT_NE(app->WaitLine("target"), "");
    ClickAt(kToggle);
    EXPECT_EQ(app->WaitLine("toggle"), "toggle 0");
    screen.Shot("target-disabled");
    ClickAt(kTarget);   // disabled: nothing
    ClickAt(kApply);
    EXPECT_NE(app->WaitLine("apply"), "");
    EXPECT_EQ(std::count(app->Lines().begin(), app->Lines().end(), "target"), 1)
        << "a disabled button reported a click";
    ClickAt(kToggle);
    EXPECT_EQ(app->WaitLine("toggle"), "toggle 1");
    ClickAt(kTarget);
    EXPECT_NE(app->WaitLine("target"), "");
}

TEST_F(Demo, TimerDrawsIntoThePictureWhichSurvivesBeingCovered)
{
    StartTimer();
    ClickAt(kTimer);
    ASSERT_NE(app->WaitLine("timer off"), "");
    int last = 0;
    for (const auto& l : app->Lines())
        if (l.compare(0, 5, "tick ") == 0)
            last = TickNumber(l);
    ASSERT_GT(last, 0);
    std::uint32_t colour = kTickColours[last % 3];
    ASSERT_TRUE(WaitPixelAt(kMarker, colour)) << "got " << HexColour(PixelAt(kMarker));

    // The nested dialog opens centred over the marker, then goes away.
    ClickAt(kAbout);
    unsigned long about = screen.WaitWindow(kAboutTitle);
    ASSERT_NE(about, 0u);
    EXPECT_NE(PixelAt(kMarker), colour) << "the nested dialog should cover the marker";
    screen.Shot("about-over-picture");
    screen.Key(about, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone(kAboutTitle));
    EXPECT_NE(app->WaitLine("about closed"), "");
    EXPECT_TRUE(WaitPixelAt(kMarker, colour)) << "the picture was lost: " << HexColour(PixelAt(kMarker));
}

TEST_F(Demo, TimerTicksInsideEveryNestedLoop)
{
    StartTimer();

    ClickAt(kAbout);
    unsigned long about = screen.WaitWindow(kAboutTitle);
    ASSERT_NE(about, 0u);
    ExpectTicksGoOn("the nested dialog");
    ClickAt(kTarget);   // the owner takes no input meanwhile
    screen.Key(about, "Return");
    ASSERT_TRUE(screen.WaitWindowGone(kAboutTitle));
    ClickAt(kApply);
    EXPECT_NE(app->WaitLine("apply"), "");
    EXPECT_EQ(std::count(app->Lines().begin(), app->Lines().end(), "target"), 0)
        << "the owner took a click while the nested dialog was up";

    ClickAt(kOpen);
    unsigned long chooser = screen.WaitWindow("Открытие входного файла");
    ASSERT_NE(chooser, 0u);
    ExpectTicksGoOn("the file chooser");
    screen.Key(chooser, "Escape");
    EXPECT_EQ(app->WaitLine("open"), "open cancel");

    screen.Key(win, "F1");
    unsigned long help = screen.WaitWindow("Справка демонстрации");
    ASSERT_NE(help, 0u);
    ExpectTicksGoOn("the help window");
    screen.Shot("help");
    screen.Key(help, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone("Справка демонстрации"));

    // The validation message of the delay field.
    ClickAt(kDelay);
    screen.Key(win, "ctrl+a");
    screen.Type(win, "x");
    ClickAt(kApply);
    unsigned long box = screen.WaitWindow("fw_demo");
    ASSERT_NE(box, 0u);
    ExpectTicksGoOn("the message box");
    screen.Key(box, "Return");
    EXPECT_EQ(app->WaitLine("delay"), "delay refused");
}

TEST_F(Demo, ValidationMessageSwallowsTheClickAndGivesTheFieldBack)
{
    ClickAt(kDelay);
    screen.Key(win, "ctrl+a");
    screen.Type(win, "abc");
    ClickAt(kTarget);
    unsigned long box = screen.WaitWindow("fw_demo");
    ASSERT_NE(box, 0u) << "no validation message";
    screen.Shot("validation-message");
    screen.Key(box, "Return");
    ASSERT_TRUE(screen.WaitWindowGone("fw_demo"));
    EXPECT_EQ(app->WaitLine("delay"), "delay refused");
    // The field has the focus with its text selected: typing replaces it.
    screen.Type(win, "300");
    ClickAt(kApply);
    EXPECT_EQ(app->WaitLine("delay"), "delay 300");
    EXPECT_NE(app->WaitLine("apply"), "");
    for (const auto& l : app->Lines())
        EXPECT_NE(l, "target") << "the click that raised the message went through";
}

// Tab follows the template order from "Выход": the delay field, then "Вкл";
// leaving the field validates it; Enter presses the push button that has
// the focus rather than the default one.
TEST_F(Demo, TabMovesInTemplateOrderAndEnterPressesTheFocusedButton)
{
    screen.Key(win, "Tab");
    screen.Type(win, "abc");   // the field's text is selected on focus: replaced
    screen.Key(win, "Tab");
    unsigned long box = screen.WaitWindow("fw_demo");
    ASSERT_NE(box, 0u) << "leaving the field by Tab did not validate it";
    screen.Key(box, "Return");
    EXPECT_EQ(app->WaitLine("delay"), "delay refused");
    ASSERT_TRUE(screen.WaitWindowGone("fw_demo"));
    screen.Type(win, "300");
    screen.Key(win, "Tab");
    EXPECT_EQ(app->WaitLine("delay"), "delay 300");
    screen.Key(win, "Return");
    EXPECT_EQ(app->WaitLine("toggle"), "toggle 0");
    screen.Key(win, "shift+Tab shift+Tab Return");   // back over the field to "Выход"
    EXPECT_EQ(app->WaitLine("exit"), "exit 1");
}

struct KeyCase {
    const char* name;
    const char* keys;       // sent to the main window; empty: the close box
    const char* delay;      // typed into the delay field first, or null
    const char* expected;   // the report line
};

class DemoEnds : public Demo, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DemoEnds, ByKeyOrCloseBox)
{
    const KeyCase& c = GetParam();
    if (c.delay) {
        ClickAt(kDelay);
        screen.Key(win, "ctrl+a");
        screen.Type(win, c.delay);
    }
    if (*c.keys)
        screen.Key(win, c.keys);
    else
        screen.Close(win);
    EXPECT_EQ(app->WaitLine("exit"), c.expected);
    EXPECT_EQ(app->WaitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, DemoEnds,
                         ::testing::Values(KeyCase{"Enter", "Return", nullptr, "exit 1"},
                                           KeyCase{"EnterInValidField", "Return", "750", "exit 1"},
                                           KeyCase{"Escape", "Escape", nullptr, "exit 2"},
                                           KeyCase{"EscapeWithInvalidField", "Escape", "-5", "exit 2"},
                                           KeyCase{"CloseBox", "", nullptr, "exit 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Demo, EnterWithAnInvalidFieldShowsTheMessageAndKeepsTheWindow)
{
    ClickAt(kDelay);
    screen.Key(win, "ctrl+a");
    screen.Type(win, "10001");
    screen.Key(win, "Return");
    unsigned long box = screen.WaitWindow("fw_demo");
    ASSERT_NE(box, 0u);
    screen.Key(box, "Return");
    ASSERT_TRUE(screen.WaitWindowGone("fw_demo"));
    EXPECT_TRUE(app->Running());
    EXPECT_FALSE(app->SawLine("exit"));
    screen.Key(win, "Escape");
    EXPECT_EQ(app->WaitLine("exit"), "exit 2");
}

TEST_F(Demo, FileChooserReturnsTypedPathsAndCancel)
{
    const std::string existing = m_dir + "/граф.in";
    std::ofstream(existing) << "0 1 5\n";
    const std::string missing = m_dir + "/нет такого";
    struct Case { std::string typed, expected; } cases[] = {
        {existing, "open ok " + existing},
        {missing, "open ok " + missing},   // no extension added, a missing name accepted
        {"", "open cancel"},
    };
    for (const auto& c : cases) {
        ClickAt(kOpen);
        unsigned long chooser = screen.WaitWindow("Открытие входного файла");
        ASSERT_NE(chooser, 0u);
        if (c.typed.empty()) {
            screen.Key(chooser, "Escape");
        } else {
            screen.Type(chooser, c.typed);
            screen.Shot("chooser-typed");
            screen.Key(chooser, "Return");
        }
        EXPECT_EQ(app->WaitLine("open"), c.expected);
        ASSERT_TRUE(screen.WaitWindowGone("Открытие входного файла"));
    }
}

// The ".in" filter is selected and lists names whatever their case, as the
// window system's dialog does; the first listed file is preselected.
TEST_F(Demo, FileChooserFilterIgnoresCase)
{
    std::ofstream(m_dir + "/GRAPH.IN") << "0 1 5\n";
    std::ofstream(m_dir + "/notes.txt") << "x\n";
    ClickAt(kOpen);
    unsigned long chooser = screen.WaitWindow("Открытие входного файла");
    ASSERT_NE(chooser, 0u);
    screen.Shot("chooser-filter");
    // The folder is listed asynchronously: Return again until it answers.
    std::string line;
    for (int i = 0; i < 5 && line.empty(); ++i) {
        screen.Key(chooser, "Return");
        line = app->WaitLine("open", Ms(2000));
    }
    EXPECT_EQ(line, "open ok " + m_dir + "/GRAPH.IN");
}

TEST_F(Demo, SystemMenuFromRightClickAndAltSpace)
{
    // Right click on the dialog's own background (inside the white frame).
    screen.Click(origin.x + 300, origin.y + 400, 3);
    Shell("xdotool key Down Down Return");   // "Close", separator, the appended item
    EXPECT_EQ(app->WaitLine("syscmd"), "syscmd 16");
    unsigned long about = screen.WaitWindow(kAboutTitle);
    ASSERT_NE(about, 0u);
    screen.Shot("about");
    screen.Key(about, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone(kAboutTitle));

    screen.Key(win, "alt+space");
    Shell("xdotool key Down Return");   // "Close"
    EXPECT_EQ(app->WaitLine("syscmd"), "syscmd " + std::to_string(0xF060));
    EXPECT_EQ(app->WaitLine("exit"), "exit 2");
}

// A digit typed while a button has the focus reaches the program's
// OnKeyDown and OnChar; a click on the frame or on a static text reaches
// OnLButtonDown at its client pixel.
TEST_F(Demo, KeysAndClicksNoControlTakesReachTheProgram)
{
    ClickAt(kTarget);
    ASSERT_EQ(app->WaitLine("target"), "target");
    screen.Key(win, "7");
    EXPECT_EQ(app->WaitLine("keydown"), "keydown 55");
    EXPECT_EQ(app->WaitLine("char"), "char 55");
    ClickAt({300, 200});
    EXPECT_EQ(app->WaitLine("lbutton"), "lbutton 1 300 200");
    ClickAt({450, 484});   // "Демо движка окон, 2026"
    EXPECT_EQ(app->WaitLine("lbutton"), "lbutton 1 450 484");
}

// Without a display, or with one that cannot be connected to, the program
// says which in one line and ends at once.
TEST(NoDisplay, OneLineAndFailure)
{
    const struct {
        const char* display;
        const char* words;
    } cases[] = {{"DISPLAY", "нет дисплея"}, {"DISPLAY=:4095", "не удалось подключиться к дисплею :4095"}};
    for (const auto& [display, words] : cases) {
        Program app(FW_DEMO_PATH, {}, "", {display, "WAYLAND_DISPLAY"}, true);
        EXPECT_NE(app.WaitExit(), 0) << display;
        ASSERT_EQ(app.Lines().size(), 1u) << display;
        EXPECT_NE(app.Lines()[0].find(words), std::string::npos) << app.Lines()[0];
        EXPECT_NE(app.Lines()[0].find("sarv-cli"), std::string::npos) << app.Lines()[0];
        EXPECT_FALSE(app.SawLine("init")) << "the program started without a display";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    RunUnderXvfb(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
