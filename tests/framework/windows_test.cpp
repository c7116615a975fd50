// Dialogs from templates, message maps, routing, focus and keys.
#include "fwtest.h"

#include <fw/port/window.h>
#include "resources.h"

#include <gtest/gtest.h>

using fw::Key;
using fw::sim::Harness;
using fw::sim::Kind;

using Events = std::vector<std::string>;

struct UnitsCase {
    int x, y, cx, cy;
    CRect pixels;
};

TEST(DialogUnits, RoundEachValueLikeMulDiv)
{
    const UnitsCase cases[] = {
        {0, 0, 427, 305, CRect(0, 0, 641, 496)},     // 640.5 and 495.625
        {7, 39, 413, 253, CRect(11, 63, 631, 474)},  // 10.5, 63.375, 619.5, 411.125
        {1, 1, 3, 4, CRect(2, 2, 7, 9)},             // 1.5, 1.625, 4.5, 6.5: halves go up
        {2, 2, 1, 3, CRect(3, 3, 5, 8)},             // 3, 3.25, 1.5, 4.875
        {-1, -3, 0, 0, CRect(-2, -5, -2, -5)},       // -1.5 and -4.875: away from zero
    };
    for (const auto& c : cases)
        EXPECT_EQ(fw::DialogUnitsToPixels(c.x, c.y, c.cx, c.cy), c.pixels)
            << c.x << "," << c.y << " " << c.cx << "x" << c.cy;
}

TEST(DialogTemplate, BuildsTheWindowTreeInPixels)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    EXPECT_EQ(d.ClientRect(), CRect(0, 0, 641, 496));
    EXPECT_EQ(d.Rect(IDC_CANVAS), CRect(11, 63, 631, 474));
    EXPECT_EQ(d.Caption(), "Проверка");
    EXPECT_EQ(d.Text(IDOK), "Выход");
    EXPECT_TRUE(d.Enabled(IDC_FIRST));
    EXPECT_FALSE(d.Enabled(IDC_OFF));  // WS_DISABLED in the template
    // The program's own view through the window calls agrees, in any screen position.
    EXPECT_EQ(dlg.m_rcFrame, CRect(11, 63, 631, 474));
    d.Window()->rect.OffsetRect(200, 100);  // the backend moved the window
    CRect rc;
    dlg.GetDlgItem(IDC_CANVAS)->GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(211, 163, 831, 574));
    dlg.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(11, 63, 631, 474));
    CPoint pt(5, 6);
    dlg.ClientToScreen(&pt);
    EXPECT_EQ(pt, CPoint(205, 106));
}

// What a port may tell beside a control's text: the tip of its id's string
// (after the prompt's newline, when there is one), and an edit field that
// the data exchange fills with a whole number.
TEST(DialogTemplate, TipsFromStringsAndWholeNumberFields)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    [[maybe_unused]] auto shown = sim.Open(dlg);  // open for as long as the test looks
    auto window = [&](int id) { return dlg.GetDlgItem(id)->m_hWnd; };
    EXPECT_EQ(window(IDC_FIRST)->tip, "Первый шаг");   // "prompt\ntip"
    EXPECT_EQ(window(IDC_SECOND)->tip, "Второй шаг");  // the tip alone
    EXPECT_EQ(window(IDC_OFF)->tip, "");               // no string
    EXPECT_TRUE(window(IDC_VALUE)->wholeNumber);
    EXPECT_FALSE(window(IDC_FIRST)->wholeNumber);
}

TEST(DialogTemplate, MissingTemplateFailsDoModal)
{
    Harness sim(kTestExe);
    CTestDlg dlg(999);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(Dialog, InitialisesControlsFocusAndSystemMenu)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    EXPECT_EQ(dlg.m_events, Events{"init"});
    EXPECT_EQ(d.Text(IDC_VALUE), "500");                             // the loading exchange
    EXPECT_EQ(d.FocusId(), IDOK);                                    // the first tab stop
    EXPECT_EQ(dlg.m_btnFirst.m_hWnd, d.Window()->Child(IDC_FIRST));  // bound
    EXPECT_EQ(dlg.GetDlgItem(IDC_FIRST), &dlg.m_btnFirst);
    // A control with no object gets one temporary object, the same each time.
    CWnd* pEdit = dlg.GetDlgItem(IDC_VALUE);
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit, dlg.GetDlgItem(IDC_VALUE));
    EXPECT_EQ(dlg.GetDlgItem(4242), nullptr);

    auto menu = d.SystemMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[0].nID, SC_CLOSE);
    EXPECT_EQ(menu[1].nFlags, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(menu[2].text, "&About Test...");
    EXPECT_EQ(menu[2].nID, static_cast<UINT_PTR>(IDM_ABOUT));

    EXPECT_EQ(sim.Close(dlg), -1);  // never ended
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_btnFirst.m_hWnd, nullptr);  // detached with the window
}

TEST(MessageMap, DerivedEntriesComeFirstThenTheBaseChain)
{
    Harness sim(kTestExe);
    CDerivedDlg dlg;
    auto d = sim.Open(dlg);
    d.Click(IDC_FIRST);
    d.Click(IDC_SECOND);
    EXPECT_EQ(dlg.m_events, (Events{"init", "first(derived)", "second"}));
    d.Click(IDOK);  // CDialog's own entry: OnOK
    EXPECT_TRUE(d.Ended());
    EXPECT_EQ(d.Result(), IDOK);
}

TEST(MessageMap, CommandsTheWindowLeavesGoToTheApplication)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    sim.Open(dlg);
    int before = theApp.m_nAppCommands;
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_ONLY, 0), 0);
    EXPECT_EQ(theApp.m_nAppCommands, before + 1);
    // Handled by the dialog: the application does not see it.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FIRST, BN_CLICKED), 0);
    EXPECT_EQ(theApp.m_nAppCommands, before + 1);
    EXPECT_EQ(dlg.m_events.back(), "first");
}

TEST(MessageMap, SystemCommandsAndTheCloseBox)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    d.SysCommand(IDM_ABOUT);
    EXPECT_EQ(dlg.m_events.back(), "about");
    EXPECT_FALSE(d.Ended());
    d.SysCommand(SC_CLOSE);  // passed on to the default: closes as cancelled
    EXPECT_TRUE(d.Ended());
    EXPECT_EQ(d.Result(), IDCANCEL);

    CTestDlg dlg2;
    auto d2 = sim.Open(dlg2);
    d2.CloseBox();
    EXPECT_EQ(d2.Result(), IDCANCEL);
}

TEST(MessageMap, PaintKeepsThePicture)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    {
        CClientDC dc(&dlg);
        CBrush brush(RGB(1, 2, 3));
        CRect rc(20, 100, 30, 110);
        dc.FillRect(&rc, &brush);
    }
    d.Paint();
    EXPECT_EQ(dlg.m_events.back(), "paint");
    EXPECT_EQ(d.Pixel(25, 105), 0x010203u);
}

// The pixels are made only by the first drawing, and then hold what was
// shown until then: the background with the sunken white frame on it.
TEST(MessageMap, PictureMadeAtTheFirstDrawingLooksAsBefore)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    const fw::Picture& pic = dlg.m_hWnd->picture;
    d.Paint();  // painting that draws nothing leaves it unmade
    ASSERT_FALSE(pic.Realised());
    ASSERT_FALSE(pic.Empty());
    std::vector<std::uint32_t> before;
    int shadow = 0, white = 0;
    for (int y = 0; y < pic.height; y++)
        for (int x = 0; x < pic.width; x++) {
            before.push_back(d.Pixel(x, y));
            shadow += before.back() == 0xA0A0A0u;
            white += before.back() == 0xFFFFFFu;
        }
    EXPECT_GT(shadow, 0);
    EXPECT_GT(white, shadow);
    {
        CClientDC dc(&dlg);
        CBrush brush(RGB(1, 2, 3));
        CRect rc(1, 1, 2, 2);
        dc.FillRect(&rc, &brush);
    }
    ASSERT_TRUE(pic.Realised());
    std::size_t i = 0, differ = 0;
    for (int y = 0; y < pic.height; y++)
        for (int x = 0; x < pic.width; x++, i++)
            if (!(x == 1 && y == 1))
                differ += d.Pixel(x, y) != before[i];
    EXPECT_EQ(differ, 0u);
    EXPECT_EQ(d.Pixel(1, 1), 0x010203u);
}

TEST(Keys, EnterEscapeAndF1)
{
    struct Case {
        const char* name;
        int focus;         // 0: leave the first focus (IDOK)
        const char* text;  // typed into the value field when not null
        Key key;
        int result;         // -1: not ended
        const char* event;  // the last event, or null
        int messages;       // message boxes shown
    };
    const Case cases[] = {
        {"enter in the field presses the default button", IDC_VALUE, "42", Key::Enter, IDOK, nullptr, 0},
        {"enter on a push button presses that one", IDC_FIRST, nullptr, Key::Enter, -1, "first", 0},
        {"enter with a refused value keeps the window", IDC_VALUE, "abc", Key::Enter, -1, nullptr, 1},
        {"escape cancels without an exchange", IDC_VALUE, "abc", Key::Escape, IDCANCEL, nullptr, 0},
        {"f1 reaches the application's help", 0, nullptr, Key::F1, -1, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness sim(kTestExe);
        CTestDlg dlg;
        dlg.m_bValidateOnKillFocus = false;
        auto d = sim.Open(dlg);
        if (c.text)
            d.Type(IDC_VALUE, c.text);
        if (c.focus)
            d.Focus(c.focus);
        d.Press(c.key);
        EXPECT_EQ(d.Result(), c.result);
        if (c.event) {
            EXPECT_EQ(dlg.m_events.back(), c.event);
        }
        EXPECT_EQ(static_cast<int>(sim.Shown(Kind::MessageBox).size()), c.messages);
    }
}

// Disabling the focused control hands the focus to the next enabled tab stop
// (around the template order), or to the dialog itself; Enter then presses
// the new focus, or the default button.
TEST(Keys, DisablingTheFocusedControlMovesTheFocusOn)
{
    struct Case {
        const char* name;
        int focus;
        std::vector<int> disabled;  // in this order
        int focusAfter;             // 0: the dialog itself
        const char* enterEvent;     // the handler Enter then runs, or null
        int enterResult;            // -1: not ended
    };
    const Case cases[] = {
        {"to the next button", IDC_FIRST, {IDC_FIRST}, IDC_SECOND, "second", -1},
        {"around to the first tab stop", IDC_SECOND, {IDC_SECOND}, IDOK, nullptr, IDOK},
        {"over disabled ones", IDC_VALUE, {IDC_FIRST, IDC_SECOND, IDC_VALUE}, IDOK, nullptr, IDOK},
        {"into the edit field", IDOK, {IDOK}, IDC_VALUE, nullptr, -1},
        {"a disabled control elsewhere leaves it", IDC_FIRST, {IDC_SECOND}, IDC_FIRST, "first", -1},
        {"none left: the dialog keeps the keys", IDC_FIRST, {IDC_VALUE, IDC_SECOND, IDOK, IDC_FIRST}, 0, nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness sim(kTestExe);
        CTestDlg dlg;
        dlg.m_bValidateOnKillFocus = false;
        auto d = sim.Open(dlg);
        d.Focus(c.focus);
        for (int id : c.disabled)
            dlg.GetDlgItem(id)->EnableWindow(FALSE);
        EXPECT_EQ(d.FocusId(), c.focusAfter);
        dlg.m_events.clear();
        d.Press(Key::Enter);
        if (c.enterEvent) {
            ASSERT_FALSE(dlg.m_events.empty());
            EXPECT_EQ(dlg.m_events.back(), c.enterEvent);
        }
        EXPECT_EQ(d.Result(), c.enterResult);
        if (c.focusAfter == 0) {
            d.Press(Key::Escape);  // the dialog still hears its keys
            EXPECT_EQ(d.Result(), IDCANCEL);
        }
    }
}

TEST(Keys, TabFollowsTemplateOrderAmongEnabledTabStops)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    dlg.m_bValidateOnKillFocus = false;
    auto d = sim.Open(dlg);
    // IDOK, the field, first, second; "off" is disabled; the rest have no WS_TABSTOP.
    std::vector<int> forward;
    for (int i = 0; i < 5; i++) {
        d.Press(Key::Tab);
        forward.push_back(d.FocusId());
    }
    EXPECT_EQ(forward, (std::vector<int>{IDC_VALUE, IDC_FIRST, IDC_SECOND, IDOK, IDC_VALUE}));
    d.Press(Key::ShiftTab);
    EXPECT_EQ(d.FocusId(), IDOK);
    d.Press(Key::ShiftTab);
    EXPECT_EQ(d.FocusId(), IDC_SECOND);
    // Entering and leaving the field told the dialog both times.
    EXPECT_EQ(dlg.m_events, (Events{"init", "setfocus", "killfocus", "setfocus", "killfocus"}));
}

TEST(Focus, ClickTakesTheFocusFirstAndIsLostToAValidationMessage)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    d.Type(IDC_VALUE, "77");
    d.Click(IDC_FIRST);
    EXPECT_EQ(dlg.m_events, (Events{"init", "setfocus", "killfocus", "first"}));
    EXPECT_EQ(dlg.m_nValue, 77);
    EXPECT_EQ(d.FocusId(), IDC_FIRST);

    dlg.m_events.clear();
    d.Type(IDC_VALUE, "x");
    d.Click(IDC_FIRST);
    // The click is lost; the field has the focus back (and hears so).
    EXPECT_EQ(dlg.m_events, (Events{"setfocus", "killfocus", "setfocus"}));
    EXPECT_EQ(d.FocusId(), IDC_VALUE);
    EXPECT_EQ(d.Selection(IDC_VALUE), std::make_pair(0, 1));
    EXPECT_EQ(sim.Shown(Kind::MessageBox).size(), 1u);

    // A click on the button that already has the focus loses nothing.
    d.Type(IDC_VALUE, "5");
    d.Focus(IDC_SECOND);
    dlg.m_events.clear();
    d.Click(IDC_SECOND);
    EXPECT_EQ(dlg.m_events, Events{"second"});
    // Disabled controls take neither the click nor the focus.
    d.Click(IDC_OFF);
    EXPECT_EQ(d.FocusId(), IDC_SECOND);
}

TEST(Modal, NestedDialogDisablesItsOwnerButNotItsTimers)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    std::vector<fw::sim::Millis> ticks;
    dlg.m_onTimer = [&](UINT_PTR) { ticks.push_back(sim.Now()); };
    INT_PTR nested = 0;
    dlg.m_onFirst = [&] {
        CNestedDlg box;
        nested = box.DoModal();
    };
    dlg.SetTimer(1, 100, nullptr);
    sim.HandleDialog([&](Harness& h, fw::sim::Dialog box) {
        EXPECT_EQ(box.Id(), IDD_NESTED);
        EXPECT_FALSE(d.Enabled());
        d.Click(IDC_SECOND);  // no input reaches the window below ...
        d.Press(Key::Escape);
        h.Advance(350);  // ... but its timer does
        box.Click(IDOK);
    });
    d.Click(IDC_FIRST);
    EXPECT_EQ(nested, IDOK);
    EXPECT_EQ(ticks, (std::vector<fw::sim::Millis>{100, 200, 300}));
    EXPECT_EQ(dlg.m_events, (Events{"init", "first"}));
    EXPECT_TRUE(d.Enabled());
    EXPECT_FALSE(d.Ended());
    ASSERT_EQ(sim.Shown(Kind::Dialog).size(), 1u);
    EXPECT_EQ(sim.Shown(Kind::Dialog)[0].result, IDOK);
    EXPECT_EQ(sim.Shown(Kind::Dialog)[0].caption, "Nested");
}

TEST(Modal, UnansweredDialogIsCancelledAndAnswersKeepTheirKind)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    INT_PTR nested = 0;
    dlg.m_onFirst = [&] {
        AfxMessageBox("hello", MB_OK | MB_ICONINFORMATION);
        CNestedDlg box;
        nested = box.DoModal();
    };
    sim.ChooseFile("/tmp/x");  // for a file dialog only: stays queued
    d.Click(IDC_FIRST);
    EXPECT_EQ(nested, IDCANCEL);
    EXPECT_EQ(sim.Pending(), 1);
    ASSERT_EQ(sim.Log().size(), 2u);
    EXPECT_EQ(sim.Log()[0].kind, Kind::MessageBox);
    EXPECT_EQ(sim.Log()[0].caption, "fwtest");  // the application's name
    EXPECT_FALSE(sim.Log()[0].answered);
    EXPECT_EQ(sim.Log()[0].result, IDOK);
    EXPECT_FALSE(sim.Log()[1].answered);
    EXPECT_EQ(sim.Log()[1].result, IDCANCEL);
}

TEST(Modal, DoModalRunsTheWholeDialog)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    dlg.m_nValue = 7;
    sim.HandleDialog([](Harness&, fw::sim::Dialog d) {
        EXPECT_EQ(d.Text(IDC_VALUE), "7");
        d.Type(IDC_VALUE, "8");
        d.Press(Key::Enter);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nValue, 8);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // The same object runs again with a fresh window and binds again.
    sim.HandleDialog([](Harness&, fw::sim::Dialog d) { d.Press(Key::Escape); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(sim.Shown(Kind::Dialog).size(), 2u);
}
