#include "xprobe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <utility>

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

namespace {

// A file's URI: every byte but the unreserved ones and '/' as %XX.
std::string FileUri(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// A 1x1 window of ours on the root, for selections and properties; gone
// with the object.
struct OwnWindow {
    explicit OwnWindow(Display* display)
        : d(display), w(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0))
    {
    }
    ~OwnWindow()
    {
        XDestroyWindow(d, w);
        XFlush(d);
    }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;
    Display* d;
    Window w;
};

// Waits for an event matching want, answering the selection requests that
// come meanwhile with answer; false at the deadline.
template <typename Want, typename Answer>
bool NextEvent(Display* d, XEvent& ev, std::chrono::steady_clock::time_point deadline, Want want, Answer answer)
{
    for (;;) {
        while (XPending(d)) {
            XNextEvent(d, &ev);
            if (ev.type == SelectionRequest)
                answer(ev.xselectionrequest);
            else if (want(ev))
                return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
    }
}

}  // namespace

bool XProbe::DropFiles(const std::vector<std::string>& paths, int x, int y, std::string* why)
{
    auto fail = [why](const std::string& what) {
        if (why)
            *why = what;
        return false;
    };
    Display* d = m_display;
    Window root = DefaultRootWindow(d);
    auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
    const Atom aware = atom("XdndAware"), enter = atom("XdndEnter"), position = atom("XdndPosition"),
               status = atom("XdndStatus"), drop = atom("XdndDrop"), finished = atom("XdndFinished"),
               leave = atom("XdndLeave"), selection = atom("XdndSelection"), copy = atom("XdndActionCopy"),
               uriList = atom("text/uri-list"), targets = atom("TARGETS");

    // The first window down from the root at the point that speaks XDND.
    Window target = None, at = root;
    long version = 0;
    for (;;) {
        Window child = None;
        int cx = 0, cy = 0;
        if (!XTranslateCoordinates(d, root, at, x, y, &cx, &cy, &child) || child == None)
            break;
        at = child;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, at, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) ==
                Success && data) {
            if (type == XA_ATOM && count == 1)
                version = static_cast<long>(*reinterpret_cast<Atom*>(data));
            XFree(data);
            if (version > 0) {
                target = at;
                break;
            }
        }
    }
    if (target == None)
        return fail("no window at the point takes drops (XdndAware)");

    std::string list;
    for (const std::string& p : paths)
        list += FileUri(p) + "\r\n";

    // A window of our own to drag from, and the server's time from a
    // property change on it.
    const OwnWindow own(d);
    const Window source = own.w;
    XSelectInput(d, source, PropertyChangeMask);
    XChangeProperty(d, source, atom("XPROBE_TIME"), XA_STRING, 8, PropModeReplace, nullptr, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    XEvent ev;
    auto answer = [&](const XSelectionRequestEvent& r) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = r.property != None ? r.property : r.target;
        if (r.selection == selection && r.target == uriList) {
            XChangeProperty(d, r.requestor, reply.xselection.property, uriList, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
        } else if (r.selection == selection && r.target == targets) {
            Atom offered[] = {targets, uriList};
            XChangeProperty(d, r.requestor, reply.xselection.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered), 2);
        } else {
            reply.xselection.property = None;
        }
        XSendEvent(d, r.requestor, False, NoEventMask, &reply);
        XFlush(d);
    };
    auto fromTarget = [&](Atom type) {
        return [=](const XEvent& e) {
            return e.type == ClientMessage && e.xclient.message_type == type && e.xclient.window == source;
        };
    };
    if (!NextEvent(d, ev, deadline, [&](const XEvent& e) { return e.type == PropertyNotify && e.xproperty.window == source; },
                   answer))
        return fail("no time from the server");
    const Time now = ev.xproperty.time;
    XSetSelectionOwner(d, selection, source, now);

    auto send = [&](Atom type, long l1, long l2, long l3, long l4) {
        XEvent m{};
        m.xclient.type = ClientMessage;
        m.xclient.window = target;
        m.xclient.message_type = type;
        m.xclient.format = 32;
        m.xclient.data.l[0] = static_cast<long>(source);
        m.xclient.data.l[1] = l1;
        m.xclient.data.l[2] = l2;
        m.xclient.data.l[3] = l3;
        m.xclient.data.l[4] = l4;
        XSendEvent(d, target, False, NoEventMask, &m);
        XFlush(d);
    };
    send(enter, std::min(version, 5L) << 24, static_cast<long>(uriList), 0, 0);
    send(position, 0, (static_cast<long>(x) << 16) | (y & 0xFFFF), static_cast<long>(now), static_cast<long>(copy));
    if (!NextEvent(d, ev, deadline, fromTarget(status), answer))
        return fail("the window never answered XdndPosition");
    if (!(ev.xclient.data.l[1] & 1)) {
        send(leave, 0, 0, 0, 0);
        return fail("the window refused the files");
    }
    send(drop, 0, static_cast<long>(now), 0, 0);
    if (!NextEvent(d, ev, deadline, fromTarget(finished), answer))
        return fail("the window never said the drop was finished");
    if (version >= 5 && !(ev.xclient.data.l[1] & 1))
        return fail("the window did not take the files");
    return true;
}

bool XProbe::ClipboardText(std::string* text, int timeoutMs)
{
    Display* d = m_display;
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False),
               into = XInternAtom(d, "XPROBE_CLIPBOARD", False);
    if (XGetSelectionOwner(d, clipboard) == None)
        return false;
    const OwnWindow own(d);
    const Window w = own.w;
    XConvertSelection(d, clipboard, utf8, into, w, CurrentTime);
    XFlush(d);
    XEvent ev;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!NextEvent(d, ev, deadline,
                   [&](const XEvent& e) { return e.type == SelectionNotify && e.xselection.requestor == w; },
                   [](const XSelectionRequestEvent&) {}))
        return false;
    if (ev.xselection.property == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, into, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after, &data) !=
            Success || !data)
        return false;
    text->assign(reinterpret_cast<char*>(data), count);
    XFree(data);
    return type == utf8 && format == 8;
}

std::string HexColour(std::uint32_t rgb)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", rgb & 0xFFFFFFu);
    return buf;
}

}  // namespace e2e
