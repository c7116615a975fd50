/*
 * Reads the system's own windows back and acts on them for tests, passing windows as void* that H
 * turns back into HWND. The reading half asks the system directly for texts, classes, rectangles,
 * menus and pixels; searches by caption or class run an enumeration whose callback fills a struct
 * passed through LPARAM. The acting half posts messages or injects input, so those calls return
 * before the window has reacted, and its thread must run a message loop before a result can be
 * read. ClientPixels copies what is already drawn, so PaintNow belongs before it.
 */
#include "native_probe.h"

#include <fw/gdi_dib.h>
#include <windows.h>
#include <oleacc.h>
#include <shlobj.h>

#include <cstring>

#include <algorithm>

namespace probe {

namespace {

HWND H(void* w)
{
    return static_cast<HWND>(w);
}

// The length asked for first may be larger than the text really is, so the string is cut to the
// count actually copied; a window without text gives an empty string.
std::wstring Text(HWND w)
{
    int n = GetWindowTextLengthW(w);
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    n = GetWindowTextW(w, s.data(), n + 1);
    s.resize(static_cast<std::size_t>(n < 0 ? 0 : n));
    return s;
}

std::wstring ClassOf(HWND w)
{
    // Zeroed, so a failed call yields an empty name; a class name longer than 63 characters comes
    // back cut.
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    return cls;
}

struct Search {
    std::wstring caption;
    HWND found = nullptr;
};

// FALSE ends the enumeration at the first match. The process test stands first, so the text is
// fetched only from this process's visible windows.
BOOL CALLBACK ByCaption(HWND w, LPARAM p)
{
    auto* s = reinterpret_cast<Search*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId() && IsWindowVisible(w) && Text(w) == s->caption) {
        s->found = w;
        return FALSE;
    }
    return TRUE;
}

struct Collect {
    std::wstring cls;
    HWND parent;
    std::vector<HWND> found;
};

// Compares without regard to case, as the system does with class names, so "Edit" and "EDIT" both
// match. TRUE keeps the enumeration going, to gather every match.
BOOL CALLBACK Collector(HWND w, LPARAM p)
{
    auto* c = reinterpret_cast<Collect*>(p);
    if (IsWindowVisible(w) && lstrcmpiW(ClassOf(w).c_str(), c->cls.c_str()) == 0)
        c->found.push_back(w);
    return TRUE;
}

// EnumChildWindows also goes into children of children, so controls nested in a group or page are
// found, unlike in Controls, which walks direct children.
std::vector<HWND> Descendants(HWND w, const std::wstring& cls)
{
    Collect c{cls, w, {}};
    EnumChildWindows(w, Collector, reinterpret_cast<LPARAM>(&c));
    return c.found;
}

}  // namespace

// GA_ROOT follows parents but not owners, so an owned dialog gives itself rather than its owner's
// window.
void* TopLevelOf(void* control)
{
    return GetAncestor(H(control), GA_ROOT);
}

std::vector<NativeControl> Controls(void* dlg)
{
    std::vector<NativeControl> out;
    // Hidden children are listed too; their state is recorded in visible.
    for (HWND c = GetWindow(H(dlg), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        NativeControl n;
        n.cls = ClassOf(c);
        n.id = GetDlgCtrlID(c);
        RECT r;
        GetWindowRect(c, &r);
        // The rectangle is in screen coordinates; it is mapped as two points, the top left and
        // bottom right corners, into the dialog's client area.
        MapWindowPoints(nullptr, H(dlg), reinterpret_cast<POINT*>(&r), 2);
        n.left = r.left;
        n.top = r.top;
        n.right = r.right;
        n.bottom = r.bottom;
        n.text = Text(c);
        n.style = static_cast<unsigned>(GetWindowLongPtrW(c, GWL_STYLE));
        n.visible = IsWindowVisible(c) != FALSE;
        out.push_back(n);
    }
    return out;
}

std::wstring Caption(void* wnd)
{
    return Text(H(wnd));
}

void ClientSize(void* wnd, int* width, int* height)
{
    RECT r{};
    GetClientRect(H(wnd), &r);
    *width = r.right - r.left;
    *height = r.bottom - r.top;
}

int FontCharset(void* wnd)
{
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(H(wnd), WM_GETFONT, 0, 0));
    // No font handle means the window was never given one and draws in the system font; that is
    // reported as -1.
    LOGFONTW lf{};
    if (!font || !GetObjectW(font, sizeof lf, &lf))
        return -1;
    return lf.lfCharSet;
}

std::vector<MenuEntry> SystemMenu(void* dlg)
{
    std::vector<MenuEntry> out;
    // FALSE asks for the menu as it now stands; TRUE would reset it to the default one.
    HMENU menu = GetSystemMenu(H(dlg), FALSE);
    int n = menu ? GetMenuItemCount(menu) : 0;
    for (int i = 0; i < n; ++i) {
        MenuEntry e;
        UINT id = GetMenuItemID(menu, i);
        // GetMenuItemID gives -1 for an item that opens a submenu; it is reported as 0, like a
        // separator.
        e.id = id == static_cast<UINT>(-1) ? 0 : id;
        wchar_t text[128] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        e.text = text;
        out.push_back(e);
    }
    return out;
}

void PaintNow(void* wnd)
{
    RedrawWindow(H(wnd), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

std::vector<std::uint32_t> ClientPixels(void* wnd, int* width, int* height)
{
    ClientSize(wnd, width, height);
    int w = *width, h = *height;
    BITMAPINFO bi = fw::gdi::TopDownBitmap(w, h);
    void* bits = nullptr;
    HDC screen = GetDC(H(wnd));
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    // GDI may batch drawing calls, so the copy must be flushed before the bits are read through
    // the pointer.
    GdiFlush();
    // Copied out here because the bits belong to the bitmap and go with it when it is deleted
    // below.
    std::vector<std::uint32_t> out(static_cast<const std::uint32_t*>(bits),
                                   static_cast<const std::uint32_t*>(bits) + static_cast<std::size_t>(w) * h);
    for (auto& p : out)
        p &= 0xFFFFFFu;
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(H(wnd), screen);
    return out;
}

void* FindCaption(const std::wstring& caption)
{
    Search s{caption, nullptr};
    EnumWindows(ByCaption, reinterpret_cast<LPARAM>(&s));
    return s.found;
}

std::vector<std::wstring> TextsOf(void* wnd, const std::wstring& cls)
{
    std::vector<std::wstring> out;
    for (HWND c : Descendants(H(wnd), cls))
        out.push_back(Text(c));
    return out;
}

std::vector<std::wstring> ComboItems(void* wnd)
{
    std::vector<std::wstring> out;
    for (HWND c : Descendants(H(wnd), L"ComboBox")) {
        LRESULT n = SendMessageW(c, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            LRESULT len = SendMessageW(c, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
            if (len < 0)
                continue;
            // One character more than the length, for the NUL that CB_GETLBTEXT writes; the resize
            // drops it again.
            std::wstring s(static_cast<std::size_t>(len) + 1, L'\0');
            SendMessageW(c, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()));
            s.resize(static_cast<std::size_t>(len));
            out.push_back(s);
        }
    }
    return out;
}

void EditLines(void* wnd, int* first, int* count)
{
    *first = *count = -1;
    for (HWND c : Descendants(H(wnd), L"Edit")) {
        *first = static_cast<int>(SendMessageW(c, EM_GETFIRSTVISIBLELINE, 0, 0));
        *count = static_cast<int>(SendMessageW(c, EM_GETLINECOUNT, 0, 0));
        return;
    }
}

void GdiDrawText(std::vector<std::uint32_t>& pixels, int width, int height, const std::wstring& text, int left,
                 int top, int right, int bottom, unsigned format, std::uint32_t color, std::uint32_t bkColor,
                 bool opaque)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    BITMAPINFO bi = fw::gdi::TopDownBitmap(width, height);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<std::uint32_t*>(bits);
    // The caller's picture goes in first, so transparent text lands on it. pixels must not hold
    // more than width times height values.
    std::copy(pixels.begin(), pixels.end(), px);
    HGDIOBJ oldBitmap = SelectObject(dc, dib);
    HGDIOBJ oldFont = SelectObject(dc, font);
    // Colours go in as 0x00BBGGRR but pixels come back as 0xRRGGBB: red is passed as 0x0000FF and
    // read as 0xFF0000.
    SetTextColor(dc, color);
    SetBkColor(dc, bkColor);
    SetBkMode(dc, opaque ? OPAQUE : TRANSPARENT);
    RECT r{left, top, right, bottom};
    // DT_NOPREFIX is added to whatever the caller asks, so an ampersand is drawn as itself and
    // underlines nothing.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOPREFIX);
    GdiFlush();
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = px[i] & 0xFFFFFFu;
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(dib);
    DeleteObject(font);
    DeleteDC(dc);
}

void PressCancel(void* wnd)
{
    PostMessageW(H(wnd), WM_COMMAND, IDCANCEL, 0);
}

void ChooseFileName(void* dlg, const std::wstring& name)
{
    // The name box is an edit (edt1) or a combo box with one (cmb13).
    for (int id : {0x480, 0x47C})
        if (HWND box = GetDlgItem(H(dlg), id))
            SetWindowTextW(box, name.c_str());
    // Posted after the name is set, so the dialog's own loop handles OK once this call has
    // returned.
    PostMessageW(H(dlg), WM_COMMAND, IDOK, 0);
}

void* ActiveWindow()
{
    return GetActiveWindow();
}

void PostSysCommand(void* wnd, unsigned id)
{
    PostMessageW(H(wnd), WM_SYSCOMMAND, id, 0);
}

void PostDroppedFiles(void* wnd, const std::vector<std::wstring>& files, int x, int y)
{
    // The names one after another, each ended by a NUL, and one more NUL.
    std::wstring names;
    for (const std::wstring& f : files)
        names += f + L'\0';
    // For "a" and "bc" the list is a, NUL, b, c, NUL, NUL: six characters, 12 bytes after the
    // header.
    names += L'\0';
    const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(block));
    drop->pFiles = sizeof(DROPFILES);
    drop->pt = POINT{x, y};
    // The point is in client coordinates, not screen ones.
    drop->fNC = FALSE;
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    // The block is not freed here: it passes to the window that handles the message, which
    // releases it with DragFinish.
    PostMessageW(H(wnd), WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}

void ClickAt(void* wnd, int x, int y)
{
    POINT at{x, y};
    ClientToScreen(H(wnd), &at);
    // The press carries its own place, at the pixel's centre on the
    // system's scale of the screen (0 to 65536 across).
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    INPUT press[3] = {};
    for (INPUT& in : press) {
        in.type = INPUT_MOUSE;
        // On a screen 1920 wide, x = 960 gives (960 * 65536 + 32768) / 1920 = 32785, which scales
        // back to 960.5, inside the same pixel. The long long factor keeps the product from
        // overflowing 32 bits.
        in.mi.dx = static_cast<LONG>((at.x * 65536LL + 32768) / cx);
        in.mi.dy = static_cast<LONG>((at.y * 65536LL + 32768) / cy);
    }
    press[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    press[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    // One call for all three, so no other input can come between the move, the press and the
    // release.
    SendInput(3, press, sizeof(INPUT));
}

void PressKey(unsigned vk)
{
    INPUT key[2] = {};
    key[0].type = key[1].type = INPUT_KEYBOARD;
    key[0].ki.wVk = key[1].ki.wVk = static_cast<WORD>(vk);
    key[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, key, sizeof(INPUT));
}

bool AcceptsFiles(void* wnd)
{
    return (GetWindowLongPtrW(H(wnd), GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
}

bool AccessibleName(void* wnd, std::wstring* name)
{
    // Also succeeds when COM is already set up this way on the thread, and CoUninitialize balances
    // that too; a thread in the other threading model gets false.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return false;
    bool ok = false;
    IAccessible* acc = nullptr;
    // __uuidof: the import library's IID_IAccessible is no GUID under this toolchain.
    if (SUCCEEDED(AccessibleObjectFromWindow(H(wnd), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                             reinterpret_cast<void**>(&acc))) &&
        acc) {
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        // Asks for the name of the window's object itself, not of one of its child elements.
        self.lVal = CHILDID_SELF;
        BSTR text = nullptr;
        if (SUCCEEDED(acc->get_accName(self, &text))) {
            *name = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
            ok = true;
        }
        SysFreeString(text);
        // The interface must be released before CoUninitialize, which may unload what stands
        // behind it.
        acc->Release();
    }
    CoUninitialize();
    return ok;
}

}  // namespace probe
