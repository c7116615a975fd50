// Nested modal loops with IsDialogMessageW, and native timers.
#include "native.h"

#include <windows.h>

namespace fw::win32 {

namespace {

// Enter, Escape, Tab and F1 on one of our dialogs go to the core, which
// knows the default button and the tab order. With no control focused the
// system sends keys to the active window as "system" keys; Alt is not held then.
bool DialogKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
        return false;
    if (msg.message == WM_SYSKEYDOWN && (msg.lParam & (1 << 29)))
        return false;   // Alt+key: the system menu and mnemonics
    FwWindow* dlg = msg.hwnd ? DialogOf(GetAncestor(msg.hwnd, GA_ROOT)) : nullptr;
    if (!dlg)
        return false;
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (msg.wParam) {
    case VK_RETURN:
        KeyPressed(dlg, KeyCode::Enter);
        return true;
    case VK_ESCAPE:
        KeyPressed(dlg, KeyCode::Escape);
        return true;
    case VK_TAB:
        if (ctrl)
            return false;
        KeyPressed(dlg, shift ? KeyCode::ShiftTab : KeyCode::Tab);
        return true;
    case VK_F1:
        if (shift || ctrl)
            return false;
        KeyPressed(dlg, KeyCode::F1);
        return true;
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
        if (DialogKey(msg))
            continue;
        HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        if (root && DialogOf(root) && IsDialogMessageW(root, &msg))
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
