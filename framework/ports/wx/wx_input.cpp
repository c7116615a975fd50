// The toolkit's keys, characters and mouse presses as the core's one event
// (fw::DispatchInput); what the core passes on goes on to the toolkit.
#include "wx_port.h"

#include <gtk/gtk.h>

namespace fw::wx {

namespace {

// The toolkit's codes of keys that are not a letter or a digit (those are
// their ASCII capitals in both).
struct KeyCode {
    int wxk;
    unsigned vk;
};
const KeyCode kKeys[] = {
    {WXK_BACK, VK_BACK},     {WXK_TAB, VK_TAB},       {WXK_RETURN, VK_RETURN},     {WXK_NUMPAD_ENTER, VK_RETURN},
    {WXK_ESCAPE, VK_ESCAPE}, {WXK_SPACE, VK_SPACE},   {WXK_DELETE, VK_DELETE},     {WXK_INSERT, VK_INSERT},
    {WXK_HOME, VK_HOME},     {WXK_END, VK_END},       {WXK_PAGEUP, VK_PRIOR},      {WXK_PAGEDOWN, VK_NEXT},
    {WXK_LEFT, VK_LEFT},     {WXK_UP, VK_UP},         {WXK_RIGHT, VK_RIGHT},       {WXK_DOWN, VK_DOWN},
    {WXK_SHIFT, VK_SHIFT},   {WXK_CONTROL, VK_CONTROL}, {WXK_ALT, VK_MENU},
};

// The virtual-key code of a key event, 0 for a key that has none here.
unsigned VirtualKey(int wxk)
{
    if ((wxk >= 'A' && wxk <= 'Z') || (wxk >= '0' && wxk <= '9'))
        return static_cast<unsigned>(wxk);
    if (wxk >= WXK_F1 && wxk <= WXK_F12)
        return VK_F1 + static_cast<unsigned>(wxk - WXK_F1);
    if (wxk >= WXK_NUMPAD0 && wxk <= WXK_NUMPAD9)
        return VK_NUMPAD0 + static_cast<unsigned>(wxk - WXK_NUMPAD0);
    for (const KeyCode& k : kKeys)
        if (k.wxk == wxk)
            return k.vk;
    return 0;
}

unsigned Modifiers(const wxKeyboardState& state)
{
    return (state.ShiftDown() ? kModShift : 0u) | (state.RawControlDown() ? kModControl : 0u) |
           (state.AltDown() ? kModAlt : 0u);
}

}  // namespace

void BindKeys(wxDialog* win)
{
    // Before the focused control sees it, whichever that is: the keys reach
    // the dialog even when its focused button has just disabled itself.
    win->Bind(wxEVT_CHAR_HOOK, [win](wxKeyEvent& ev) {
        FwWindow* dlg = State().FwOf(win);
        const unsigned key = VirtualKey(ev.GetKeyCode());
        if (!dlg || !key) {
            ev.Skip();
            return;
        }
        const unsigned mods = Modifiers(ev);
        const InputResult down = DispatchInput(dlg, InputEvent::KeyDown(key, mods));
        if (down == InputResult::Taken)
            return;
        // The key symbol the toolkit read already follows Shift and the layout.
        const char32_t ch = gdk_keyval_to_unicode(ev.GetRawKeyCode());
        InputResult typed = InputResult::Passed;
        if (ch && State().FwOf(win) == dlg)
            typed = DispatchInput(dlg, InputEvent::Char(ch, mods));
        if (down == InputResult::Passed && typed == InputResult::Passed)
            ev.Skip();
    });
}

void BindMouse(wxWindow* w, wxDialog* win)
{
    auto press = [w, win](wxMouseEvent& ev, InputEvent::Button button) {
        FwWindow* dlg = State().FwOf(win);
        if (!dlg) {
            ev.Skip();
            return;
        }
        const wxPoint at = win->ScreenToClient(w->ClientToScreen(ev.GetPosition()));
        const unsigned mods = Modifiers(ev);
        if (DispatchInput(dlg, InputEvent::MouseDown(button, at.x, at.y, mods)) == InputResult::Passed)
            ev.Skip();
    };
    w->Bind(wxEVT_LEFT_DOWN, [press](wxMouseEvent& ev) { press(ev, InputEvent::Button::Left); });
    w->Bind(wxEVT_RIGHT_DOWN, [press](wxMouseEvent& ev) { press(ev, InputEvent::Button::Right); });
}

}  // namespace fw::wx
