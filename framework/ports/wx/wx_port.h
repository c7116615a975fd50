// What the wx drivers share: the native window of each FwWindow, the modal
// loops running, the timers, and conversions.
#pragma once

#include <fw/port/drivers.h>
#include <fw/port/input.h>

#include <wx/wx.h>
#include <wx/evtloop.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fw::wx {

// What the port keeps for one dialog.
struct DialogData {
    wxDialog* win = nullptr;
    wxGUIEventLoop* loop = nullptr;
    bool ended = false;        // EndModalLoop came
    bool destroyed = false;    // Destroy came while its loop ran
    bool painting = false;
    FwWindow* pendingFocus = nullptr;   // focus given before the window was shown
};

class Timer;

struct Shared {
    std::unordered_map<wxWindow*, FwWindow*> fwOf;
    std::vector<DialogData*> loops;                    // running modal loops, innermost last
    FwWindow* reported = nullptr;                      // the control the core was last told has the focus
    std::map<std::pair<FwWindow*, UINT_PTR>, std::unique_ptr<Timer>> timers;
    std::vector<std::unique_ptr<Timer>> deadTimers;    // deleted once no Notify is running
    int notifyDepth = 0;

    static DialogData* Data(const FwWindow* dlg) { return dlg ? static_cast<DialogData*>(dlg->native) : nullptr; }
    wxWindow* Native(const FwWindow* w) const;
    FwWindow* FwOf(wxWindow* w) const;
    // The window a common dialog is shown over: the owner, else the innermost modal dialog.
    wxWindow* ParentFor(FwWindow* owner) const;
    // Stops and drops the timers of a dialog that goes.
    void DropTimers(FwWindow* dlg);
    void PurgeTimers();
};

// The one record the drivers share (each port names its own State()).
Shared& State();

wxString Utf8(const std::string& s);
std::string Utf8(const wxString& s);
wxBitmap BitmapFromImage(const IconImage& image);

std::unique_ptr<WindowDriver> MakeWindows();
std::unique_ptr<LoopDriver> MakeLoop();
std::unique_ptr<DialogsDriver> MakeDialogs();

}  // namespace fw::wx
