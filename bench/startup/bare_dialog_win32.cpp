// The yardstick for Sarv.exe's start-up under Wine: the system's own dialog
// manager showing the main window's template (the same compiled script),
// with nothing behind it. Ends on Escape or the close box.
#include <windows.h>

namespace {

INT_PTR CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM)
{
    if ((msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || msg == WM_CLOSE) {
        EndDialog(hwnd, 0);
        return TRUE;
    }
    return msg == WM_INITDIALOG;
}

}  // namespace

int main()
{
    // IDD_SARV_DIALOG of sarv/resource.h.
    return static_cast<int>(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(102), nullptr, Proc, 0));
}
