// Keys, characters and clicks as one event: what the dialog does with each,
// what reaches the program's OnKeyDown, OnChar and OnLButtonDown, and what
// a port is told to do with it next.
#include "fwtest.h"

#include <fw/port/input.h>

#include <gtest/gtest.h>

#include <optional>

using fw::InputEvent;
using fw::InputResult;
using fw::Key;
using fw::kModAlt;
using fw::kModControl;
using fw::kModShift;
using fw::sim::Harness;
using fw::sim::Kind;
using Events = std::vector<std::string>;

namespace {

// Buttons "&Step" (IDC_FIRST), "R&&D" (IDC_SECOND), "&Готово" (IDOK), a
// disabled "&Off"; the label "&Вес:" before the field; a frame. Client
// pixels: 300 x 163.
class CKeysDlg : public CDialog {
public:
    CKeysDlg() : CDialog(IDD_KEYS) {}
    // Handlers append here in the order they run, and a test compares the whole list at once, so
    // an extra, lost or swapped call fails as surely as a wrong number.
    Events m_events;

protected:
    void OnFirst() { m_events.push_back("first"); }
    void OnSecond() { m_events.push_back("second"); }
    // The base class is not called, so the log line is the handler's whole effect. The three
    // numbers are the key code, the repeat count and the flags: pressing '7' gives "keydown 55 1
    // 0", 55 being the code of the digit.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_events.push_back("keydown " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
                           std::to_string(nFlags));
    }
    // nChar is a character here, not a key, so it can lie outside the key codes: ж arrives as
    // 1078, its Unicode value.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_events.push_back("char " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
                           std::to_string(nFlags));
    }
    // The point is logged in client pixels and the flags as the usual MK_ bits. A click with Shift
    // and Control held logs 13: 1 for the left button, 4 for Shift and 8 for Control.
    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        m_events.push_back("lbutton " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," +
                           std::to_string(point.y));
    }
    // Unlike the other handlers this one must pass the command on: it is CDialog that turns
    // SC_CLOSE into a cancel, and the window menu test expects IDCANCEL as the result. Logging
    // comes first, so the entry is there whatever the base does with the dialog.
    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        m_events.push_back("syscmd " + std::to_string(nID));
        CDialog::OnSysCommand(nID, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

// IDOK has no entry, so a press of that button leaves m_events empty and shows only in the
// dialog's result. That is why the cases ending with IDOK expect no events.
BEGIN_MESSAGE_MAP(CKeysDlg, CDialog)
    ON_BN_CLICKED(IDC_FIRST, OnFirst)
    ON_BN_CLICKED(IDC_SECOND, OnSecond)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// One thing the user does.
struct Act {
    // The kind decides which fields count: Press reads key, Type reads ch and mods, Click reads at
    // and mods, and RightClick reads at alone.
    enum { Press, Type, Click, RightClick } what;
    Key key{};
    char32_t ch = 0;
    unsigned mods = 0;
    CPoint at;
};
// The modifiers go inside the Key; the Act's own mods stays 0, because Do does not look at it for
// a press.
Act Pressed(UINT key, unsigned mods = 0) { return {Act::Press, {key, mods}, 0, 0, {}}; }
// For the ready-made keys such as Key::ShiftTab, which carry their modifiers already.
Act Pressed(Key key) { return {Act::Press, key, 0, 0, {}}; }
Act Typed(char32_t ch, unsigned mods = 0) { return {Act::Type, {}, ch, mods, {}}; }
Act Clicked(int x, int y, unsigned mods = 0) { return {Act::Click, {}, 0, mods, {x, y}}; }
Act RightClicked(int x, int y) { return {Act::RightClick, {}, 0, 0, {x, y}}; }

void Do(fw::sim::Dialog& d, const Act& a)
{
    switch (a.what) {
    case Act::Press: d.Press(a.key); break;
    case Act::Type: d.TypeChar(a.ch, a.mods); break;
    case Act::Click:
        if (a.mods)   // the sim's clicks hold no keys: straight to the seam
            fw::DispatchInput(d.Window(), InputEvent::MouseDown(InputEvent::Button::Left, a.at.x, a.at.y, a.mods));
        else
            d.ClickAt(a.at);
        break;
    case Act::RightClick: d.RightClickAt(a.at); break;
    }
}

}  // namespace

// Each case runs one act on a new dialog and then checks four things: the events logged, the
// result, the focus and the menus shown. A case that expects nothing in one of them still has it
// checked, so a key that both moves the focus and reaches a handler is caught.
TEST(Input, EachKeyCharacterAndClickGoesToOnePlace)
{
    struct Case {
        const char* name;
        int focus;          // 0: the dialog itself, every control disabled
        Act act;
        Events events;      // what reached the program
        int focusAfter;     // -1: as before
        int result;         // -1: not ended
        // Left empty, it demands that no menu was shown at all.
        std::optional<CPoint> menu;   // the window menu opened there
    };
    // A press covers the key and the character it makes, so '7' on a button logs two events. A
    // mnemonic can take over between them: 'S' on the second button logs "keydown 83 1 0", and
    // then "first" stands where the character would be.
    const Case cases[] = {
        // Typed while a button has the focus: the program hears it.
        {"a digit on a button: both handlers", IDC_SECOND, Pressed('7'), {"keydown 55 1 0", "char 55 1 0"}, -1, -1, {}},
        {"a digit on the dialog itself", 0, Pressed('7'), {"keydown 55 1 0", "char 55 1 0"}, -1, -1, {}},
        {"Shift makes the capital", IDC_SECOND, Pressed('Q', kModShift), {"keydown 81 1 0", "char 81 1 0"}, -1, -1, {}},
        {"a Cyrillic letter typed", IDC_SECOND, Typed(U'ж'), {"char 1078 1 0"}, -1, -1, {}},
        {"Control and a letter types nothing", IDC_SECOND, Pressed('C', kModControl), {"keydown 67 1 0"}, -1, -1, {}},
        {"Backspace reaches both", IDC_SECOND, Typed(U'\b'), {"char 8 1 0"}, -1, -1, {}},
        // The focused control's own keys.
        {"a digit in the field is the field's", IDC_VALUE, Pressed('7'), {}, -1, -1, {}},
        {"Space on a button is the button's", IDC_SECOND, Pressed(VK_SPACE), {}, -1, -1, {}},
        // The dialog's own keys, which the program never hears.
        {"Enter presses the focused button", IDC_SECOND, Pressed(Key::Enter), {"second"}, -1, -1, {}},
        {"Enter in the field presses the default button", IDC_VALUE, Pressed(Key::Enter), {}, -1, IDOK, {}},
        {"Escape cancels", IDC_SECOND, Pressed(Key::Escape), {}, -1, IDCANCEL, {}},
        {"Alt with Escape is the system's", IDC_SECOND, Pressed(VK_ESCAPE, kModAlt), {}, -1, -1, {}},
        {"Tab moves on", IDC_FIRST, Pressed(Key::Tab), {}, IDC_SECOND, -1, {}},
        {"Control and Tab moves on too", IDC_FIRST, Pressed(VK_TAB, kModControl), {}, IDC_SECOND, -1, {}},
        {"Shift+Tab moves back", IDC_SECOND, Pressed(Key::ShiftTab), {}, IDC_FIRST, -1, {}},
        {"Alt+Space opens the window menu", IDC_VALUE, Pressed(Key::AltSpace), {}, -1, -1, CPoint(0, 0)},
        {"Alt with another key is the system's", IDC_SECOND, Pressed(VK_F4, kModAlt), {}, -1, -1, {}},
        // Mnemonics.
        {"Alt and a mnemonic, from the field", IDC_VALUE, Pressed('S', kModAlt), {"first"}, IDC_FIRST, -1, {}},
        {"the mnemonic alone off the field", IDC_SECOND, Pressed('S'), {"keydown 83 1 0", "first"}, IDC_FIRST, -1, {}},
        {"the mnemonic alone in the field is typed", IDC_VALUE, Pressed('S'), {}, -1, -1, {}},
        {"a Cyrillic mnemonic, either case", IDC_VALUE, Typed(U'г', kModAlt), {}, -1, IDOK, {}},
        {"a label's mnemonic focuses the field after it", IDC_FIRST, Typed(U'в', kModAlt), {}, IDC_VALUE, -1, {}},
        {"a disabled button's mnemonic is nobody's", IDC_SECOND, Typed(U'o'), {"char 111 1 0"}, -1, -1, {}},
        {"&& marks no mnemonic", IDC_FIRST, Typed(U'd'), {"char 100 1 0"}, -1, -1, {}},
        // Clicks.
        {"a click on the frame", IDC_SECOND, Clicked(100, 120), {"lbutton 1 100,120"}, -1, -1, {}},
        {"a click on the background", IDC_SECOND, Clicked(5, 5), {"lbutton 1 5,5"}, -1, -1, {}},
        {"a click on a static text", IDC_SECOND, Clicked(20, 60), {"lbutton 1 20,60"}, -1, -1, {}},
        {"Shift and Control held", IDC_SECOND, Clicked(100, 120, kModShift | kModControl), {"lbutton 13 100,120"}, -1,
         -1, {}},
        {"a click on a button is the button's", IDC_SECOND, Clicked(45, 27), {"first"}, IDC_FIRST, -1, {}},
        {"a click on a disabled button: the dialog's", IDC_SECOND, Clicked(174, 60), {"lbutton 1 174,60"}, -1, -1, {}},
        {"a click in the field focuses it", IDC_SECOND, Clicked(90, 60), {}, IDC_VALUE, -1, {}},
        {"a right click: the window menu there", IDC_SECOND, RightClicked(100, 120), {}, -1, -1, CPoint(100, 120)},
        {"a right click on a button too", IDC_SECOND, RightClicked(45, 27), {}, -1, -1, CPoint(45, 27)},
        {"a right click in the field is the field's", IDC_SECOND, RightClicked(90, 60), {}, -1, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A harness per case keeps the list of shown menus from carrying over, which the exact
        // count below relies on.
        Harness sim(kTestExe);
        CKeysDlg dlg;
        auto d = sim.Open(dlg);
        if (c.focus)
            d.Focus(c.focus);
        else   // no control left to take it: the dialog itself has the keys
            for (int id : {IDOK, IDC_FIRST, IDC_SECOND, IDC_VALUE})
                dlg.GetDlgItem(id)->EnableWindow(FALSE);
        // Read after the setup and before the act, since -1 in focusAfter means this value. For
        // the dialog itself it is whatever FocusId gives once the controls are disabled.
        const int before = d.FocusId();
        Do(d, c.act);
        EXPECT_EQ(dlg.m_events, c.events);
        EXPECT_EQ(d.Result(), c.result);
        // Once the dialog has ended its focus is not compared, so focusAfter means nothing in
        // cases that expect a result.
        if (c.result == -1) {
            EXPECT_EQ(d.FocusId(), c.focusAfter == -1 ? before : c.focusAfter);
        }
        const auto menus = sim.Shown(Kind::Menu);
        // ASSERT rather than EXPECT, because menus[0] is read next and must exist. A failure here
        // leaves the whole test, so the cases after it do not run.
        ASSERT_EQ(menus.size(), c.menu ? 1u : 0u);
        if (c.menu) {
            EXPECT_EQ(menus[0].point, *c.menu);
        }
    }
}

// An item chosen in the window menu comes as WM_SYSCOMMAND; a dialog under
// a modal window of its own opens none and hears nothing.
TEST(Input, WindowMenuItemsComeAsSysCommandsAndADisabledDialogHearsNothing)
{
    Harness sim(kTestExe);
    CKeysDlg dlg;
    auto d = sim.Open(dlg);
    // The choice is set before the click that opens the menu, so that an answer is waiting when
    // the menu comes up.
    sim.ChooseMenuItem(SC_CLOSE);
    d.RightClickAt(CPoint(5, 5));
    // Exactly one entry: the right click itself must leave no "lbutton" behind.
    EXPECT_EQ(dlg.m_events, Events{"syscmd " + std::to_string(SC_CLOSE)});
    EXPECT_EQ(d.Result(), IDCANCEL);

    CKeysDlg under;
    auto u = sim.Open(under);
    // Disabling the window by hand puts it in the state an owner has under a modal window, without
    // opening a second one.
    under.EnableWindow(FALSE);
    // These four inputs would each leave a trace on an enabled dialog: two menus, a key with its
    // character, and a click on the frame.
    u.Press(Key::AltSpace);
    u.RightClickAt(CPoint(5, 5));
    u.Press(Key{'7'});
    u.ClickAt(CPoint(100, 120));
    EXPECT_TRUE(under.m_events.empty());
    // The one menu is the first dialog's, opened in this same harness, so the disabled dialog
    // added none.
    EXPECT_EQ(sim.Shown(Kind::Menu).size(), 1u);
}

// What DispatchInput tells a port to do next: let the platform go on,
// stop, or stop but still make the key's character.
TEST(Input, PortsAreToldWhatToDoNext)
{
    using R = InputResult;
    using B = InputEvent::Button;
    struct Case {
        const char* name;
        // When false, a plain CDialog on the same template is opened, so the controls and
        // mnemonics are the same and only the handlers are gone.
        bool handlers;   // the dialog maps OnKeyDown, OnChar and OnLButtonDown
        int focus;
        InputEvent ev;
        R result;
    };
    // Several rows form pairs that differ in one thing. The press on the frame is Taken with
    // handlers and Passed without, while Tab, the mnemonic and the right press on the frame are
    // Taken even by the plain dialog, as no handler of the program is involved.
    const Case cases[] = {
        {"a key the program heard: its character follows", true, IDC_SECOND, InputEvent::KeyDown('7'), R::Heard},
        {"a character the program heard", true, IDC_SECOND, InputEvent::Char(U'7'), R::Taken},
        {"no handler: the platform's", false, IDC_SECOND, InputEvent::KeyDown('7'), R::Passed},
        {"no handler for the character either", false, IDC_SECOND, InputEvent::Char(U'7'), R::Passed},
        {"typing in the field", true, IDC_VALUE, InputEvent::Char(U'7'), R::Passed},
        {"an arrow in the field", true, IDC_VALUE, InputEvent::KeyDown(VK_LEFT), R::Passed},
        {"Space on a button", true, IDC_SECOND, InputEvent::KeyDown(VK_SPACE), R::Passed},
        {"Enter: no character follows", true, IDC_SECOND, InputEvent::KeyDown(VK_RETURN), R::Taken},
        {"Tab", false, IDC_VALUE, InputEvent::KeyDown(VK_TAB), R::Taken},
        {"a mnemonic", false, IDC_VALUE, InputEvent::Char(U's', kModAlt), R::Taken},
        {"Alt with a letter that marks nothing", true, IDC_SECOND, InputEvent::Char(U'q', kModAlt), R::Passed},
        {"a press on a button", true, IDC_SECOND, InputEvent::MouseDown(B::Left, 45, 27), R::Passed},
        {"a press in the field", true, IDC_SECOND, InputEvent::MouseDown(B::Left, 90, 60), R::Passed},
        {"a press on the frame, heard", true, IDC_SECOND, InputEvent::MouseDown(B::Left, 100, 120), R::Taken},
        {"a press on the frame, unheard", false, IDC_SECOND, InputEvent::MouseDown(B::Left, 100, 120), R::Passed},
        {"a right press: the window menu", false, IDC_SECOND, InputEvent::MouseDown(B::Right, 100, 120), R::Taken},
        {"a right press in the field", false, IDC_SECOND, InputEvent::MouseDown(B::Right, 90, 60), R::Passed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness sim(kTestExe);
        CKeysDlg keys;
        CDialog plain(IDD_KEYS);
        // Both objects are built for each case but only the chosen one is opened. Binding by
        // reference keeps the CKeysDlg whole, with its message map.
        CDialog& dlg = c.handlers ? static_cast<CDialog&>(keys) : plain;
        auto d = sim.Open(dlg);
        d.Focus(c.focus);
        // One event goes straight in and nothing follows it, so a Heard key makes no character
        // here; that step is left to the port.
        EXPECT_EQ(fw::DispatchInput(d.Window(), c.ev), c.result);
    }
}
