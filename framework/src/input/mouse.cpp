// Clicks and focus changes from the pointer, with the lost-click rule.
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

void DispatchPress(FwWindow* button)
{
    g_pressed = button;
    g_pressSerial = g_modalSerial;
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
