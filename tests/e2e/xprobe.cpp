#include "xprobe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <cstdio>
#include <utility>
#include <stdexcept>

namespace e2e {

namespace {
// Windows come and go while we look at them: a request about one that has
// just gone fails, and that is no reason to end the test.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }
}  // namespace

XProbe::XProbe() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        throw std::runtime_error("cannot open the X display");
    XSetErrorHandler(IgnoreXErrors);
}

XProbe::~XProbe() { XCloseDisplay(m_display); }

void XProbe::AddCyrillicKeys()
{
    if (XKeysymToKeycode(m_display, XK_Cyrillic_a) != 0)
        return;   // an earlier test of this server put them there
    // Lower and upper case of each letter: the alphabet's block, and yo.
    std::vector<std::pair<KeySym, KeySym>> letters = {{XK_Cyrillic_io, XK_Cyrillic_IO}};
    for (KeySym k = XK_Cyrillic_yu; k <= XK_Cyrillic_hardsign; ++k)
        letters.push_back({k, k + (XK_Cyrillic_YU - XK_Cyrillic_yu)});
    int minCode = 0, maxCode = 0, perCode = 0;
    XDisplayKeycodes(m_display, &minCode, &maxCode);
    KeySym* map = XGetKeyboardMapping(m_display, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    if (!map)
        return;
    // The server has too few empty keycodes, and xdotool wants one of them;
    // the keys that only carry vendor keysyms (media keys) are taken instead.
    auto vendorOnly = [](const KeySym* syms, int n) {
        bool any = false;
        for (int i = 0; i < n; ++i) {
            if (syms[i] == NoSymbol)
                continue;
            if (syms[i] < 0x10080000 || syms[i] > 0x1008FFFF)
                return false;
            any = true;
        }
        return any;
    };
    std::size_t next = 0;
    for (int code = maxCode; code >= minCode && next < letters.size(); --code) {
        if (!vendorOnly(map + static_cast<std::size_t>(code - minCode) * perCode, perCode))
            continue;
        KeySym pair[2] = {letters[next].first, letters[next].second};
        XChangeKeyboardMapping(m_display, code, 2, pair, 1);
        ++next;
    }
    XFree(map);
    XSync(m_display, False);
}

std::uint32_t XProbe::Pixel(int x, int y)
{
    std::vector<std::uint32_t> one = Pixels(x, y, 1, 1);
    return one.empty() ? 0xFFFFFFFFu : one[0];
}

std::vector<std::uint32_t> XProbe::Pixels(int x, int y, int width, int height)
{
    Window root = DefaultRootWindow(m_display);
    XImage* img = XGetImage(m_display, root, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            AllPlanes, ZPixmap);
    if (!img)
        return {};
    auto channel = [](unsigned long p, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) { mask >>= 1; ++shift; }
        return static_cast<std::uint32_t>((p >> shift) & mask);
    };
    std::vector<std::uint32_t> out;
    out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            unsigned long p = XGetPixel(img, col, row);
            out.push_back((channel(p, img->red_mask) << 16) | (channel(p, img->green_mask) << 8) |
                          channel(p, img->blue_mask));
        }
    XDestroyImage(img);
    return out;
}

bool XProbe::Screenshot(const std::string& path, int x, int y, int width, int height)
{
    int screen = DefaultScreen(m_display);
    if (width <= 0 || height <= 0) {
        width = DisplayWidth(m_display, screen);
        height = DisplayHeight(m_display, screen);
    }
    cairo_surface_t* src = cairo_xlib_surface_create(m_display, DefaultRootWindow(m_display),
                                                     DefaultVisual(m_display, screen),
                                                     DisplayWidth(m_display, screen),
                                                     DisplayHeight(m_display, screen));
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(dst);
    cairo_set_source_surface(cr, src, -x, -y);
    cairo_paint(cr);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(dst, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    return ok;
}

bool XProbe::WindowGeometry(unsigned long window, Geometry& out)
{
    XWindowAttributes attr;
    if (!XGetWindowAttributes(m_display, window, &attr))
        return false;
    Window child;
    int rx = 0, ry = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &rx, &ry, &child);
    out = Geometry{rx, ry, attr.width, attr.height};
    return true;
}

bool XProbe::RequestClose(unsigned long window)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    Status st = XSendEvent(m_display, window, False, NoEventMask, &ev);
    XFlush(m_display);
    return st != 0;
}

std::string XProbe::WindowName(unsigned long window)
{
    Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string name;
    if (XGetWindowProperty(m_display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success && data) {
        name.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return name;
    }
    char* legacy = nullptr;
    if (XFetchName(m_display, window, &legacy) && legacy) {
        name = legacy;
        XFree(legacy);
    }
    return name;
}

std::vector<unsigned long> XProbe::FindWindows(const std::string& text)
{
    std::vector<unsigned long> found;
    Window root = DefaultRootWindow(m_display), parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &n))
        return found;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes attr;
        if (!XGetWindowAttributes(m_display, children[i], &attr) || attr.map_state != IsViewable)
            continue;
        if (WindowName(children[i]).find(text) != std::string::npos)
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

std::string HexColour(std::uint32_t rgb)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", rgb & 0xFFFFFFu);
    return buf;
}

}  // namespace e2e
