// set_clipboard TEXT: puts TEXT on the clipboard as Unicode text, for the
// end-to-end test to paste what typing cannot bring whole (Cyrillic under
// Wine), and keeps it there until it is ended. Wine's clipboard lasts only
// while a program of its window station runs, and a desktop's clipboard
// manager empties it as it starts: whoever else changes the clipboard, the
// text is put back.
#include <windows.h>

#include <cstring>
#include <cwchar>

namespace {

const wchar_t* text = nullptr;

bool Put(HWND owner)
{
    std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!mem)
        return false;
    std::memcpy(GlobalLock(mem), text, bytes);
    GlobalUnlock(mem);
    if (!OpenClipboard(owner)) {
        GlobalFree(mem);
        return false;
    }
    EmptyClipboard();
    bool ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    if (!ok)
        GlobalFree(mem);
    CloseClipboard();
    return ok;
}

// Our own change makes us the owner; anyone else's, not. A clipboard that
// another program holds open is tried again shortly.
const UINT_PTR kRetry = 1;

void Keep(HWND keeper)
{
    if ((GetClipboardOwner() == keeper && IsClipboardFormatAvailable(CF_UNICODETEXT)) || Put(keeper))
        KillTimer(keeper, kRetry);
    else
        SetTimer(keeper, kRetry, 50, nullptr);
}

LRESULT CALLBACK KeeperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLIPBOARDUPDATE || (msg == WM_TIMER && wParam == kRetry))
        Keep(hwnd);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2)
        return 2;
    text = argv[1];
    // A message-only window: told of every change of the clipboard, never shown.
    WNDCLASSW wc{};
    wc.lpfnWndProc = KeeperProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"SarvTestClipboardKeeper";
    if (!RegisterClassW(&wc))
        return 1;
    HWND keeper = CreateWindowExW(0, wc.lpszClassName, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance,
                                  nullptr);
    if (!keeper || !AddClipboardFormatListener(keeper))
        return 1;
    Keep(keeper);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return static_cast<int>(msg.wParam);
}
