// The narrow interface between the framework core and a window backend.
// The core owns every FwWindow and all program-visible state; a backend
// shows it (or, in tests, keeps it in memory) and reports the user's input
// back through the fw::Dispatch* functions below.
#pragma once

#include "window.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

struct FileDialogRequest {
    bool open = true;
    std::string title;                                  // empty: the backend's default
    std::vector<std::pair<std::string, std::string>> filters;   // description, pattern(s) ";"-separated
    int filterIndex = 1;                                // 1-based, selected when shown
    std::string initialName;
    std::string initialDir;
    std::string defExt;
    DWORD flags = 0;
};

struct FileDialogAnswer {
    bool ok = false;
    std::string path;    // absolute path, UTF-8, when ok
};

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    UINT type = MB_OK;
};

enum class Key { Enter, Escape, Tab, ShiftTab, F1, AltSpace };

class Backend {
public:
    virtual ~Backend() = default;

    // A dialog's FwWindow tree (controls, rects, texts, styles) is complete;
    // create whatever shows it. Not yet visible.
    virtual void CreateDialogWindow(FwWindow* dlg) = 0;
    virtual void ShowDialogWindow(FwWindow* dlg) = 0;
    virtual void DestroyDialogWindow(FwWindow* dlg) = 0;
    // Runs a nested loop until EndModalLoop(dlg); the owner chain takes no
    // input meanwhile, but timers keep firing everywhere.
    virtual void RunModalLoop(FwWindow* dlg) = 0;
    virtual void EndModalLoop(FwWindow* dlg) = 0;

    // State the core changed.
    virtual void UpdateEnabled(FwWindow* w) = 0;
    virtual void UpdateText(FwWindow* w) = 0;        // the core's text is now w->text
    virtual std::string ReadText(FwWindow* w) = 0;   // edit fields: what the user typed
    virtual void UpdateIcon(FwWindow* dlg) = 0;
    virtual void SetFocus(FwWindow* w) = 0;
    virtual FwWindow* GetFocus() = 0;
    virtual void SelectAllText(FwWindow* edit) = 0;
    virtual bool IsIconic(FwWindow* dlg) = 0;
    // The rectangle of dlg's retained picture changed and should be shown.
    virtual void InvalidatePicture(FwWindow* dlg, const CRect& rc) = 0;

    // Timers: a repeated SetTimer with the same window and id restarts the
    // period from now; 0 ms is the shortest the backend offers.
    virtual void SetTimer(FwWindow* w, UINT_PTR id, UINT ms) = 0;
    virtual void KillTimer(FwWindow* w, UINT_PTR id) = 0;

    // The colour behind the controls of a dialog, which the core paints
    // into the retained picture before anything else.
    virtual COLORREF DialogBackground() = 0;

    // Modal common dialogs; timers keep firing while they are up.
    virtual int MessageBox(FwWindow* owner, const MessageBoxRequest& req) = 0;
    virtual FileDialogAnswer FileDialog(FwWindow* owner, const FileDialogRequest& req) = 0;
    // Shows a help document (HTML) modally.
    virtual void ShowHelp(FwWindow* owner, const std::string& path) = 0;
};

Backend& CurrentBackend();
void SetBackend(std::unique_ptr<Backend> backend);   // null removes it

// Input reported by a backend. Each runs the program's handlers at once.
void DispatchClick(FwWindow* button);                     // BN_CLICKED (ignored when disabled)
void DispatchFocusChange(FwWindow* lost, FwWindow* gained);   // EN_KILLFOCUS / EN_SETFOCUS
                                                          // (within gained's dialog; a null gained,
                                                          // focus leaving the window, is ignored)
void DispatchTimer(FwWindow* w, UINT_PTR id);             // WM_TIMER
void DispatchKey(FwWindow* dlg, Key key);                 // Enter, Escape, F1, Tab ...
void DispatchClose(FwWindow* dlg);                        // the close box: SC_CLOSE
void DispatchSysCommand(FwWindow* dlg, UINT id);          // a system-menu item
void DispatchPaint(FwWindow* dlg);                        // WM_PAINT

// Counts the modal loops started so far (dialogs, message boxes, file
// dialogs, help). A backend compares it around the kill-focus notification
// of a click: if a modal loop ran meanwhile, the click is lost, as on the
// window system.
unsigned ModalSerial();

// Dialog-unit conversion with base units 6 x 13, each value rounded like MulDiv.
CRect DialogUnitsToPixels(int x, int y, int cx, int cy);

}  // namespace fw
