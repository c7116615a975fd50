// Message boxes, the file dialog and the help window, all system-modal
// loops in which the timers' callbacks keep running.
#include "dlg_template.h"
#include "native.h"

#include <commdlg.h>

#include <vector>

namespace fw::win32 {

namespace {

struct TextWindow {
    const std::wstring* text;
    int iconId;
};

const int kTextId = 100;
const UINT kShowFromTop = WM_APP;

INT_PTR CALLBACK TextProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG: {
        auto* tw = reinterpret_cast<const TextWindow*>(lParam);
        HWND edit = GetDlgItem(hwnd, kTextId);
        SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
        SendMessageW(GetDlgItem(hwnd, IDCANCEL), WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
        SetWindowTextW(edit, tw->text->c_str());
        // The text scrolls to its end while the window is being shown (as
        // Wine does): back to the top once it is up.
        PostMessageW(hwnd, kShowFromTop, 0, 0);
        if (tw->iconId) {
            HANDLE small = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(tw->iconId), IMAGE_ICON,
                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
            if (small)
                SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        }
        HWND owner = GetWindow(hwnd, GW_OWNER);
        RECT wr, area;
        GetWindowRect(hwnd, &wr);
        if (owner)
            GetWindowRect(owner, &area);
        else
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        int x = area.left + (area.right - area.left - (wr.right - wr.left)) / 2;
        int y = area.top + (area.bottom - area.top - (wr.bottom - wr.top)) / 2;
        SetWindowPos(hwnd, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SetFocus(GetDlgItem(hwnd, IDCANCEL));
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            EndDialog(hwnd, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(hwnd, IDCANCEL);
        return TRUE;
    case kShowFromTop: {
        HWND edit = GetDlgItem(hwnd, kTextId);
        SendMessageW(edit, EM_SETSEL, 0, 0);
        SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        return TRUE;
    }
    }
    return FALSE;
}

}  // namespace

int ShowMessageBox(Handle owner, const std::wstring& text, const std::wstring& caption, unsigned type)
{
    return MessageBoxW(static_cast<HWND>(owner), text.c_str(), caption.c_str(), type);
}

bool ShowFileDialog(Handle owner, const OpenFileRequest& req, std::wstring* path)
{
    std::vector<wchar_t> name(32768, L'\0');
    req.initialName.copy(name.data(), name.size() - 1);
    std::wstring filter = req.filter;
    filter.push_back(L'\0');   // the list ends with an empty pair
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = static_cast<HWND>(owner);
    ofn.lpstrFilter = req.filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(req.filterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = req.initialDir.empty() ? nullptr : req.initialDir.c_str();
    ofn.lpstrTitle = req.title.empty() ? nullptr : req.title.c_str();
    ofn.lpstrDefExt = req.defExt.empty() ? nullptr : req.defExt.c_str();
    // The program's own flags, so a typed name of a file that does not exist
    // is the program's to refuse (it asks for neither OFN_FILEMUSTEXIST nor
    // OFN_PATHMUSTEXIST). It writes nothing of its own: no recent-documents
    // entry, the working folder left as it was.
    const DWORD programsFlags = OFN_READONLY | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST |
                                OFN_FILEMUSTEXIST | OFN_CREATEPROMPT | OFN_NOREADONLYRETURN;
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_DONTADDTORECENT | (req.flags & programsFlags);
    BOOL ok = req.open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    if (!ok)
        return false;
    *path = name.data();
    return !path->empty();
}

void ShowTextWindow(Handle owner, const std::wstring& caption, const std::wstring& text, const std::wstring& closeText,
                    int iconId)
{
    TemplateBuilder t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 320, 260, caption);
    t.Control(0x0081, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 7, 7,
              306, 226, kTextId, L"");
    t.Control(0x0080, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 256, 239, 57, 14, IDCANCEL, closeText);
    TextWindow tw{&text, iconId};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.Get(), static_cast<HWND>(owner), TextProc,
                            reinterpret_cast<LPARAM>(&tw));
}

}  // namespace fw::win32
