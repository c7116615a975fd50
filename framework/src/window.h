// The framework's record of one window, shared by the core and the backends.
// Not part of the program's interface.
#pragma once

#include <fw/fw.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct FwIcon {
    FwIcon() = default;
    ~FwIcon();                                // destroys the surfaces
    FwIcon(const FwIcon&) = delete;
    FwIcon& operator=(const FwIcon&) = delete;

    int nID = 0;
    struct Image {
        int width = 0, height = 0;
        cairo_surface_t* surface = nullptr;   // ARGB32, premultiplied
    };
    std::vector<Image> images;                // as stored in the icon group
    const Image* Best(int size) const;        // the image closest to size x size
};

struct FwWindow {
    enum class Kind { Dialog, Button, Edit, Static };

    FwWindow() = default;
    ~FwWindow();                 // destroys the picture
    FwWindow(const FwWindow&) = delete;
    FwWindow& operator=(const FwWindow&) = delete;

    Kind kind = Kind::Static;
    int id = 0;                  // control id; the template id for a dialog
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;            // caption or control text, UTF-8
    int iconId = 0;              // SS_ICON statics: the icon resource shown
    CRect rect;                  // controls: in the parent's client pixels;
                                 // dialogs: the client area in screen pixels
                                 // (a backend may move its origin when the
                                 // window moves; the size stays)
    bool enabled = true;
    bool visible = true;

    FwWindow* parent = nullptr;  // controls: their dialog; dialogs: the owner (may be null)
    std::vector<std::unique_ptr<FwWindow>> children;   // controls in template order
    CWnd* pWnd = nullptr;        // the attached object, if any
    std::unique_ptr<CWnd> pTempWnd;                    // FromHandle's object when none is attached

    // Dialogs only
    std::string fontFace;
    int fontPointSize = 0;
    WORD language = 0;
    cairo_surface_t* picture = nullptr;   // retained client-area picture, RGB24, owned here
    bool recordVectors = false;           // offscreen canvases keep the drawing as vectors, for SVG:
    std::vector<std::function<void(cairo_t*)>> vectors;   // each operation, in client pixels
    bool offscreen = false;               // a canvas: no backend window behind it
    FwWindow* focus = nullptr;            // the control with the keyboard focus (the core's record)
    std::vector<UINT_PTR> timers;         // timer ids set and not killed
    bool ownerDisabled = false;           // the core disabled the owner for this modal dialog
    std::unique_ptr<CMenu> sysMenu;       // the system menu stand-in, "Close" first
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool modalRunning = false;
    bool modalEnded = false;
    int modalResult = -1;

    void* native = nullptr;      // the backend's own data for this window

    bool IsPushButton() const;   // Button without BS_GROUPBOX
    bool IsDefaultButton() const;
    bool IsGroupBox() const;
    FwWindow* Child(int nID) const;
    FwWindow* TopLevel();
};
