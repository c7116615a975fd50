// set_clipboard TEXT: puts TEXT on the clipboard as Unicode text, for the
// end-to-end test to paste what typing cannot bring whole (Cyrillic under
// Wine).
#include <windows.h>

#include <cstring>
#include <cwchar>

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2)
        return 2;
    std::size_t bytes = (std::wcslen(argv[1]) + 1) * sizeof(wchar_t);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!mem)
        return 1;
    std::memcpy(GlobalLock(mem), argv[1], bytes);
    GlobalUnlock(mem);
    if (!OpenClipboard(nullptr))
        return 1;
    EmptyClipboard();
    bool ok = SetClipboardData(CF_UNICODETEXT, mem) != nullptr;
    CloseClipboard();
    return ok ? 0 : 1;
}
