// The framework's record of one window, kept by the core and shown by a port.
// A port reads it (kind, rectangle, text, state) and keeps its own data in
// `native`; only the core changes the rest.
#pragma once

#include <fw/fw.h>
#include <fw/port/picture.h>

#include <memory>
#include <string>
#include <vector>

struct FwIcon {
    int nID = 0;
    std::vector<std::shared_ptr<const fw::IconImage>> images;   // as stored in the icon group
    const fw::IconImage* Best(int size) const;                  // the image closest to size x size
};

struct FwWindow {
    enum class Kind { Dialog, Button, Edit, Static };
    // What a control is, from its template's class and style; ports create
    // their widgets from this alone.
    enum class Control { None, PushButton, DefaultButton, GroupBox, StaticText, Icon, Edit, Frame };
    enum class Align { Left, Center, Right };

    FwWindow() = default;
    FwWindow(const FwWindow&) = delete;
    FwWindow& operator=(const FwWindow&) = delete;

    Kind kind = Kind::Static;
    Control control = Control::None;   // None for dialogs
    Align align = Align::Left;          // static text
    bool noPrefix = false;              // static text: '&' is shown as it is
    bool wholeNumber = false;           // edit fields: exchanged as a whole number (DDX_Text of an int)
    int id = 0;                  // control id; the template id for a dialog
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;            // caption or control text, UTF-8
    std::string tip;             // controls: the string resource of the same id, after its '\n' if it
                                 // has one (prompt\ntip): what the control does, for a tooltip or a
                                 // screen reader; empty when there is none
    int iconId = 0;              // Icon controls: the icon resource shown
    CRect rect;                  // controls: in the parent's client pixels;
                                 // dialogs: the client area in screen pixels
                                 // (a port may move its origin when the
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
    fw::Picture picture;                  // the retained client-area picture
    bool recordVectors = false;           // offscreen canvases keep the drawing as vectors too, for SVG
    std::vector<fw::VectorOp> vectors;
    bool offscreen = false;               // a canvas: no port window behind it
    FwWindow* focus = nullptr;            // the control with the keyboard focus (the core's record)
    std::vector<UINT_PTR> timers;         // timer ids set and not killed
    bool ownerDisabled = false;           // the core disabled the owner for this modal dialog
    std::unique_ptr<CMenu> sysMenu;       // the system menu, "Close" first
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool acceptFiles = false;             // DragAcceptFiles: dropped files come as WM_DROPFILES
    bool modalRunning = false;
    bool modalEnded = false;
    int modalResult = -1;

    void* native = nullptr;      // the port's own data for this window

    bool IsPushButton() const { return control == Control::PushButton || control == Control::DefaultButton; }
    bool IsDefaultButton() const { return control == Control::DefaultButton; }
    bool IsGroupBox() const { return control == Control::GroupBox; }
    bool TakesFocus() const { return kind == Kind::Button || kind == Kind::Edit; }
    FwWindow* Child(int nID) const;
    FwWindow* TopLevel();
};

namespace fw {

// Dialog-unit conversion with base units 6 x 13, each value rounded like MulDiv.
CRect DialogUnitsToPixels(int x, int y, int cx, int cy);

}  // namespace fw
