// Reading the X screen for end-to-end tests: pixels, screenshots, window
// geometry, and the close request a window manager would send.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace e2e {

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // root coordinates
};

class XProbe {
public:
    XProbe();  // opens $DISPLAY; throws std::runtime_error when it cannot
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    // 0xRRGGBB of the screen pixel at root coordinates.
    std::uint32_t Pixel(int x, int y);
    // A rectangle of them, row by row; empty when it is not on the screen.
    std::vector<std::uint32_t> Pixels(int x, int y, int width, int height);
    // Writes the whole screen, or a rectangle of it, as PNG.
    bool Screenshot(const std::string& path, int x = 0, int y = 0, int width = 0, int height = 0);
    // The window's inside in root coordinates (a GTK top-level: its client area).
    bool WindowGeometry(unsigned long window, Geometry& out);
    // WM_DELETE_WINDOW, as the close box of a window manager sends it.
    bool RequestClose(unsigned long window);
    // Mapped top-level windows whose title contains text (UTF-8; xdotool's
    // name search does not match Cyrillic), in stacking order, bottom first.
    std::vector<unsigned long> FindWindows(const std::string& text);
    // The top-level window's title (_NET_WM_NAME, else WM_NAME).
    std::string WindowName(unsigned long window);
    // Drags the files (absolute paths) from a window of ours and drops them
    // at the root point, by the desktop's drag-and-drop protocol (XDND:
    // XdndEnter, XdndPosition, XdndDrop, the names as a text/uri-list
    // selection). True when the window there took the drop and said it was
    // done; otherwise why says what went wrong.
    bool DropFiles(const std::vector<std::string>& paths, int x, int y, std::string* why = nullptr);
    // The text of the CLIPBOARD selection (UTF-8), asked of its owner; false
    // when it has none or gives no text within the time.
    bool ClipboardText(std::string* text, int timeoutMs = 2000);
    // Puts the Cyrillic letters on spare keycodes of the keyboard map.
    // Without them xdotool remaps a key for each letter it types and puts it
    // back, and a program that reads the map a little late sees other
    // letters or none.
    void AddCyrillicKeys();

private:
    ::_XDisplay* m_display;
};

// "RRGGBB" in upper-case hex.
std::string HexColour(std::uint32_t rgb);

}  // namespace e2e
