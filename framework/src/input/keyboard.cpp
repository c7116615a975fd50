// The dialog keyboard: Enter, Escape, Tab order and F1, the same on every port.
#include "core.h"

namespace fw {

namespace {

// Enter: the focused push button, else the default one, else IDOK.
void PressEnter(FwWindow* dlg)
{
    FwWindow* button = dlg->focus;
    if (!button || !button->IsPushButton() || !button->enabled) {
        button = nullptr;
        for (auto& c : dlg->children)
            if (c->IsDefaultButton()) {
                button = c.get();
                break;
            }
    }
    if (button && (!button->enabled || !button->visible))
        return;
    SendCommand(dlg, BN_CLICKED, button ? button->id : IDOK, button);
}

void PressEscape(FwWindow* dlg)
{
    FwWindow* cancel = dlg->Child(IDCANCEL);
    if (cancel && !cancel->enabled)
        return;
    SendCommand(dlg, BN_CLICKED, IDCANCEL, cancel);
}

// The enabled, visible tab stops of a dialog, in template order.
std::vector<FwWindow*> TabStops(FwWindow* dlg)
{
    std::vector<FwWindow*> stops;
    for (auto& c : dlg->children)
        if ((c->style & WS_TABSTOP) && c->enabled && c->visible)
            stops.push_back(c.get());
    return stops;
}

// Tab and Shift+Tab: the next or previous enabled, visible tab stop, around.
void MoveTab(FwWindow* dlg, bool forward)
{
    std::vector<FwWindow*> stops = TabStops(dlg);
    if (stops.empty())
        return;
    int n = static_cast<int>(stops.size());
    int at = -1;
    for (int i = 0; i < n; i++)
        if (stops[i] == dlg->focus)
            at = i;
    int next;
    if (forward)
        next = at < 0 ? 0 : (at + 1) % n;
    else
        next = at < 0 ? n - 1 : (at + n - 1) % n;
    SetFocusTo(stops[next]);
}

}  // namespace

void DispatchKey(FwWindow* dlg, Key key)
{
    if (!AcceptsInput(dlg))
        return;
    switch (key) {
    case Key::Enter:
        PressEnter(dlg);
        break;
    case Key::Escape:
        PressEscape(dlg);
        break;
    case Key::F1:
        SendCommand(dlg, 0, ID_HELP, nullptr);
        break;
    case Key::Tab:
    case Key::ShiftTab:
        MoveTab(dlg, key == Key::Tab);
        break;
    }
}

}  // namespace fw
