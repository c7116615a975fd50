// The close box, system-menu items, painting, timer ticks and dropped files.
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

void DispatchDropFiles(FwWindow* dlg, const std::vector<std::string>& paths, CPoint point)
{
    if (!AcceptsInput(dlg) || !dlg->acceptFiles || paths.empty())
        return;
    const bool inClient = CRect(0, 0, dlg->rect.Width(), dlg->rect.Height()).PtInRect(point);
    Send(dlg, WM_DROPFILES, reinterpret_cast<WPARAM>(NewDrop(paths, point, inClient)), 0);
}

}  // namespace fw
