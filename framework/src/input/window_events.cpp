// The close box, system-menu items, painting and timer ticks.
#include "core.h"

namespace fw {

void DispatchTimer(FwWindow* w, UINT_PTR id)
{
    // Timers reach a window even while a modal window of its own disables it.
    if (!IsOpenDialog(w) || w->modalEnded)
        return;
    Send(w, WM_TIMER, id, 0);
}

void DispatchClose(FwWindow* dlg)
{
    if (!AcceptsInput(dlg))
        return;
    Send(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DispatchSysCommand(FwWindow* dlg, UINT id)
{
    if (!AcceptsInput(dlg))
        return;
    Send(dlg, WM_SYSCOMMAND, id, 0);
}

void DispatchPaint(FwWindow* dlg)
{
    if (!IsOpenDialog(dlg))
        return;
    Send(dlg, WM_PAINT, 0, 0);
}

}  // namespace fw
