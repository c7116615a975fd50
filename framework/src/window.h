// The framework's record of one window, shared by the core and the backends.
// Not part of the program's interface.
#pragma once

#include <fw/fw.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

struct FwIcon {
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

    Kind kind = Kind::Static;
    int id = 0;                  // control id; the template id for a dialog
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;            // caption or control text, UTF-8
    int iconId = 0;              // SS_ICON statics: the icon resource shown
    CRect rect;                  // controls: in the parent's client pixels;
                                 // dialogs: the client area in screen pixels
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
    cairo_surface_t* picture = nullptr;   // retained client-area picture, RGB24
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
