// The seam's defaults are real: a port that overrides only window creation
// and the modal loop runs a dialog from its template to its end.
#include "fwtest.h"

#include <fw/port/drivers.h>
#include <fw/port/input.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using Control = FwWindow::Control;

namespace {

// Creation records what the core asked for; everything else is the default.
class RecordingWindows : public fw::WindowDriver {
public:
    explicit RecordingWindows(std::map<int, Control>& controls) : m_controls(controls) {}
    void Create(FwWindow* dlg) override
    {
        m_controls[0] = dlg->control;
        for (auto& c : dlg->children)
            if (c->id != IDC_STATIC)
                m_controls[c->id] = c->control;
    }

private:
    std::map<int, Control>& m_controls;
};

// The user of this port: clicks the first button, lets the core's clock run,
// types into the field and presses Enter.
class ScriptedLoop : public fw::LoopDriver {
public:
    void RunModalLoop(FwWindow* dlg) override
    {
        FwWindow* first = dlg->Child(IDC_FIRST);
        const CPoint on = first->rect.CenterPoint();
        fw::DispatchInput(dlg, fw::InputEvent::MouseDown(fw::InputEvent::Button::Left, on.x, on.y));
        fw::DispatchFocusChange(first);
        fw::DispatchClick(first);
        fw::AdvanceClock(80);
        FwWindow* field = dlg->Child(IDC_VALUE);
        fw::DispatchFocusChange(field);
        CWnd::FromHandle(field)->SetWindowText("321");
        fw::DispatchInput(dlg, fw::InputEvent::KeyDown(VK_RETURN));
    }
};

// Ends itself on its third tick of a 1-ms timer set at start.
class CTickDlg : public CTestDlg {
public:
    int m_nTicks = 0;

protected:
    BOOL OnInitDialog() override
    {
        CTestDlg::OnInitDialog();
        SetTimer(1, 1, nullptr);
        m_onTimer = [this](UINT_PTR) {
            if (++m_nTicks == 3)
                EndDialog(7);
        };
        return TRUE;
    }
};

class PortScope {
public:
    explicit PortScope(fw::Port port) { fw::InstallPort(std::move(port)); }
    ~PortScope() { fw::RemovePort(); }
};

}  // namespace

TEST(Port, CreationAndLoopAloneRunADialogToItsEnd)
{
    std::map<int, Control> controls;
    fw::Port port;
    port.window = std::make_unique<RecordingWindows>(controls);
    port.loop = std::make_unique<ScriptedLoop>();
    PortScope scope(std::move(port));

    CTestDlg dlg;
    std::vector<fw::Millis> ticks;
    int box = 0;
    INT_PTR chooser = 0;
    std::uint32_t background = 0, frame = 0;
    dlg.m_onFirst = [&] {
        dlg.SetTimer(3, 25, nullptr);
        box = AfxMessageBox("only OK", MB_OK);
        CFileDialog fd(TRUE, "in", nullptr, 0, "Graphs|*.in||");
        chooser = fd.DoModal();
        background = dlg.m_hWnd->picture.At(3, 3);
        frame = dlg.m_hWnd->picture.At(100, 200);
    };
    dlg.m_onTimer = [&](UINT_PTR id) {
        EXPECT_EQ(id, 3u);
        ticks.push_back(fw::ClockNow());
    };

    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nValue, 321);   // read back through the default text driver
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(ticks, (std::vector<fw::Millis>{25, 50, 75}));
    EXPECT_TRUE(fw::RunningTimers().empty());   // killed with the window
    EXPECT_EQ(box, IDOK);                       // a box with only OK answers OK
    EXPECT_EQ(chooser, IDCANCEL);               // the default chooser chooses nothing
    EXPECT_EQ(background, 0xF0F0F0u);
    EXPECT_EQ(frame, 0xFFFFFFu);
    const std::map<int, Control> expected = {
        {0, Control::None},           {IDOK, Control::DefaultButton}, {IDC_VALUE, Control::Edit},
        {IDC_FIRST, Control::PushButton}, {IDC_SECOND, Control::PushButton}, {IDC_OFF, Control::PushButton},
        {IDC_CANVAS, Control::Frame},
    };
    EXPECT_EQ(controls, expected);
    EXPECT_EQ(dlg.m_events, (std::vector<std::string>{"init", "first", "setfocus"}));
}

TEST(Port, DefaultLoopRunsTheTimersUntilTheDialogEnds)
{
    PortScope scope{fw::Port()};
    CTickDlg ticking;
    EXPECT_EQ(ticking.DoModal(), 7);
    EXPECT_EQ(ticking.m_nTicks, 3);
    EXPECT_GE(fw::ClockNow(), 3u);
    // Nothing could ever end a dialog without timers: the loop returns.
    CTestDlg still;
    EXPECT_EQ(still.DoModal(), -1);
    EXPECT_EQ(still.m_events, (std::vector<std::string>{"init"}));
}

TEST(Port, DefaultMessageBoxAnswersAsClosed)
{
    const struct {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONEXCLAMATION, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDNO},
    };
    PortScope scope{fw::Port()};
    for (const auto& c : cases)
        EXPECT_EQ(AfxMessageBox("?", c.type), c.answer) << c.type;
}

TEST(Port, DefaultSystemRules)
{
    fw::SystemDriver sys;
    const struct {
        const char *a, *b;
        int sign;
    } compares[] = {
        {"Button", "BUTTON", 0}, {"edit", "Edit", 0}, {"Static", "Stat", 1}, {"a", "B", -1}, {"", "", 0},
    };
    for (const auto& c : compares) {
        int r = sys.CompareNoCase(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b;
    }
    EXPECT_TRUE(sys.IsSeparator('/'));
    EXPECT_TRUE(sys.IsSeparator('\\'));
    EXPECT_FALSE(sys.IsSeparator(':'));
    EXPECT_EQ(sys.FileStatus("/nonexistent/fwtest"), fw::SystemDriver::FileKind::Missing);
    EXPECT_EQ(sys.FileStatus("/"), fw::SystemDriver::FileKind::Other);
    // The program's file as the system knows it, whatever argv[0] claims.
    char arg0[] = "/opt/fwtest";
    char* argv[] = {arg0, nullptr};
    const std::string self = sys.ProgramPath(1, argv);
    EXPECT_NE(self, "/opt/fwtest");
    EXPECT_EQ(sys.FileStatus(self), fw::SystemDriver::FileKind::Regular) << self;

    fw::Painter none;
    std::string bytes, error;
    fw::Picture pic;
    EXPECT_FALSE(none.EncodePng(pic, CRect(0, 0, 1, 1), bytes, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Port, ProgramNamesSplitOnEitherSeparator)
{
    const struct {
        const char* path;
        const char* exe;
        const char* file;
    } cases[] = {
        {"/opt/tools/bin/fwcheck", "fwcheck", "fwcheck"},
        {"C:\\Tools\\fwcheck.exe", "fwcheck", "fwcheck.exe"},
        {"D:/mixed\\dir/fwcheck.exe", "fwcheck", "fwcheck.exe"},
        {"fwcheck", "fwcheck", "fwcheck"},
    };
    for (const auto& c : cases) {
        fw::sim::Harness sim(c.path);
        ASSERT_NE(theApp.m_pszExeName, nullptr);
        EXPECT_STREQ(theApp.m_pszExeName, c.exe) << c.path;
        EXPECT_STREQ(PathFindFileName(c.path), c.file) << c.path;
    }
    EXPECT_STREQ(PathFindFileName("/home/u/graphs/"), "");
    fw::sim::Harness sim(kTestExe);
    CFileDialog fd(TRUE);
    sim.ChooseFile("C:\\graphs\\k4.in");
    ASSERT_EQ(fd.DoModal(), IDOK);
    EXPECT_EQ(fd.GetFileName(), "k4.in");
}

TEST(Port, HelpWindowTextsComeFromTheProgram)
{
    fw::sim::Harness sim(FW_TEST_SOURCE_DIR "/fwtest");
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    sim.AcceptHelp();
    d.Press(fw::Key::F1);
    auto help = sim.Shown(fw::sim::Kind::Help);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].text, (std::filesystem::path(FW_TEST_SOURCE_DIR) / "fwtest.html").string());
    EXPECT_EQ(help[0].caption, "Справка проверки");   // the string table's, not the framework's
    EXPECT_EQ(help[0].button, "Закрыть проверку");
    EXPECT_EQ(help[0].unavailable, "Справка проверки не загружается:");
}
