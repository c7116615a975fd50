// One event of the keyboard or the mouse, from any port: the dialog's rules
// by kind (keyboard.cpp, mouse.cpp), which hand the rest to the program.
#include "core.h"

namespace fw {

void ShowWindowMenu(FwWindow* dlg, CPoint at)
{
    if (dlg->sysMenu)
        Windows().ShowSystemMenu(dlg, at);
}

InputResult DispatchInput(FwWindow* dlg, const InputEvent& ev)
{
    if (!dlg || dlg->kind != FwWindow::Kind::Dialog)
        return InputResult::Passed;
    // A dialog under a modal window of its own, hidden or ended loses its
    // input, as on the window system: its controls see none either.
    if (!AcceptsInput(dlg))
        return InputResult::Taken;
    switch (ev.kind) {
    case InputEvent::Kind::KeyDown:
        return DialogKeyDown(dlg, ev);
    case InputEvent::Kind::Char:
        return DialogChar(dlg, ev);
    case InputEvent::Kind::MouseDown:
        return DialogMouseDown(dlg, ev);
    }
    return InputResult::Passed;
}

}  // namespace fw
