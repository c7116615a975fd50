// The practice window end to end under Xvfb, in Russian and in English:
// a whole practice of k10.in by clicks on weight circles and typed digits,
// with a wrong pick of each kind the complete graph allows, the buttons,
// Escape, and the picture of one state against the sim port's kept PNG.
#include "SarvLayout.h"
#include "e2e_session.h"
#include "pixels.h"
#include "png_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace e2e;

namespace {

struct At {
    int x, y;
};

// k10's vertices on the circle of radius 150 around (320, 270).
const At kVertex[10] = {{320, 120}, {232, 149}, {178, 224}, {178, 316}, {232, 391},
                        {320, 419}, {408, 391}, {462, 316}, {462, 224}, {408, 149}};
At Mid(int a, int b)
{
    return {(kVertex[a].x + kVertex[b].x) / 2, (kVertex[a].y + kVertex[b].y) / 2};
}

// The buttons' centres and the feedback line, in client pixels of the template.
const At kHint{141, 34}, kShowMove{243, 34}, kUndo{352, 34};
const CRect kFeedback(11, 499, 631, 571);

const std::uint32_t kRed = PixelOf(kTreeColor), kGrey = PixelOf(kEdgeColor), kBlue = PixelOf(kCutColor),
                    kBlack = PixelOf(kWrongColor), kDiscFill = PixelOf(kDiscColor);

struct Language {
    const char* name;
    std::vector<std::string> env;
    const char* title;
};

class Practice : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        std::vector<std::string> env{"LANGUAGE", "LC_ALL", "LC_MESSAGES"};
        for (const std::string& e : GetParam().env)
            env.push_back(e);
        app =
            std::make_unique<Program>(SARV_PATH, std::vector<std::string>{"--practice", "k10.in"}, SARV_EXAMPLES, env);
        win = screen.WaitWindow(GetParam().title);
        ASSERT_NE(win, 0u) << "the practice window never appeared: " << app->State();
        origin = screen.Where(win);
        ASSERT_TRUE(WaitArea(kVertex[0].x, kVertex[0].y - 10, 1, 1, [](const std::vector<std::uint32_t>& px) {
            return px[0] == kDiscFill;
        })) << "the graph was never drawn";
    }

    void TearDown() override
    {
        if (HasFailure())
            screen.Shot(std::string("practice-failed-") + GetParam().name + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    void ClickAt(At a) { screen.Click(origin.x + a.x, origin.y + a.y); }

    // Polls until the client rectangle's pixels, row by row, pass the test;
    // false at the time limit.
    template <class Test>
    bool WaitArea(int x, int y, int width, int height, Test test)
    {
        return screen.WaitArea(origin.x + x, origin.y + y, width, height, test);
    }
    static auto Has(std::uint32_t rgb)
    {
        return [rgb](const std::vector<std::uint32_t>& px) { return std::find(px.begin(), px.end(), rgb) != px.end(); };
    }
    static auto HasNot(std::uint32_t rgb)
    {
        return [rgb](const std::vector<std::uint32_t>& px) { return std::find(px.begin(), px.end(), rgb) == px.end(); };
    }

    // The rim of vertex v: its leftmost pixels, a row either side of the centre.
    bool WaitRim(int v, std::uint32_t rgb) { return WaitArea(kVertex[v].x - 16, kVertex[v].y - 1, 3, 3, Has(rgb)); }
    // A rim three pixels wide: its third pixel from the left no longer the disc's fill.
    bool WaitWideRim(int v, bool wide)
    {
        return WaitArea(kVertex[v].x - 13, kVertex[v].y, 1, 1,
                        [wide](const std::vector<std::uint32_t>& px) { return (px[0] != kDiscFill) == wide; });
    }
    // The wrong pick's cross around the weight circle of a-b, or its absence.
    bool WaitCross(int a, int b, bool shown)
    {
        const At m = Mid(a, b);
        return shown ? WaitArea(m.x - 12, m.y - 12, 3, 3, Has(kBlack))
                     : WaitArea(m.x - 12, m.y - 12, 3, 3, HasNot(kBlack));
    }

    std::vector<std::uint32_t> Feedback()
    {
        return screen.Pixels(origin.x + kFeedback.left, origin.y + kFeedback.top, kFeedback.Width(),
                             kFeedback.Height());
    }
    // Runs the action and waits for its state, then for the feedback line
    // to say something new.
    template <class Act, class State>
    void Step(const char* what, Act act, State state)
    {
        SCOPED_TRACE(what);
        const std::vector<std::uint32_t> before = Feedback();
        act();
        EXPECT_TRUE(state()) << "no such picture";
        EXPECT_TRUE(WaitArea(kFeedback.left, kFeedback.top, kFeedback.Width(), kFeedback.Height(),
                             [&before](const std::vector<std::uint32_t>& px) { return px != before; }))
            << "the feedback line said nothing new";
    }
    void Pick(int a, int b) { ClickAt(Mid(a, b)); }

    Screen screen;
    std::unique_ptr<Program> app;
    unsigned long win = 0;
    Geometry origin;
};

TEST_P(Practice, AWholeRunWithAWrongPickOfEachKind)
{
    Step(
        "the start, by a click on vertex 0",
        [&] {
            ClickAt({kVertex[0].x, kVertex[0].y});
        },
        [&] { return WaitRim(0, kRed); });
    Step(
        "heavier: 0-1 while 0-9 is lighter", [&] { Pick(0, 1); }, [&] { return WaitCross(0, 1, true); });
    Step(
        "right: 0-9", [&] { Pick(0, 9); }, [&] { return WaitRim(9, kRed) && WaitCross(0, 1, false); });
    Step(
        "right: 9-6", [&] { Pick(9, 6); }, [&] { return WaitRim(6, kRed); });
    Step(
        "cycle, typed: 0 and 6", [&] { screen.Type(win, "06"); }, [&] { return WaitCross(0, 6, true); });
    Step(
        "outside: 7-8", [&] { Pick(7, 8); }, [&] { return WaitCross(7, 8, true); });
    Step(
        "the hint dashes the cut", [&] { ClickAt(kHint); },
        [&] { return WaitArea(kGraphArea.left, kGraphArea.top, kGraphArea.Width(), kGraphArea.Height(), Has(kBlue)); });
    Step(
        "right: 6-8", [&] { Pick(6, 8); }, [&] { return WaitRim(8, kRed); });
    Step(
        "right: 8-5", [&] { Pick(8, 5); }, [&] { return WaitRim(5, kRed); });
    Step(
        "a tie: 5-7 as light as 1-5", [&] { Pick(5, 7); }, [&] { return WaitRim(7, kRed); });
    Step(
        "the first digit typed marks vertex 1", [&] { screen.Type(win, "1"); }, [&] { return WaitWideRim(1, true); });
    Step(
        "Escape forgets it", [&] { screen.Key(win, "Escape"); }, [&] { return WaitWideRim(1, false); });
    Step(
        "right, typed: 5-1", [&] { screen.Type(win, "51"); }, [&] { return WaitRim(1, kRed); });
    Step(
        "a tie: 1-3 as light as 3-8", [&] { Pick(1, 3); }, [&] { return WaitRim(3, kRed); });
    Step(
        "show move: 0-2", [&] { ClickAt(kShowMove); }, [&] { return WaitRim(2, kRed); });
    Step(
        "undo takes 2 back", [&] { ClickAt(kUndo); }, [&] { return WaitRim(2, kGrey); });
    Step(
        "right: 0-2", [&] { Pick(0, 2); }, [&] { return WaitRim(2, kRed); });
    Step(
        "the last: 5-4", [&] { Pick(5, 4); }, [&] { return WaitRim(4, kRed); });
    screen.Shot(std::string("practice-") + GetParam().name + "-done");
    Step(
        "a pick past the end is told so", [&] { Pick(1, 2); }, [&] { return WaitCross(1, 2, false); });

    // Escape with nothing typed closes the window, and with it the program.
    screen.Key(win, "Escape");
    EXPECT_TRUE(screen.WaitWindowGone(GetParam().title));
    EXPECT_EQ(app->WaitExit(), 0);
}

// The state of the sim port's kept picture, on this port: the same pixels.
TEST_P(Practice, ShowsTheKeptPictureOfEveryMark)
{
    ClickAt({kVertex[0].x, kVertex[0].y});
    ASSERT_TRUE(WaitRim(0, kRed));
    Pick(0, 9);
    ASSERT_TRUE(WaitRim(9, kRed));
    Pick(9, 6);
    ASSERT_TRUE(WaitRim(6, kRed));
    ClickAt(kHint);
    Pick(0, 1);
    ASSERT_TRUE(WaitCross(0, 1, true));
    screen.Type(win, "8");
    ASSERT_TRUE(WaitWideRim(8, true));

    const PngPixels want = ReadPng(SARV_PRACTICE_GOLDEN);
    ASSERT_EQ(want.width, kGraphArea.Width());
    ASSERT_EQ(want.height, kGraphArea.Height());
    std::size_t differ = 0;
    const bool same = WaitArea(kGraphArea.left, kGraphArea.top, kGraphArea.Width(), kGraphArea.Height(),
                               [&](const std::vector<std::uint32_t>& px) {
                                   differ = 0;
                                   for (std::size_t i = 0; i < px.size(); i++)
                                       differ += px[i] != want.pixels[i];
                                   return differ == 0;
                               });
    screen.Shot(std::string("practice-") + GetParam().name + "-marks");
    EXPECT_TRUE(same) << differ << " pixels differ from the kept picture";
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, Practice,
                         ::testing::Values(Language{"ru", {"LANG=C.UTF-8"}, "Тренажёр алгоритма Сарва"},
                                           Language{"en", {"LANG=en_US.UTF-8"}, "Sarv algorithm practice"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv)
{
    RunUnderXvfb(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
