// What the tests read back from the system's own windows, declared without
// <windows.h> (its types clash with the framework's). Windows are void*.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace probe {

// Dialog units to pixels for the templates' font: 6 x 13 base units, the
// core's at any dpi of the system.
inline int UnitsX(int x)
{
    return (x * 6 + 2) / 4;
}
inline int UnitsY(int y)
{
    return (y * 13 + 4) / 8;
}

struct NativeControl {
    std::wstring cls;      // the window class, e.g. "Button"
    int id = 0;
    int left = 0, top = 0, right = 0, bottom = 0;   // in the dialog's client pixels
    std::wstring text;
    unsigned style = 0;
    bool visible = false;
};

struct MenuEntry {
    unsigned id = 0;       // 0 for a separator
    std::wstring text;
};

void* TopLevelOf(void* control);
// The dialog's controls in the system's order of siblings (creation order).
std::vector<NativeControl> Controls(void* dlg);
std::wstring Caption(void* wnd);
void ClientSize(void* wnd, int* width, int* height);
int FontCharset(void* wnd);                 // of the font the window was given
std::vector<MenuEntry> SystemMenu(void* dlg);
// Paints the window and its children at once, whatever they need.
void PaintNow(void* wnd);
// 0xRRGGBB of the client area, row by row, as the system shows it.
std::vector<std::uint32_t> ClientPixels(void* wnd, int* width, int* height);
// A visible top-level window of this process with the exact caption (null if none).
void* FindCaption(const std::wstring& caption);
// The texts of the window's visible controls of the class, in order.
std::vector<std::wstring> TextsOf(void* wnd, const std::wstring& cls);
// The items of the window's combo boxes, all of them.
std::vector<std::wstring> ComboItems(void* wnd);
// Of the window's first edit control: its first visible line and its line count
// (-1 for both when it has none).
void EditLines(void* wnd, int* first, int* count);
// GDI drawing the text itself into 0xRRGGBB pixels, in the painter's face
// ("MS Sans Serif" asked for with the Cyrillic set, 11 pixels): what the
// painter's text must equal. Colours are 0x00BBGGRR, format DT_ flags.
void GdiDrawText(std::vector<std::uint32_t>& pixels, int width, int height, const std::wstring& text, int left,
                 int top, int right, int bottom, unsigned format, std::uint32_t color, std::uint32_t bkColor,
                 bool opaque);
void PressCancel(void* wnd);
// Puts a name in a file dialog's name box and presses its OK button.
void ChooseFileName(void* dlg, const std::wstring& name);
// The active window of this thread (a system dialog running its loop).
void* ActiveWindow();
// The system menu's item chosen, as the menu itself reports it.
void PostSysCommand(void* wnd, unsigned id);
// Files dropped at the client point, as the shell posts them: WM_DROPFILES
// with a DROPFILES block of wide names in global memory.
void PostDroppedFiles(void* wnd, const std::vector<std::wstring>& files, int x, int y);
// The user's left click at a client point of the window, and a key pressed
// and released (a virtual-key code), as the system's input: the system
// finds the window under the pointer, and the key goes to the focus.
void ClickAt(void* wnd, int x, int y);
void PressKey(unsigned vk);
// The system's mark of a window that takes dropped files (WS_EX_ACCEPTFILES).
bool AcceptsFiles(void* wnd);
// The name a screen reader is told of a window through the system's
// accessibility interface; false if nothing answers.
bool AccessibleName(void* wnd, std::wstring* name);

}  // namespace probe
