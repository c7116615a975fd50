// window_text TITLE ID...: prints the text of each control ID of the
// top-level window titled TITLE, one a line in UTF-8, for the end-to-end
// tests to read what a window says; exit 1 when no window has that title.
// It shows no window of its own, so the one under test keeps its focus.
#include <windows.h>

#include <cwchar>
#include <string>

int main()
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3)
        return 2;
    HWND dlg = FindWindowW(nullptr, argv[1]);
    if (!dlg)
        return 1;
    std::string out;
    for (int i = 2; i < argc; i++) {
        std::wstring text(4096, L'\0');
        HWND item = GetDlgItem(dlg, _wtoi(argv[i]));
        const int n = item ? GetWindowTextW(item, &text[0], static_cast<int>(text.size())) : 0;
        text.resize(static_cast<std::size_t>(n));
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), n, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(bytes), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.data(), n, &utf8[0], bytes, nullptr, nullptr);
        out += utf8 + '\n';
    }
    DWORD written = 0;
    return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr)
               ? 0
               : 1;
}
