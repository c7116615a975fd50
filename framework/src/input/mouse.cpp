// Mouse presses and clicks, with the lost-click rule, and focus changes
// from the pointer.
#include "core.h"

namespace fw {

namespace {

unsigned g_modalSerial = 0;
const FwWindow* g_pressed = nullptr;   // the push button under a mouse press
unsigned g_pressSerial = 0;

}  // namespace

unsigned ModalSerial()
{
    return g_modalSerial;
}

void BumpModalSerial()
{
    ++g_modalSerial;
}

void ForgetInput(const FwWindow* w)
{
    if (g_pressed == w)
        g_pressed = nullptr;
}

void PressButton(FwWindow* button)
{
    g_pressed = button;
    g_pressSerial = g_modalSerial;
}

FwWindow* ControlAt(FwWindow* dlg, CPoint at)
{
    for (auto& c : dlg->children)
        if ((c->IsPushButton() || c->kind == FwWindow::Kind::Edit) && c->enabled && c->visible && c->rect.PtInRect(at))
            return c.get();
    return nullptr;
}

InputResult DialogMouseDown(FwWindow* dlg, const InputEvent& ev)
{
    const CPoint at(ev.x, ev.y);
    FwWindow* control = ControlAt(dlg, at);
    // A right press anywhere but in an edit field (which may have a menu of
    // its own) opens the window menu, which X11 window managers lack.
    if (ev.button == InputEvent::Button::Right) {
        if (control && control->kind == FwWindow::Kind::Edit)
            return InputResult::Passed;
        ShowWindowMenu(dlg, at);
        return InputResult::Taken;
    }
    // A control takes its own press: the focus, and a button's click to come.
    if (control) {
        if (control->IsPushButton())
            PressButton(control);
        return InputResult::Passed;
    }
    if (!HasHandler(dlg, WM_LBUTTONDOWN))
        return InputResult::Passed;
    WPARAM flags = MK_LBUTTON;
    if (ev.mods & kModShift)
        flags |= MK_SHIFT;
    if (ev.mods & kModControl)
        flags |= MK_CONTROL;
    Send(dlg, WM_LBUTTONDOWN, flags, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
    return InputResult::Taken;
}

void DispatchClick(FwWindow* button)
{
    // A modal loop run by the focus change of this very press (a validation
    // message) swallows the click, as on the window system.
    bool lost = button && g_pressed == button && g_pressSerial != g_modalSerial;
    g_pressed = nullptr;
    if (lost || !button || !button->parent || !button->IsPushButton())
        return;
    FwWindow* dlg = button->TopLevel();
    if (!AcceptsInput(dlg) || !button->enabled || !button->visible)
        return;
    SendCommand(dlg, BN_CLICKED, button->id, button);
}

void DispatchFocusChange(FwWindow* gained)
{
    // A null gained, the focus leaving the window, changes nothing.
    if (!gained || gained->kind == FwWindow::Kind::Dialog)
        return;
    FwWindow* dlg = gained->TopLevel();
    if (!AcceptsInput(dlg) || dlg->focus == gained)
        return;
    SetFocusTo(gained);
}

}  // namespace fw
