// What a port reports to the core. Each call runs the program's handlers at
// once; input to a dialog that is disabled (under a modal window of its own),
// hidden or ended is ignored, as on the window system.
#pragma once

#include <fw/port/input_event.h>
#include <fw/port/window.h>

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// A key, a character or a mouse press on a dialog (keys: whichever of its
// controls has the focus; presses: wherever they land). The core decides
// what the dialog does with it once for every port (Tab, Enter, Escape, F1,
// Alt+Space, mnemonics, the window menu, the lost click) and gives the rest
// to the program's message map (WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN); the
// answer says what the port does with it next.
InputResult DispatchInput(FwWindow* dlg, const InputEvent& ev);

// The dialog keyboard's own keys, from its one table: a key, the modifiers
// it needs and those it ignores, and whether it acts from the focused
// control (Enter, Tab). For a port whose platform acts on a key before the
// core can hear of it (a page), to keep these from the platform at once.
struct DialogKey {
    unsigned key;
    unsigned mods;
    unsigned ignored;
    bool focused;
};
std::vector<DialogKey> DialogKeys();

void DispatchClick(FwWindow* button);              // BN_CLICKED (ignored when disabled); lost when a
                                                   // modal window ran since the press on it
void DispatchFocusChange(FwWindow* gained);        // EN_KILLFOCUS / EN_SETFOCUS within its dialog
void DispatchClose(FwWindow* dlg);                 // the close box: SC_CLOSE
void DispatchSysCommand(FwWindow* dlg, UINT id);   // a system-menu item chosen
void DispatchPaint(FwWindow* dlg);                 // WM_PAINT
void DispatchTimer(FwWindow* w, UINT_PTR id);      // WM_TIMER, for ports that run timers themselves
// Files dropped on a dialog: WM_DROPFILES with their paths (UTF-8) and the
// point in client pixels; ignored unless the dialog takes files
// (FwWindow::acceptFiles, WindowDriver::UpdateAcceptFiles).
void DispatchDropFiles(FwWindow* dlg, const std::vector<std::string>& paths, CPoint point);

// The core's clock, on which the default timers run (milliseconds from the
// port's installation). AdvanceClock moves it on by ms, firing the timers
// that fall due in time order (ties in the order they were set).
using Millis = std::uint64_t;
Millis ClockNow();
void AdvanceClock(Millis ms);

struct TimerInfo {
    FwWindow* window = nullptr;
    UINT_PTR id = 0;
    UINT period = 0;    // ms, at least 1
    Millis due = 0;     // the next tick
};
// The default timers running, soonest first.
std::vector<TimerInfo> RunningTimers();

}  // namespace fw
