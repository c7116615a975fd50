// The installed backend and the input it reports.
#include "core.h"

#include <cstdio>
#include <cstdlib>

namespace fw {

namespace {
std::unique_ptr<Backend> g_backend;
unsigned g_modalSerial = 0;

// MulDiv's rounding: half away from zero.
int MulDivRound(int value, int num, int den)
{
    // The product is formed in 64 bits, so it cannot overflow before the division. For 3 * 6 / 4
    // it is 18, then 20 / 4 = 5; for -3 it is -18, then -20 / 4 = -5.
    long long p = static_cast<long long>(value) * num;
    long long q = (p >= 0 ? p + den / 2 : p - den / 2) / den;
    return static_cast<int>(q);
}
}  // namespace

// For callers that cannot go on without a backend: it aborts where TryBackend would return null.
Backend& CurrentBackend()
{
    if (!g_backend) {
        std::fputs("fw: no window backend installed\n", stderr);
        std::abort();
    }
    return *g_backend;
}

void SetBackend(std::unique_ptr<Backend> backend)
{
    g_backend = std::move(backend);
}

Backend* TryBackend()
{
    return g_backend.get();
}

Backend* BackendOf(const FwWindow* w)
{
    if (!g_backend || !w)
        return nullptr;
    // The walk stops at the first dialog, because a dialog's own parent is its owner, which is
    // another window.
    const FwWindow* top = w;
    while (top->kind != FwWindow::Kind::Dialog && top->parent)
        top = top->parent;
    // Offscreen canvases, and trees not yet created or already destroyed,
    // have no backend window.
    return !top->offscreen && IsOpenDialog(top) ? g_backend.get() : nullptr;
}

unsigned ModalSerial()
{
    return g_modalSerial;
}

void BumpModalSerial()
{
    ++g_modalSerial;
}

// Sizes are rounded on their own and then added to the rounded origin, so equal controls stay
// equal wherever they stand. For 7, 7, 50, 14 the origin is 11, 11 and the size 75 x 23, giving
// the rectangle 11, 11, 86, 34.
CRect DialogUnitsToPixels(int x, int y, int cx, int cy)
{
    int px = MulDivRound(x, 6, 4);
    int py = MulDivRound(y, 13, 8);
    return CRect(px, py, px + MulDivRound(cx, 6, 4), py + MulDivRound(cy, 13, 8));
}

void DispatchClick(FwWindow* button)
{
    if (!button || !button->parent || !button->IsPushButton())
        return;
    FwWindow* dlg = button->TopLevel();
    if (!AcceptsInput(dlg) || !button->enabled || !button->visible)
        return;
    SendCommand(dlg, BN_CLICKED, button->id, button);
}

void DispatchFocusChange(FwWindow* lost, FwWindow* gained)
{
    (void)lost;   // the core's own record says which control had the focus
    if (!gained || gained->kind == FwWindow::Kind::Dialog)
        return;
    FwWindow* dlg = gained->TopLevel();
    // A report of the focus already on record is dropped, so SetFocusTo does not run twice for one
    // change.
    if (!AcceptsInput(dlg) || dlg->focus == gained)
        return;
    SetFocusTo(gained);
}

void DispatchTimer(FwWindow* w, UINT_PTR id)
{
    // Timers reach a window even while a modal window of its own disables it.
    if (!IsOpenDialog(w) || w->modalEnded)
        return;
    Send(w, WM_TIMER, id, 0);
}

void DispatchKey(FwWindow* dlg, Key key)
{
    if (!AcceptsInput(dlg))
        return;
    switch (key) {
    case Key::Enter: {
        // The focused push button, else the default one.
        FwWindow* button = dlg->focus;
        // A focused edit field, or a focused button that is disabled, hands Enter on to the first
        // default button.
        if (!button || !button->IsPushButton() || !button->enabled) {
            button = nullptr;
            for (auto& c : dlg->children)
                if (c->IsDefaultButton()) {
                    button = c.get();
                    break;
                }
        }
        // A disabled or hidden default button swallows Enter. Only a dialog with no default button
        // at all falls through to a plain IDOK.
        if (button && (!button->enabled || !button->visible))
            return;
        SendCommand(dlg, BN_CLICKED, button ? button->id : IDOK, button);
        break;
    }
    case Key::Escape: {
        FwWindow* cancel = dlg->Child(IDCANCEL);
        // A disabled Cancel button blocks Escape, but a dialog without one still receives
        // IDCANCEL.
        if (cancel && !cancel->enabled)
            return;
        SendCommand(dlg, BN_CLICKED, IDCANCEL, cancel);
        break;
    }
    case Key::F1:
        SendCommand(dlg, 0, ID_HELP, nullptr);
        break;
    case Key::Tab:
    case Key::ShiftTab: {
        std::vector<FwWindow*> stops;
        // The order of the children is the tab order; disabled and hidden controls are passed
        // over.
        for (auto& c : dlg->children)
            if ((c->style & WS_TABSTOP) && c->enabled && c->visible)
                stops.push_back(c.get());
        if (stops.empty())
            return;
        int n = static_cast<int>(stops.size());
        int at = -1;
        for (int i = 0; i < n; i++)
            if (stops[i] == dlg->focus)
                at = i;
        // Both directions wrap around. With three stops and the focus on the first, Shift+Tab
        // gives (0 + 3 - 1) % 3 = 2; adding n keeps the index from going negative. When no stop
        // has the focus, Tab takes the first and Shift+Tab the last.
        int next;
        if (key == Key::Tab)
            next = at < 0 ? 0 : (at + 1) % n;
        else
            next = at < 0 ? n - 1 : (at + n - 1) % n;
        SetFocusTo(stops[next]);
        break;
    }
    case Key::AltSpace:
        break;   // the backend pops up the system menu itself
    }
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
    // Being open is enough here, unlike for input: an owner disabled by a modal window must still
    // repaint.
    if (!IsOpenDialog(dlg))
        return;
    Send(dlg, WM_PAINT, 0, 0);
}

}  // namespace fw
