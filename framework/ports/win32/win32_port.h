// What the Win32 drivers share: the port's record of each dialog, the
// framework's window of each native one, the modal loops running.
#pragma once

#include <fw/port/drivers.h>

#include "native.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fw::win32 {

// What the port keeps for one dialog.
struct DialogData {
    Handle hwnd = nullptr;
    bool ended = false;         // EndModalLoop came, or the window went
    bool painting = false;
    CRect invalid;              // asked to be painted since the last paint began
    bool menuSynced = false;    // the program's system-menu items are on the native menu
    FwWindow* pendingFocus = nullptr;
};

struct Shared {
    std::unordered_map<Handle, FwWindow*> fwOf;
    FwWindow* reported = nullptr;   // the control the core last had the focus on
    std::vector<FwWindow*> dialogs;                       // open, oldest first
    std::vector<std::pair<FwWindow*, bool*>> loops;       // running modal loops and their end flags

    static DialogData* Data(const FwWindow* dlg) { return dlg ? static_cast<DialogData*>(dlg->native) : nullptr; }
    static Handle Native(const FwWindow* w)
    {
        if (!w)
            return nullptr;
        if (w->kind == FwWindow::Kind::Dialog) {
            DialogData* d = Data(w);
            return d ? d->hwnd : nullptr;
        }
        return w->native;
    }
};

// The one record of the program: an inline function's static is the same in
// every file.
inline Shared& State()
{
    static Shared shared;
    return shared;
}

std::unique_ptr<WindowDriver> MakeWindows();
std::unique_ptr<LoopDriver> MakeLoop();
std::unique_ptr<DialogsDriver> MakeDialogs();

}  // namespace fw::win32
