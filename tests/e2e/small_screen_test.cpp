// The program on a 1024 x 768 screen without a window manager, as on a
// classroom thin client: its windows must open whole on that screen.
#include "e2e_session.h"

#include <gtest/gtest.h>

#include <string>

using namespace e2e;

namespace {

const char kTitle[] = "Визуализатор алгоритма Сарва";
const char kChooser[] = "Открытие входного файла";
const int kScreenWidth = 1024, kScreenHeight = 768;

void ExpectOnScreen(const Geometry& g, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_GT(g.width, 0);
    EXPECT_GT(g.height, 0);
    EXPECT_GE(g.x, 0);
    EXPECT_GE(g.y, 0);
    EXPECT_LE(g.x + g.width, kScreenWidth);
    EXPECT_LE(g.y + g.height, kScreenHeight);
}

TEST(SmallScreen, TheFileChooserOpensWholeOnTheScreen)
{
    Program app(SARV_PATH, {}, SARV_EXAMPLES);
    Screen screen;
    unsigned long win = screen.WaitWindow(kTitle);
    ASSERT_NE(win, 0u);
    Geometry main = screen.Where(win);
    ExpectOnScreen(main, "the main window");
    screen.Click(main.x + 60, main.y + 39);  // "Открыть"
    unsigned long chooser = screen.WaitWindow(kChooser);
    ASSERT_NE(chooser, 0u);
    Geometry g = screen.Where(chooser);
    ExpectOnScreen(g, "the file chooser");
    if (::testing::Test::HasFailure())
        screen.Shot("small-screen-chooser");
    screen.Key(chooser, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone(kChooser));
    screen.Key(win, "Escape");
    EXPECT_EQ(app.WaitExit(), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    RunUnderXvfb(argc, argv, "1024x768x24");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
