// The program end to end under Xvfb: its window, loading through the file
// chooser, stepping, the input-error text, auto-play behind a nested dialog,
// help, and the ways it ends.
#include "SarvLayout.h"
#include "e2e_session.h"
#include "pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

using namespace e2e;

namespace {

bool IsDark(std::uint32_t p)
{
    return (p >> 16) < 0x40 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
}

const char kTitle[] = "Визуализатор алгоритма Сарва";
const char kChooser[] = "Открытие входного файла";

struct At { int x, y; };
// Control centres in client pixels.
const At kExit{592, 37}, kBack{155, 39}, kAuto{215, 39}, kForward{278, 39}, kDelay{362, 39}, kApply{428, 39},
    kHelp{507, 37}, kOpen{60, 39};
// The triangle's vertices 0, 1, 2 on the circle of radius 150 around (320, 270).
const At kV0{320, 120}, kV1{191, 345}, kV2{449, 344};
const std::uint32_t kGreyRim = PixelOf(kEdgeColor), kRedRim = PixelOf(kTreeColor), kDiscFill = PixelOf(kDiscColor),
                    kWhite = PixelOf(kGraphBackColor);

class Sarv : public ::testing::Test {
protected:
    // The program's environment beyond the test's own, and its arguments.
    virtual std::vector<std::string> Env() { return {}; }
    virtual std::vector<std::string> Args() { return {}; }
    // Whether the program's stderr joins the lines read from it.
    virtual bool WithStderr() { return false; }
    // The main window's title and the file chooser's: the language's.
    virtual const char* Title() { return kTitle; }
    virtual const char* Chooser() { return kChooser; }

    void SetUp() override
    {
        // Russian whatever the user running the tests speaks, unless the test says otherwise.
        std::vector<std::string> env{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=C.UTF-8"};
        for (const std::string& e : Env())
            env.push_back(e);
        app = std::make_unique<Program>(SARV_PATH, Args(), SARV_EXAMPLES, env, WithStderr());
        win = screen.WaitWindow(Title());
        ASSERT_NE(win, 0u) << "the main window never appeared: " << app->State();
        origin = screen.Where(win);
        ASSERT_TRUE(WaitPixelAt({kGraphArea.left, kGraphArea.top}, kWhite)) << "the graph area was never painted";
    }

    void TearDown() override
    {
        if (HasFailure())
            screen.Shot(std::string("sarv-failed-") +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    void ClickAt(At a, int button = 1) { screen.Click(origin.x + a.x, origin.y + a.y, button); }
    std::uint32_t PixelAt(At a) { return screen.Pixel(origin.x + a.x, origin.y + a.y); }
    bool WaitPixelAt(At a, std::uint32_t rgb) { return screen.WaitPixel(origin.x + a.x, origin.y + a.y, rgb); }

    // Polls until the pixels of the client rectangle (x, y, width, height),
    // row by row, pass the test; false at the time limit.
    template <class Test>
    bool WaitArea(int x, int y, int width, int height, Test test)
    {
        return screen.WaitArea(origin.x + x, origin.y + y, width, height, test);
    }

    // The rim of the disc centred at c: its leftmost pixels, a row either
    // side of the centre, have the colour within the time limit.
    bool WaitRim(At c, std::uint32_t rgb)
    {
        return WaitArea(c.x - 16, c.y - 1, 3, 3, [rgb](const std::vector<std::uint32_t>& px) {
            return std::find(px.begin(), px.end(), rgb) != px.end();
        });
    }

    // "Ошибка ввода!": black text at the top of the message rectangle, within the time limit.
    bool WaitInputErrorText()
    {
        const CRect& m = kMessageRect;
        return WaitArea(m.left, m.top, m.Width(), 20, [](const std::vector<std::uint32_t>& px) {
            return std::any_of(px.begin(), px.end(), IsDark);
        });
    }

    // Through the chooser of this title, by default the language's.
    void Open(const std::string& file, const char* title = nullptr)
    {
        if (!title)
            title = Chooser();
        ClickAt(kOpen);
        unsigned long chooser = screen.WaitWindow(title);
        ASSERT_NE(chooser, 0u);
        screen.Type(chooser, std::string(SARV_EXAMPLES) + "/" + file);
        screen.Key(chooser, "Return");
        ASSERT_TRUE(screen.WaitWindowGone(title));
    }

    // The graph area's pixels, row by row.
    std::vector<std::uint32_t> GraphArea()
    {
        return screen.Pixels(origin.x + kGraphArea.left, origin.y + kGraphArea.top, kGraphArea.Width(),
                             kGraphArea.Height());
    }

    // The triangle loaded and stepped to its end: the graph area then.
    std::vector<std::uint32_t> TriangleComplete(const char* chooser = nullptr)
    {
        Open("triangle.in", chooser);
        EXPECT_TRUE(WaitRim(kV0, kGreyRim));
        for (const At& v : {kV0, kV2, kV1}) {
            ClickAt(kForward);
            EXPECT_TRUE(WaitRim(v, kRedRim));
        }
        return GraphArea();
    }

    Screen screen;
    std::unique_ptr<Program> app;
    unsigned long win = 0;
    Geometry origin;
};

TEST_F(Sarv, OpensWithTheTemplateSizeAndAWhiteGraphArea)
{
    EXPECT_EQ(origin.width, kClientSize.cx);
    EXPECT_EQ(origin.height, kClientSize.cy);
    EXPECT_EQ(HexColour(PixelAt({kGraphArea.right - 1, kGraphArea.bottom - 1})), HexColour(kWhite));
    EXPECT_NE(HexColour(PixelAt({kGraphArea.left - 1, kGraphArea.top - 1})), HexColour(kWhite))
        << "the frame's sunken border";
    // Step buttons are disabled: ">>" draws nothing.
    ClickAt(kForward);
    ClickAt(kAuto);
    EXPECT_EQ(HexColour(PixelAt(kV0)), HexColour(kWhite));
    // Without an argument the whole graph area stays empty.
    const CRect& a = kGraphArea;
    std::vector<std::uint32_t> area = screen.Pixels(origin.x + a.left, origin.y + a.top, a.Width(), a.Height());
    ASSERT_EQ(area.size(), static_cast<std::size_t>(a.Width() * a.Height()));
    EXPECT_EQ(std::count(area.begin(), area.end(), kWhite), static_cast<std::ptrdiff_t>(area.size()));
    screen.Shot("sarv-start");
}

TEST_F(Sarv, LoadsStepsForwardAndBack)
{
    Open("triangle.in");
    // Drawn once loaded: grey discs with grey rims, none in the tree.
    ASSERT_TRUE(WaitPixelAt({kV0.x, kV0.y - 11}, kDiscFill));
    EXPECT_TRUE(WaitRim(kV0, kGreyRim));
    EXPECT_TRUE(WaitRim(kV1, kGreyRim));
    EXPECT_TRUE(WaitRim(kV2, kGreyRim));

    ClickAt(kForward);   // the start vertex joins
    EXPECT_TRUE(WaitRim(kV0, kRedRim));
    ClickAt(kForward);   // 2, by the edge of weight 4
    EXPECT_TRUE(WaitRim(kV2, kRedRim));
    ClickAt(kForward);   // 1 completes the tree
    EXPECT_TRUE(WaitRim(kV1, kRedRim));
    screen.Shot("sarv-triangle-complete");

    ClickAt(kBack);
    EXPECT_TRUE(WaitRim(kV1, kGreyRim));
    EXPECT_TRUE(WaitRim(kV0, kRedRim)) << "the start vertex left the tree too";
    ClickAt(kBack);
    EXPECT_TRUE(WaitRim(kV2, kGreyRim));
    ClickAt(kBack);   // back to the start: nothing in the tree
    EXPECT_TRUE(WaitRim(kV0, kGreyRim));
    EXPECT_EQ(PixelAt({kV1.x - 15, kV1.y}), kGreyRim);
}

TEST_F(Sarv, CancelledChooserKeepsTheGraph)
{
    Open("triangle.in");
    ClickAt(kForward);
    ASSERT_TRUE(WaitRim(kV0, kRedRim));
    ClickAt(kOpen);
    unsigned long chooser = screen.WaitWindow(kChooser);
    ASSERT_NE(chooser, 0u);
    screen.Key(chooser, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone(kChooser));
    // Still the same tree, and ">>" goes on from it.
    EXPECT_TRUE(WaitRim(kV0, kRedRim));
    EXPECT_TRUE(WaitRim(kV2, kGreyRim));
    ClickAt(kForward);
    EXPECT_TRUE(WaitRim(kV2, kRedRim));
}

TEST_F(Sarv, BadFileShowsTheInputErrorText)
{
    Open("bad.in");
    EXPECT_TRUE(WaitInputErrorText()) << "no input-error text";
    screen.Shot("sarv-input-error");
}

TEST_F(Sarv, AutoPlayGoesOnBehindTheAboutBox)
{
    Open("k10.in");
    // Vertex 4 joins last, at the tenth tick; it stands below where the About box opens.
    const At last{232, 391};
    ASSERT_TRUE(WaitRim(last, kGreyRim));
    ClickAt(kDelay);
    screen.Key(win, "ctrl+a");
    screen.Type(win, "300");
    ClickAt(kApply);
    ClickAt(kAuto);
    // The system menu from the graph area: "Close", separator, "&About Sarv...".
    ClickAt({500, 200}, 3);
    Shell("xdotool key Down Down Return");
    unsigned long about = screen.WaitWindow("About Sarv");
    ASSERT_NE(about, 0u);
    ASSERT_TRUE(WaitRim(last, kGreyRim)) << "the tree was complete before the About box opened";
    EXPECT_TRUE(WaitRim(last, kRedRim)) << "auto-play stopped behind the About box";
    EXPECT_FALSE(screen.FindWindowsNow("About Sarv").empty()) << "the About box went away meanwhile";
    screen.Shot("sarv-about-during-play");
    screen.Key(about, "Return");
    ASSERT_TRUE(screen.WaitWindowGone("About Sarv"));
}

TEST_F(Sarv, HelpOpensAndCloses)
{
    screen.Key(win, "F1");
    unsigned long help = screen.WaitWindow("Справка Sarv");
    ASSERT_NE(help, 0u) << "F1 opened no help window";
    screen.Shot("sarv-f1-help");
    screen.Key(help, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone("Справка Sarv"));
    // Again, closed by its button, which has the focus.
    screen.Key(win, "F1");
    help = screen.WaitWindow("Справка Sarv");
    ASSERT_NE(help, 0u);
    screen.Key(help, "Return");
    ASSERT_TRUE(screen.WaitWindowGone("Справка Sarv"));

    ClickAt(kHelp);
    unsigned long dialog = screen.WaitWindow(" О программе");
    ASSERT_NE(dialog, 0u) << "\"Помощь\" opened no help dialog";
    screen.Shot("sarv-help-dialog");
    // Its long text breaks into lines within its rectangle: bands of rows
    // with dark pixels, left of the second text.
    {
        Geometry d = screen.Where(dialog);
        const int left = 20, top = 14, width = 100, height = 66;
        std::vector<std::uint32_t> px = screen.Pixels(d.x + left, d.y + top, width, height);
        ASSERT_EQ(px.size(), static_cast<std::size_t>(width * height));
        int bands = 0;
        bool inBand = false;
        for (int row = 0; row < height; ++row) {
            bool dark = false;
            for (int col = 0; col < width && !dark; ++col) {
                std::uint32_t p = px[static_cast<std::size_t>(row * width + col)];
                dark = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 100;
            }
            bands += dark && !inBand;
            inBand = dark;
        }
        EXPECT_GE(bands, 3) << "the about text is not broken into lines";
    }
    screen.Key(dialog, "Return");
    ASSERT_TRUE(screen.WaitWindowGone(" О программе"));
    EXPECT_TRUE(app->Running());
}

struct EndCase {
    const char* name;
    const char* keys;   // empty: the close box; "click": "Выход"
};

class SarvEnds : public Sarv, public ::testing::WithParamInterface<EndCase> {};

TEST_P(SarvEnds, AndExitsWithZero)
{
    const EndCase& c = GetParam();
    if (std::string(c.keys) == "click")
        ClickAt(kExit);
    else if (*c.keys)
        screen.Key(win, c.keys);
    else
        screen.Close(win);
    EXPECT_EQ(app->WaitExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SarvEnds,
                         ::testing::Values(EndCase{"Exit", "click"}, EndCase{"Enter", "Return"},
                                           EndCase{"Escape", "Escape"}, EndCase{"CloseBox", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys reach the window after the button holding the focus disabled itself.
struct Press {
    At button;
    At rim;    // the disc whose rim shows the press taken: red, or grey
    bool red;
};

struct DeadFocusCase {
    const char* name;
    std::vector<Press> presses;   // after loading the triangle; the last button disables itself
};

void PrintTo(const DeadFocusCase& c, std::ostream* os)
{
    *os << c.name;
}

class SarvDeadFocus : public Sarv, public ::testing::WithParamInterface<DeadFocusCase> {
protected:
    // The button centred at c shows as disabled: no dark pixel of its label.
    bool WaitDisabled(At c)
    {
        return WaitArea(c.x - 20, c.y - 7, 40, 14, [](const std::vector<std::uint32_t>& px) {
            return std::none_of(px.begin(), px.end(), IsDark);
        });
    }
};

TEST_P(SarvDeadFocus, KeysStillReachTheWindow)
{
    const DeadFocusCase& c = GetParam();
    Open("triangle.in");
    ASSERT_TRUE(WaitRim(kV0, kGreyRim));
    for (const Press& p : c.presses) {
        ClickAt(p.button);
        ASSERT_TRUE(WaitRim(p.rim, p.red ? kRedRim : kGreyRim));
    }
    ASSERT_TRUE(WaitDisabled(c.presses.back().button)) << "the last button pressed stayed enabled";
    // F1 opens the help, Escape closes it, and Escape then ends the program.
    screen.Key(win, "F1");
    unsigned long help = screen.WaitWindow("Справка Sarv");
    ASSERT_NE(help, 0u) << "F1 did not reach the window";
    screen.Key(help, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone("Справка Sarv"));
    screen.Key(win, "Escape");
    EXPECT_EQ(app->WaitExit(), 0) << "Escape did not reach the window";
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SarvDeadFocus,
    ::testing::Values(
        DeadFocusCase{"ForwardAtTheLastStep", {{kForward, kV0, true}, {kForward, kV2, true}, {kForward, kV1, true}}},
        DeadFocusCase{"BackAtStart", {{kForward, kV0, true}, {kBack, kV0, false}}},
        // play ends at the tick after the last vertex
        DeadFocusCase{"AutoWhenPlayEnds", {{kAuto, kV1, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder of its own whose name has a space and Cyrillic letters, removed
// with what it holds.
class GraphFolder {
public:
    GraphFolder()
    {
        char pattern[] = "/tmp/sarv-graphs-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp");
        m_top = pattern;
        m_dir = m_top / "Графы Сарва";
        std::filesystem::create_directory(m_dir);
    }
    ~GraphFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_top, ec);
    }
    // A copy of a sample (or a file of this text) under the name; its path.
    std::string Copy(const char* sample, const std::string& name) const
    {
        std::filesystem::copy_file(std::filesystem::path(SARV_EXAMPLES) / sample, m_dir / name);
        return (m_dir / name).string();
    }
    std::string Missing(const std::string& name) const { return (m_dir / name).string(); }

private:
    std::filesystem::path m_top, m_dir;
};

// The program started with a file named on the command line.
struct StartCase {
    const char* name;
    const char* sample;                  // copied in as "граф 1.in"; nullptr: no such file
    std::vector<std::string> before;     // arguments before the file
    bool loads;
};

class SarvStarted : public Sarv, public ::testing::WithParamInterface<StartCase> {
protected:
    std::vector<std::string> Args() override
    {
        const StartCase& c = GetParam();
        std::vector<std::string> args = c.before;
        args.push_back(c.sample ? folder.Copy(c.sample, "граф 1.in") : folder.Missing("граф 1.in"));
        return args;
    }

    GraphFolder folder;
};

TEST_P(SarvStarted, DrawsTheFileAtStartOrSaysItCannot)
{
    const StartCase& c = GetParam();
    if (c.loads) {
        // Every rim grey, and ">>" goes on from there.
        EXPECT_TRUE(WaitRim(kV0, kGreyRim));
        EXPECT_TRUE(WaitRim(kV1, kGreyRim));
        EXPECT_TRUE(WaitRim(kV2, kGreyRim));
        screen.Shot(std::string("sarv-started-") + c.name);
        ClickAt(kForward);
        EXPECT_TRUE(WaitRim(kV0, kRedRim)) << "\">>\" did not go on from the started graph";
    } else {
        EXPECT_TRUE(WaitInputErrorText()) << "no input-error text";
        EXPECT_EQ(HexColour(PixelAt(kV0)), HexColour(kWhite));
        screen.Shot(std::string("sarv-started-") + c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, SarvStarted,
    ::testing::Values(StartCase{"Graph", "triangle.in", {}, true},
                      // GTK takes "--name" with its value: neither names a file.
                      StartCase{"AfterAToolkitOption", "triangle.in", {"--name", "sarv-e2e"}, true},
                      StartCase{"Broken", "bad.in", {}, false}, StartCase{"Missing", nullptr, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file dragged from the desktop and dropped on the window, by XDND as a
// file manager does it.
TEST_F(Sarv, ADroppedFileLoads)
{
    GraphFolder folder;
    const std::string file = folder.Copy("triangle.in", "граф 1.in");
    std::string why;
    ASSERT_TRUE(screen.DropFiles({file}, origin.x + 500, origin.y + 400, &why)) << why;
    EXPECT_TRUE(WaitRim(kV0, kGreyRim));
    EXPECT_TRUE(WaitRim(kV1, kGreyRim));
    EXPECT_TRUE(WaitRim(kV2, kGreyRim));
    screen.Shot("sarv-dropped");
    ClickAt(kForward);
    EXPECT_TRUE(WaitRim(kV0, kRedRim));
}

// A file URI as the list keeps it (a space is %20).
std::string FileUri(const std::filesystem::path& p)
{
    std::string uri = "file://" + p.string();
    for (std::size_t at; (at = uri.find(' ')) != std::string::npos;)
        uri.replace(at, 1, "%20");
    return uri;
}

// The program's own output and its stderr, read.
class SarvOutput : public Sarv {
protected:
    bool WithStderr() override { return true; }
};

// The help viewer's module is loaded with its own wx modules: quitting after
// it was shown leaves wx no module to complain about, and nothing else.
TEST_F(SarvOutput, QuittingAfterHelpPrintsNothing)
{
    screen.Key(win, "F1");
    unsigned long help = screen.WaitWindow("Справка Sarv");
    ASSERT_NE(help, 0u) << "F1 opened no help window";
    screen.Key(help, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone("Справка Sarv"));
    screen.Key(win, "Escape");
    ASSERT_EQ(app->WaitExit(), 0);
    std::string printed;
    for (const std::string& line : app->Lines())
        printed += line + "\n";
    EXPECT_EQ(printed, "");
}

// Copied alone into a folder of its own, without the help viewer module beside
// it and none installed: F1 says the viewer cannot be loaded, and the program
// goes on.
TEST(SarvAlone, HelpWithoutItsViewerSaysSoAndGoesOn)
{
    char pattern[] = "/tmp/sarv-alone-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    struct Remove {
        std::filesystem::path dir;
        ~Remove()
        {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } folder{pattern};
    const std::filesystem::path built(SARV_PATH);
    std::filesystem::copy_file(built, folder.dir / "sarv");
    std::filesystem::copy_file(built.parent_path() / "sarv.html", folder.dir / "sarv.html");

    Screen screen;
    Program app((folder.dir / "sarv").string(), {}, SARV_EXAMPLES);
    unsigned long win = screen.WaitWindow(kTitle);
    ASSERT_NE(win, 0u) << "the main window never appeared: " << app.State();
    screen.Key(win, "F1");
    unsigned long box = screen.WaitWindow("Справка");
    ASSERT_NE(box, 0u) << "F1 showed nothing";
    EXPECT_TRUE(screen.FindWindowsNow("Справка Sarv").empty()) << "a help page without its viewer";
    screen.Shot("sarv-help-without-viewer");
    screen.Key(box, "Return");
    ASSERT_TRUE(screen.WaitWindowGone("Справка"));
    EXPECT_TRUE(app.Running());
}

// A home of its own holding the desktop's list of recently used files: entries
// of the last minutes and of months and years ago (GTK's own default would
// drop those older than 30 days), for files that exist.
class SarvRecent : public Sarv {
protected:
    std::vector<std::string> Env() override
    {
        char pattern[] = "/tmp/sarv-home-XXXXXX";
        home = mkdtemp(pattern);
        std::filesystem::create_directories(home / ".local/share");
        const auto now = std::chrono::system_clock::now();
        std::ofstream xbel(home / ".local/share/recently-used.xbel");
        xbel << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
                "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
        for (const Entry& e : kEntries) {
            std::filesystem::path file = home / e.name;
            std::ofstream(file) << "text\n";
            auto when = std::chrono::system_clock::to_time_t(now - e.age);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&when));
            xbel << "  <bookmark href=\"" << FileUri(file) << "\" added=\"" << stamp << "\" modified=\""
                 << stamp << "\" visited=\"" << stamp << "\">\n"
                 << "    <info><metadata owner=\"http://freedesktop.org\"><mime:mime-type type=\"text/plain\"/>"
                    "<bookmark:applications><bookmark:application name=\"editor\" exec=\"&apos;editor %u&apos;\""
                    " modified=\""
                 << stamp << "\" count=\"1\"/></bookmark:applications></metadata></info>\n  </bookmark>\n";
        }
        xbel << "</xbel>\n";
        return {"HOME=" + home.string(), "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"};
    }

    void TearDown() override
    {
        Sarv::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }

    struct Entry {
        const char* name;
        std::chrono::hours age;
    };
    static constexpr Entry kEntries[] = {
        {"notes.txt", std::chrono::hours(0)},
        {"graph one.in", std::chrono::hours(24 * 60)},
        {"report.txt", std::chrono::hours(24 * 400)},
    };
    std::filesystem::path home;
};

std::string ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The list's bookmarks, each whole: its URI, times, type and applications.
// The blanks between tags and before a tag's end are left out, since GTK lays
// the file out anew whenever its main loop ends.
std::vector<std::string> Bookmarks(const std::string& list)
{
    std::string flat;
    for (std::size_t at = 0; at < list.size();) {
        if (!std::isspace(static_cast<unsigned char>(list[at]))) {
            flat += list[at++];
            continue;
        }
        while (at < list.size() && std::isspace(static_cast<unsigned char>(list[at])))
            ++at;
        if (!flat.empty() && flat.back() != '>' && at < list.size() && list[at] != '<' && list[at] != '>')
            flat += ' ';
    }
    std::vector<std::string> bookmarks;
    const std::string end = "</bookmark>";
    for (std::size_t at = 0; (at = flat.find("<bookmark ", at)) != std::string::npos;) {
        std::size_t stop = flat.find(end, at);
        bookmarks.push_back(flat.substr(at, stop == std::string::npos ? stop : stop + end.size() - at));
        at = stop;
    }
    return bookmarks;
}

// The chooser shown and cancelled: nothing was opened, so every entry stays as
// it was, and none is added.
TEST_F(SarvRecent, ACancelledChooserLeavesEveryEntryAsItWas)
{
    const std::vector<std::string> before = Bookmarks(ReadAll(home / ".local/share/recently-used.xbel"));
    ASSERT_EQ(before.size(), std::size(kEntries));
    ClickAt(kOpen);
    unsigned long chooser = screen.WaitWindow(kChooser);
    ASSERT_NE(chooser, 0u);
    screen.Key(chooser, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone(kChooser));
    screen.Key(win, "Escape");
    ASSERT_EQ(app->WaitExit(), 0);
    EXPECT_EQ(Bookmarks(ReadAll(home / ".local/share/recently-used.xbel")), before);
}

// The opened file joins the list; every entry that was there stays as it was.
TEST_F(SarvRecent, OpeningAFileKeepsEveryEntry)
{
    const std::vector<std::string> before = Bookmarks(ReadAll(home / ".local/share/recently-used.xbel"));
    ASSERT_EQ(before.size(), std::size(kEntries));
    Open("triangle.in");
    ASSERT_TRUE(WaitRim(kV0, kGreyRim));
    screen.Key(win, "Escape");
    ASSERT_EQ(app->WaitExit(), 0);
    const std::string list = ReadAll(home / ".local/share/recently-used.xbel");
    const std::vector<std::string> after = Bookmarks(list);
    for (const std::string& entry : before)
        EXPECT_NE(std::find(after.begin(), after.end(), entry), after.end()) << entry << "\nis gone or changed in:\n"
                                                                             << list;
    const std::string opened = "<bookmark href=\"" + FileUri(std::string(SARV_EXAMPLES) + "/triangle.in") + "\"";
    EXPECT_EQ(after.size(), before.size() + 1) << list;
    EXPECT_TRUE(std::any_of(after.begin(), after.end(),
                            [&](const std::string& entry) { return entry.rfind(opened, 0) == 0; }))
        << "the opened file is not in the list:\n" << list;
}

// The window of a user whose language is English: its titles, the chooser's,
// the help's and the error text in English, and the graph area the Russian
// window's, pixel for pixel.
class SarvEnglish : public Sarv {
protected:
    std::vector<std::string> Env() override { return {"LANG=en_US.UTF-8"}; }
    const char* Title() override { return "Sarv algorithm visualizer"; }
    const char* Chooser() override { return "Open input file"; }
};

TEST_F(SarvEnglish, SpeaksEnglishAndDrawsTheRussianPictures)
{
    EXPECT_EQ(origin.width, kClientSize.cx);
    EXPECT_EQ(origin.height, kClientSize.cy);
    screen.Shot("sarv-en-start");
    const std::vector<std::uint32_t> english = TriangleComplete();
    screen.Shot("sarv-en-triangle-complete");

    // F1: the English page; "Help": the English dialog.
    screen.Key(win, "F1");
    unsigned long help = screen.WaitWindow("Sarv Help");
    ASSERT_NE(help, 0u) << "F1 opened no English help page";
    screen.Shot("sarv-en-f1-help");
    screen.Key(help, "Escape");
    ASSERT_TRUE(screen.WaitWindowGone("Sarv Help"));
    ClickAt(kHelp);
    unsigned long dialog = screen.WaitWindow(" About the program");
    ASSERT_NE(dialog, 0u) << "\"Help\" opened no English dialog";
    screen.Shot("sarv-en-help-dialog");
    screen.Key(dialog, "Return");
    ASSERT_TRUE(screen.WaitWindowGone(" About the program"));

    Open("bad.in");
    EXPECT_TRUE(WaitInputErrorText()) << "no input-error text";
    screen.Shot("sarv-en-input-error");
    screen.Key(win, "Escape");
    ASSERT_EQ(app->WaitExit(), 0);

    // The same in Russian.
    app = std::make_unique<Program>(SARV_PATH, std::vector<std::string>{}, SARV_EXAMPLES,
                                    std::vector<std::string>{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=ru_RU.UTF-8"});
    win = screen.WaitWindow(kTitle);
    ASSERT_NE(win, 0u) << "the Russian window never appeared: " << app->State();
    origin = screen.Where(win);
    ASSERT_TRUE(WaitPixelAt({kGraphArea.left, kGraphArea.top}, kWhite));
    const std::vector<std::uint32_t> russian = TriangleComplete(kChooser);
    ASSERT_EQ(english.size(), russian.size());
    EXPECT_TRUE(english == russian) << "the graph areas differ";
}

// Without a display, or with one that refuses the connection: the one line
// in the language the window would have spoken.
TEST(SarvNoDisplay, SaysSoInTheLanguage)
{
    const struct {
        const char* lang;
        const char* display;   // "DISPLAY": unset
        std::vector<std::string> args;
        const char* words;
    } cases[] = {
        {"LANG=C.UTF-8", "DISPLAY", {}, "sarv: нет дисплея, окно открыть негде"},
        {"LANG=en_US.UTF-8", "DISPLAY", {}, "sarv: no display to open a window on"},
        {"LANG=C.UTF-8", "DISPLAY", {"--lang", "en"}, "sarv: no display to open a window on"},
        {"LANG=C.UTF-8", "DISPLAY=:4095", {}, "sarv: не удалось подключиться к дисплею :4095, окно открыть негде"},
        {"LANG=en_US.UTF-8", "DISPLAY=:4095", {}, "sarv: could not connect to the display :4095 to open a window on"},
        // GTK's option names the display the toolkit opens.
        {"LANG=en_US.UTF-8", "DISPLAY", {"--display", ":4094"}, "sarv: could not connect to the display :4094"},
    };
    for (const auto& c : cases) {
        Program app(SARV_PATH, c.args, "",
                    {c.display, "WAYLAND_DISPLAY", "LANGUAGE", "LC_ALL", "LC_MESSAGES", c.lang}, true);
        EXPECT_EQ(app.WaitExit(), 1) << c.lang << " " << c.display;
        ASSERT_EQ(app.Lines().size(), 1u) << c.lang << " " << c.display;
        EXPECT_EQ(app.Lines()[0].rfind(c.words, 0), 0u) << app.Lines()[0];
        EXPECT_NE(app.Lines()[0].find("sarv-cli"), std::string::npos) << app.Lines()[0];
    }
}

// The environment changes only while the program is its only thread: getenv
// on another thread (the font configuration loading) is not safe against
// setenv, which crashed a start now and then. Started and closed under a
// guard that reports every change made while a second thread runs: in the C
// locale (the program sets LANGUAGE to its first language), and in a language
// that is not the user's first, with a start-up id that GTK takes out.
TEST(SarvStart, ChangesItsEnvironmentBeforeASecondThreadRuns)
{
    const struct {
        std::vector<std::string> env;
        const char* title;
    } cases[] = {
        {{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG=C.UTF-8"}, kTitle},
        {{"LC_ALL", "LC_MESSAGES", "LANG=en_US.UTF-8", "LANGUAGE=de:en", "DESKTOP_STARTUP_ID=sarv-e2e_TIME0"},
         "Sarv algorithm visualizer"},
    };
    Screen screen;
    for (const auto& c : cases) {
        std::vector<std::string> env = c.env;
        env.push_back(std::string("LD_PRELOAD=") + ENV_GUARD_PATH);
        Program app(SARV_PATH, {}, SARV_EXAMPLES, env, true);
        unsigned long win = screen.WaitWindow(c.title);
        ASSERT_NE(win, 0u) << "the main window never appeared: " << app.State();
        screen.Close(win);
        EXPECT_EQ(app.WaitExit(), 0);
        EXPECT_TRUE(app.SawLine("env guard: watching")) << "the guard was not loaded";
        for (const std::string& line : app.Lines())
            EXPECT_TRUE(line.rfind("env guard: ", 0) != 0 || line == "env guard: watching") << line;
    }
}

// "--lang en" in a Russian session.
class SarvLangOption : public SarvEnglish {
protected:
    std::vector<std::string> Env() override { return {}; }
    std::vector<std::string> Args() override { return {"--lang", "en"}; }
};

TEST_F(SarvLangOption, SpeaksEnglish)
{
    Open("triangle.in");
    EXPECT_TRUE(WaitRim(kV0, kGreyRim)) << "the option's value was taken for a file";
    EXPECT_TRUE(screen.FindWindowsNow(kTitle).empty());
}

}  // namespace

int main(int argc, char** argv)
{
    RunUnderXvfb(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
