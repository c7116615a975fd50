// The keyboard focus within a dialog: given to a control with the edit
// fields' notifications, and moved on from a control that can no longer
// hold it.
#include "core.h"

namespace fw {

void SetFocusTo(FwWindow* target)
{
    if (!target || target->kind == FwWindow::Kind::Dialog)
        return;
    FwWindow* dlg = target->TopLevel();
    FwWindow* old = dlg->focus;
    if (old == target)
        return;
    dlg->focus = target;
    if (HasPortWindow(target))
        Windows().SetFocus(target);
    // The losing control hears first; a handler may move the focus again.
    if (old && old->kind == FwWindow::Kind::Edit)
        SendCommand(dlg, EN_KILLFOCUS, old->id, old);
    if (dlg->focus == target && target->kind == FwWindow::Kind::Edit)
        SendCommand(dlg, EN_SETFOCUS, target->id, target);
}

void MoveFocusFrom(FwWindow* lost)
{
    FwWindow* dlg = lost->TopLevel();
    if (dlg == lost || dlg->focus != lost)
        return;
    // The first tab stop after the one that went, around the template order.
    FwWindow* next = nullptr;
    bool after = false;
    for (int pass = 0; pass < 2 && !next; pass++)
        for (auto& c : dlg->children) {
            if (c.get() == lost) {
                after = true;
                continue;
            }
            if (after && (c->style & WS_TABSTOP) && c->enabled && c->visible) {
                next = c.get();
                break;
            }
        }
    if (next) {
        SetFocusTo(next);
        return;
    }
    // No control left to take it: the dialog itself keeps the keys.
    dlg->focus = nullptr;
    if (HasPortWindow(dlg))
        Windows().SetFocus(dlg);
    if (lost->kind == FwWindow::Kind::Edit)
        SendCommand(dlg, EN_KILLFOCUS, lost->id, lost);
}

}  // namespace fw
