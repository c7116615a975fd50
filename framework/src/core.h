// The core's internal helpers, shared by its sources (and the sim harness).
// Not part of the program's interface.
#pragma once

#include <fw/port/drivers.h>
#include <fw/port/input.h>
#include <fw/port/window.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw::res {
struct DialogTemplate;
}

namespace fw {

// True when w belongs to a dialog that the installed port shows (not an
// offscreen canvas, not a tree not yet created or already destroyed).
bool HasPortWindow(const FwWindow* w);

// Sends a message to a window's object (the attached one, else a temporary),
// keeping it as the current message for CWnd::Default.
LRESULT Send(FwWindow* w, UINT message, WPARAM wParam, LPARAM lParam);
// True when the object attached to w maps the message (not a command) to a handler.
bool HasHandler(const FwWindow* w, UINT message);
// WM_COMMAND with a notification code from control id to its dialog.
LRESULT SendCommand(FwWindow* dlg, UINT code, int id, FwWindow* ctl);

// Dialogs with a port window, oldest first; ended ones included until destroyed.
const std::vector<FwWindow*>& OpenDialogs();
bool IsOpenDialog(const FwWindow* w);
// The topmost open dialog that has not ended: the owner of whatever is opened without one.
FwWindow* ActiveDialog();
// The owner of a modal window opened with pParent (null: the active dialog).
FwWindow* OwnerFor(CWnd* pParent);

// A window tree in pixels from a dialog template.
std::unique_ptr<FwWindow> BuildDialogTree(const res::DialogTemplate& t);
// A system menu as every dialog starts with it: "Close".
std::unique_ptr<CMenu> NewSystemMenu();
// DoModal without its loop: creates dlg's window from tree (or from its
// template when tree is null), attaches it, disables the owner, runs
// WM_INITDIALOG, sets the first focus and shows it. False when there is no
// template.
bool BeginDialog(CDialog* dlg, std::unique_ptr<FwWindow> tree = nullptr);
// Destroys dlg's window: timers killed, owner enabled again, objects detached.
// Returns the value given to EndDialog (-1 when it never ended).
INT_PTR FinishDialog(CDialog* dlg);
INT_PTR DestroyDialog(FwWindow* w);

// Changes the keyboard focus within a dialog, with the edit fields'
// EN_KILLFOCUS / EN_SETFOCUS notifications.
void SetFocusTo(FwWindow* target);
// When lost holds its dialog's focus, gives it to the next enabled tab stop
// after it (around), or to the dialog itself when there is none.
void MoveFocusFrom(FwWindow* lost);
// True when a dialog takes user input: shown, enabled, not ended.
bool AcceptsInput(const FwWindow* dlg);
void SetEnabled(FwWindow* w, bool enabled);
// The input rules forget a window that goes.
void ForgetInput(const FwWindow* w);

// The input rules by kind of event (DispatchInput, for a dialog that takes
// input): the dialog keyboard (input/keyboard.cpp) and the mouse
// (input/mouse.cpp).
InputResult DialogKeyDown(FwWindow* dlg, const InputEvent& ev);
InputResult DialogChar(FwWindow* dlg, const InputEvent& ev);
InputResult DialogMouseDown(FwWindow* dlg, const InputEvent& ev);
// The control a press at a client point of dlg lands on: an enabled,
// visible push button or edit field there (the first in template order).
// Null for the dialog itself: statics, frames, icons and group boxes let
// presses through to it, as on the window system.
FwWindow* ControlAt(FwWindow* dlg, CPoint at);
// A press on a push button begins: the click it ends in is lost if a modal
// window runs first (DispatchClick).
void PressButton(FwWindow* button);
// The window menu at a client point of dlg ((0, 0) from the keyboard).
void ShowWindowMenu(FwWindow* dlg, CPoint at);

// Counts the modal loops started so far (dialogs, message boxes, file
// dialogs, help): a click whose press saw another count is lost.
unsigned ModalSerial();
void BumpModalSerial();
// Runs a common modal window (message box, file dialog, help) over owner:
// the owner is disabled meanwhile and the modal serial counts it.
void RunCommonModal(FwWindow* owner, const std::function<void()>& show);

// The clock of the default timers goes back to 0 with no timer running.
void ResetClock();

// A retained picture of w's client size, filled with background.
void CreatePicture(FwWindow* w, COLORREF background, bool recordVectors);
// Paints the white-rectangle statics of a dialog into its picture.
void PaintStaticFrames(FwWindow* dlg);

int ShowMessageBox(const std::string& text, UINT type);

// Thrown by CDataExchange::Fail and caught by UpdateData: the program's own
// code never sees it.
struct DataExchangeFailure {};

// Sets the application's names and help file from the program file's path.
void SetAppPaths(const std::string& exePath);
// The last path component, after either separator of the system's rules.
std::string FileNameOf(const std::string& path);

// A drop of files for WM_DROPFILES, held until the program finishes it
// (DragFinish, or the default handler).
HDROP NewDrop(const std::vector<std::string>& files, CPoint point, bool inClient);

}  // namespace fw
