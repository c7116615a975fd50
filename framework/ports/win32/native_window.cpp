// Dialogs as Win32 windows: a frame from an in-memory template, its controls
// created from the core's record at the core's pixel rectangles, the picture
// painted from the core's pixels.
#include "dlg_template.h"
#include "native.h"

#include <fw/gdi_dib.h>

#include <commctrl.h>
#include <shellapi.h>

#include <map>

namespace fw::win32 {

namespace {

HWND H(Handle h)
{
    return static_cast<HWND>(h);
}

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        return FALSE;   // the core gives the focus
    case WM_COMMAND: {
        FwWindow* c = lParam ? WindowOf(reinterpret_cast<HWND>(lParam)) : nullptr;
        if (!c)
            return TRUE;   // IDOK / IDCANCEL of the dialog manager: the core handles those keys
        switch (HIWORD(wParam)) {
        case BN_CLICKED:
        case BN_DOUBLECLICKED:   // BS_NOTIFY's second click of a quick pair: a click all the same
            Clicked(c);
            break;
        case BN_SETFOCUS:
        case EN_SETFOCUS:
            FocusGained(c);
            break;
        }
        return TRUE;
    }
    case WM_SYSCOMMAND: {
        FwWindow* dlg = DialogOf(hwnd);
        if (!dlg)
            return FALSE;
        UINT id = static_cast<UINT>(wParam);
        if ((id & 0xFFF0) == SC_CLOSE) {
            CloseAsked(dlg);
            return TRUE;
        }
        if (id < 0xF000) {   // the program's own items
            SysCommand(dlg, id);
            return TRUE;
        }
        return FALSE;   // move, minimise, the menu itself
    }
    case WM_CLOSE:
        if (FwWindow* dlg = DialogOf(hwnd))
            CloseAsked(dlg);
        return TRUE;
    case WM_ERASEBKGND:
        // The picture covers the whole client area.
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 1);
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        int w = 0, h = 0;
        FwWindow* dlg = DialogOf(hwnd);
        const std::uint32_t* pixels = dlg ? Paint(dlg, &w, &h) : nullptr;
        if (pixels && w > 0 && h > 0) {
            // The core's rows are a top-down 32-bit DIB as they stand.
            BITMAPINFO bi = gdi::TopDownBitmap(w, h);
            StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, pixels, &bi, DIB_RGB_COLORS, SRCCOPY);
        }
        EndPaint(hwnd, &ps);
        return TRUE;
    }
    case WM_DRAWITEM: {
        // A frame: the picture's own pixels under it, so that it shows what
        // the dialog shows there whichever of the two paints last.
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        FwWindow* dlg = DialogOf(hwnd);
        if (!dlg || item->CtlType != ODT_STATIC)
            return FALSE;
        int w = 0, h = 0;
        if (const std::uint32_t* pixels = Shown(dlg, &w, &h)) {
            POINT at{0, 0};
            MapWindowPoints(item->hwndItem, hwnd, &at, 1);
            BITMAPINFO bi = gdi::TopDownBitmap(w, h);
            StretchDIBits(item->hDC, -at.x, -at.y, w, h, 0, 0, w, h, pixels, &bi, DIB_RGB_COLORS, SRCCOPY);
        }
        return TRUE;
    }
    case WM_MOVE:
        if (FwWindow* dlg = DialogOf(hwnd))
            Moved(dlg);
        return FALSE;
    case WM_DROPFILES: {
        // Read whole and released before the program hears of it.
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        std::vector<std::wstring> files(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
        for (UINT i = 0; i < files.size(); ++i) {
            files[i].assign(DragQueryFileW(drop, i, nullptr, 0), L'\0');
            files[i].resize(DragQueryFileW(drop, i, files[i].data(), static_cast<UINT>(files[i].size()) + 1));
        }
        POINT at{0, 0};
        DragQueryPoint(drop, &at);
        DragFinish(drop);
        if (FwWindow* dlg = DialogOf(hwnd))
            FilesDropped(dlg, files, at.x, at.y);
        return TRUE;
    }
    }
    return FALSE;
}

// Needs the window's final size, so it runs after the resize. An owner from 100 to 900 and a
// window 300 wide give x = 100 + (800 - 300) / 2 = 350. A window wider than its owner can come out
// negative, and is then put at 0. A hidden owner is passed over for the work area.
void CentreOn(HWND win, HWND owner)
{
    RECT wr, area;
    GetWindowRect(win, &wr);
    if (owner && IsWindowVisible(owner))
        GetWindowRect(owner, &area);
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    int w = wr.right - wr.left, h = wr.bottom - wr.top;
    int x = area.left + (area.right - area.left - w) / 2;
    int y = area.top + (area.bottom - area.top - h) / 2;
    SetWindowPos(win, nullptr, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A dialog's pixels are those of 96 dpi whatever the system's (base units
// 6 x 13), and so is an icon on it: the system's icon size at 96 dpi, as the
// other ports show it. The system's own size grows with its dpi and would
// cover the text beside the icon.
const int kDialogIconSize = 32;

// Loaded once and kept: a shared load would hand back the icon of the
// system's size that the title bar loaded first.
HICON DialogIcon(int id)
{
    static std::map<int, HICON> loaded;
    auto it = loaded.find(id);
    if (it == loaded.end())
        it = loaded.emplace(id, static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                                               IMAGE_ICON, kDialogIconSize, kDialogIconSize, 0)))
                 .first;
    return it->second;
}

HWND CreateControl(HWND dlg, const ControlDesc& c)
{
    const wchar_t* cls = L"Static";
    DWORD style = WS_CHILD | (c.visible ? WS_VISIBLE : 0) | (c.enabled ? 0 : WS_DISABLED) |
                  (c.tabStop ? WS_TABSTOP : 0) | (c.group ? WS_GROUP : 0);
    DWORD exStyle = 0;
    int x = c.rect.left, y = c.rect.top, w = c.rect.right - c.rect.left, h = c.rect.bottom - c.rect.top;
    switch (c.kind) {
    case Kind::PushButton:
        cls = L"Button";
        style |= BS_PUSHBUTTON | BS_NOTIFY;
        break;
    case Kind::DefaultButton:
        cls = L"Button";
        style |= BS_DEFPUSHBUTTON | BS_NOTIFY;
        break;
    case Kind::GroupBox:
        cls = L"Button";
        style |= BS_GROUPBOX;
        break;
    case Kind::Edit:
        cls = L"Edit";
        style |= ES_LEFT | ES_AUTOHSCROLL;
        exStyle |= WS_EX_CLIENTEDGE;
        break;
    case Kind::StaticText:
        style |= (c.align == Align::Center ? SS_CENTER : c.align == Align::Right ? SS_RIGHT : SS_LEFT) |
                 (c.noPrefix ? SS_NOPREFIX : 0);
        break;
    case Kind::Frame:
        // Owner-drawn, so its text is kept for screen readers and never
        // painted; a static lets clicks and dropped files through to the dialog.
        style |= SS_OWNERDRAW | SS_NOPREFIX;
        break;
    case Kind::Icon:
        style |= SS_ICON;
        w = h = kDialogIconSize;
        break;
    }
    HWND hwnd = CreateWindowExW(exStyle, cls, c.text.c_str(), style, x, y, w, h, dlg,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        return nullptr;
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
    if (c.kind == Kind::Icon && c.iconId)
        if (HICON icon = DialogIcon(c.iconId))
            SendMessageW(hwnd, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    return hwnd;
}

}  // namespace

HFONT DialogFont()
{
    // 8 points at 96 dpi are 8 * 96 / 72, rounded to 11 pixels; the minus sign asks for character
    // height rather than cell height. The font is made on the first call and kept, because
    // controls go on using the handle they were given.
    static HFONT font = CreateFontW(-MulDiv(8, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    return font;
}

Handle CreateDialogWindow(const DialogDesc& desc, std::vector<Handle>& handles)
{
    // The static runs the registration once, before the first dialog is made.
    static bool initialised = [] {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)initialised;

    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // A dialog without an owner gets its own taskbar button.
    DWORD exStyle = desc.owner ? 0 : WS_EX_APPWINDOW;
    // The template has no size of its own: templates count in dialog units, while the core's size
    // is in pixels and is applied below.
    TemplateBuilder t(style, exStyle, 0, 0, desc.caption);
    HWND hwnd = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), t.Get(), H(desc.owner), DialogProc, 0);
    // Sized before the failure return, so the caller can index it by control in either case.
    handles.assign(desc.controls.size(), nullptr);
    if (!hwnd)
        return nullptr;
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
    // The client area is the core's, to the pixel.
    RECT r{0, 0, desc.clientWidth, desc.clientHeight};
    // The styles are read back from the window because the dialog manager may have added some,
    // such as the modal frame's extended style. With a 3 pixel frame and a 19 pixel caption, a
    // client area of 300 by 200 would need a window of 306 by 225.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CentreOn(hwnd, H(desc.owner));
    for (std::size_t i = 0; i < desc.controls.size(); ++i)
        handles[i] = CreateControl(hwnd, desc.controls[i]);
    return hwnd;
}

void ShowDialogWindow(Handle dlg)
{
    ShowWindow(H(dlg), SW_SHOW);
    SetForegroundWindow(H(dlg));
    // Sends WM_PAINT at once instead of waiting for the loop, so the core's painting runs before
    // this returns.
    UpdateWindow(H(dlg));
}

void DestroyDialogWindow(Handle dlg)
{
    DestroyWindow(H(dlg));
}

void EnableNative(Handle w, bool enabled)
{
    HWND hwnd = H(w);
    // A control losing the focus as it goes grey leaves it on its dialog,
    // so that the keyboard still reaches the dialog.
    if (!enabled && GetFocus() == hwnd && GetParent(hwnd))
        SetFocus(GetParent(hwnd));
    EnableWindow(hwnd, enabled ? TRUE : FALSE);
}

// The change notices an edit sends for this are ignored by DialogProc, so the core gets no echo of
// its own text.
void SetNativeText(Handle w, const std::wstring& text)
{
    SetWindowTextW(H(w), text.c_str());
}

std::wstring NativeText(Handle w)
{
    // The reported length may exceed the real one, so the text is cut to what was copied. For
    // "abc" that is a buffer of 4 and a result of 3.
    int n = GetWindowTextLengthW(H(w));
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    n = GetWindowTextW(H(w), text.data(), n + 1);
    text.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return text;
}

// One resource id serves both sizes. A size that can't be loaded leaves that icon of the window
// unchanged.
void SetIcons(Handle dlg, int iconId)
{
    HINSTANCE inst = GetModuleHandleW(nullptr);
    HANDLE big = LoadImageW(inst, MAKEINTRESOURCEW(iconId), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                            GetSystemMetrics(SM_CYICON), LR_SHARED);
    HANDLE small = LoadImageW(inst, MAKEINTRESOURCEW(iconId), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                              GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    if (big)
        SendMessageW(H(dlg), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small)
        SendMessageW(H(dlg), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void AcceptFiles(Handle dlg, bool accept)
{
    DragAcceptFiles(H(dlg), accept ? TRUE : FALSE);
}

void FocusNative(Handle w)
{
    SetFocus(H(w));
}

void SelectAll(Handle edit)
{
    SendMessageW(H(edit), EM_SETSEL, 0, -1);
}

bool Iconic(Handle dlg)
{
    return IsIconic(H(dlg)) != FALSE;
}

void InvalidateBox(Handle dlg, const Box& box)
{
    // The controls over the box are painted again after the picture.
    RECT r{box.left, box.top, box.right, box.bottom};
    // This marks the area and doesn't paint; WM_PAINT follows from the loop, so several boxes can
    // share one paint.
    RedrawWindow(H(dlg), &r, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

std::uint32_t ButtonFace()
{
    return GetSysColor(COLOR_BTNFACE);
}

void ClientOrigin(Handle dlg, int* x, int* y)
{
    POINT p{0, 0};
    ClientToScreen(H(dlg), &p);
    *x = p.x;
    *y = p.y;
}

void AppendSystemMenu(Handle dlg, const std::vector<MenuItem>& items)
{
    // FALSE gives the window's own copy of the menu, which may be changed. A second call would
    // append the items again, so the caller keeps count. Ids must lie below 0xF000 for DialogProc
    // to pass them on.
    HMENU menu = GetSystemMenu(H(dlg), FALSE);
    if (!menu)
        return;
    for (const MenuItem& item : items) {
        if (item.separator)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING, item.id, item.text.c_str());
    }
}

void OpenSystemMenu(Handle dlg)
{
    SendMessageW(H(dlg), WM_SYSCOMMAND, SC_KEYMENU, ' ');
}

}  // namespace fw::win32
