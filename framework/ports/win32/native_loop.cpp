// Nested modal loops: the user's input to the core, what it passes on
// through IsDialogMessageW; and native timers.
#include "native.h"

#include <windows.h>

namespace fw::win32 {

namespace {

unsigned HeldKeys()
{
    return (GetKeyState(VK_SHIFT) < 0 ? fw::kModShift : 0u) | (GetKeyState(VK_CONTROL) < 0 ? fw::kModControl : 0u);
}

// A key, a character or a left press on one of our dialogs (root) as the
// core's one event; false for any other message. A key's Alt is the bit of
// its lParam: a dialog with no control focused gets its plain keys as
// "system" keys too, without it. The second press of a double click is a
// press as well.
bool ToInput(const MSG& msg, HWND root, fw::InputEvent* ev)
{
    const unsigned alt = (msg.lParam & (1 << 29)) ? fw::kModAlt : 0u;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        *ev = fw::InputEvent::KeyDown(static_cast<unsigned>(msg.wParam), HeldKeys() | alt);
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        *ev = fw::InputEvent::Char(static_cast<char32_t>(msg.wParam), HeldKeys() | alt);
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT at{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        MapWindowPoints(msg.hwnd, root, &at, 1);
        const unsigned mods = ((msg.wParam & MK_SHIFT) ? fw::kModShift : 0u) |
                              ((msg.wParam & MK_CONTROL) ? fw::kModControl : 0u) |
                              (GetKeyState(VK_MENU) < 0 ? fw::kModAlt : 0u);
        *ev = fw::InputEvent::MouseDown(fw::InputEvent::Button::Left, at.x, at.y, mods);
        return true;
    }
    }
    return false;
}

VOID CALLBACK TimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    // Called from whichever loop runs: ours, a message box's, the file dialog's.
    if (FwWindow* w = WindowOf(hwnd))
        TimerTick(w, id);
}

}  // namespace

void RunLoop(const bool* ended)
{
    MSG msg;
    while (!*ended) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0)   // leave WM_QUIT for the outermost loop
                PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        FwWindow* dlg = root ? DialogOf(root) : nullptr;
        fw::InputEvent ev;
        if (dlg && ToInput(msg, root, &ev)) {
            fw::InputResult result = Input(dlg, ev);
            if (result == fw::InputResult::Heard)
                TranslateMessage(&msg);   // its character follows
            if (result != fw::InputResult::Passed)
                continue;
        }
        if (dlg && IsDialogMessageW(root, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void WakeLoop()
{
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void StartTimer(Handle w, std::uintptr_t id, unsigned ms)
{
    // The same window and id again restarts the period, as the core wants.
    SetTimer(static_cast<HWND>(w), id, ms < USER_TIMER_MINIMUM ? USER_TIMER_MINIMUM : ms, TimerProc);
}

void StopTimer(Handle w, std::uintptr_t id)
{
    KillTimer(static_cast<HWND>(w), id);
}

}  // namespace fw::win32
