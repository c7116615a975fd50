// The simulated port: windows in memory, a virtual clock, scripted answers
// for modal windows, and input and state at the level of control ids. For
// tests of programs on this framework; nothing blocks, nothing sleeps.
//
//     fw::sim::Harness sim;                 // installed until it goes
//     CSarvDlg dlg;
//     fw::sim::Dialog d = sim.Open(dlg);    // created and initialised, not run
//     sim.ChooseFile("/tmp/k4.in");         // answers the next file dialog
//     d.Click(IDC_OPEN);                    // runs OnButtonOpen: the file dialog is answered
//     sim.Advance(1);                       // the 1-ms redraw timer fires
//     EXPECT_EQ(d.Pixel(320, 108), 0xAAAAAAu);   // inside the top vertex's disc
//     d.Type(IDC_DELAY, "abc");
//     d.Click(IDC_APPLY);                   // the field loses the focus: the message box
//     EXPECT_EQ(sim.Shown(fw::sim::Kind::MessageBox).back().text, "Please enter an integer.");
//     EXPECT_EQ(d.FocusId(), IDC_DELAY);    // back in the field, its text selected
//
// Modal windows the program opens (its own dialogs by DoModal, message boxes,
// the file dialog, help) are answered by responders queued beforehand, in
// order; a responder may drive the nested dialog, advance the clock (timers
// of the windows below keep firing) and inspect the request. A modal window
// with no responder for it is logged as unanswered and ends as cancelled
// (a message box with only OK ends with IDOK). Everything shown is logged.
//
// The port itself (sim_port.cpp) reaches the core through the seam alone,
// as any port does: it is the smallest complete example of one. The harness
// over it (Harness, Dialog) is also the tests' way into the core, and opens
// a dialog without running its modal loop, so it calls the core's private
// helpers (framework/src/core.h): BeginDialog, FinishDialog and
// DestroyDialog to open and close one; BuildDialogTree for a template of the
// test's own; OpenDialogs, ActiveDialog, IsOpenDialog and AcceptsInput for
// what it reports and whether input counts; SetAppPaths to name the program
// as start-up does.
#pragma once

#include <fw/fw.h>
#include <fw/host.h>
#include <fw/port/drivers.h>   // fw::FileDialogRequest
#include <fw/port/input.h>     // fw::Key

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fw::res {
struct DialogTemplate;
}

namespace fw::sim {

using Millis = fw::Millis;

enum class Kind { Dialog, MessageBox, FileDialog, Help };

// One modal window the program showed, as logged.
struct Modal {
    Kind kind = Kind::Dialog;
    Millis at = 0;                 // virtual time when it was shown
    int dialogId = 0;              // Dialog: its template id
    std::string caption;           // Dialog, MessageBox and Help: the caption; FileDialog: the title
    std::string text;              // MessageBox: the text; Help: the help file's path
    UINT type = 0;                 // MessageBox: the MB_ flags
    FileDialogRequest file;        // FileDialog: the whole request (filters, index, flags ...)
    bool answered = false;         // a responder took it
    int result = 0;                // what the program got: the button, IDOK/IDCANCEL, EndDialog's value
    std::string path;              // FileDialog: the path chosen
    std::string button;            // Help: the text of its close button
    std::string unavailable;       // Help: the first line if its viewer could not start
};

// A responder's answer.
struct Answer {
    bool handled = true;   // false: leave the window unanswered (logged so, ends as cancelled)
    int result = IDOK;     // MessageBox: the button pressed. FileDialog: IDOK chooses path.
                           // Dialog: if still open after the responder, the command sent to
                           // it (like pressing that button), and failing that its end value.
    std::string path;

    static Answer Button(int id) { return {true, id, {}}; }
    static Answer Choose(std::string path) { return {true, IDOK, std::move(path)}; }
    static Answer Cancel() { return {true, IDCANCEL, {}}; }
    static Answer Unhandled() { return {false, IDCANCEL, {}}; }
};

class Harness;
struct Shared;

// A dialog that is open: its input and its state, by control id. Input is
// ignored, as by the window system, while the dialog is disabled (a modal
// window of its own is up) or has ended; timers still reach it. Naming a
// control the dialog does not have throws std::out_of_range; using a dialog
// whose window is gone throws std::logic_error.
class Dialog {
public:
    Dialog() = default;
    explicit Dialog(FwWindow* w) : m_w(w) {}

    FwWindow* Window() const { return m_w; }
    bool IsOpen() const;

    // --- input
    // A mouse click. A push button takes the focus first (an edit field
    // losing it hears EN_KILLFOCUS); if a modal window ran meanwhile (a
    // validation message), the click is lost. A click on an edit field
    // focuses it. Disabled controls ignore clicks.
    void Click(int id);
    // The focus moves to the control, with the notifications.
    void Focus(int id);
    // Focuses an edit field and replaces its text, as typed; the caret ends
    // after the text.
    void Type(int id, const std::string& text);
    void Press(Key key);           // Enter, Escape, Tab, ShiftTab, F1
    void CloseBox();               // the caption's close button
    void SysCommand(UINT id);      // a system-menu item chosen
    void Paint();                  // WM_PAINT, as when uncovered
    // Files dragged from the desktop and dropped at the client point (the
    // client area's centre); only a dialog that takes files
    // (DragAcceptFiles) hears of them.
    void DropFiles(const std::vector<std::string>& paths);
    void DropFiles(const std::vector<std::string>& paths, CPoint at);
    void SetIconic(bool iconic);   // minimised or not, as IsIconic reports it

    // --- state
    int Id() const;                          // the template id
    std::string Caption() const;
    bool Enabled() const;                    // the dialog itself (false under a modal window)
    bool AcceptsFiles() const;               // DragAcceptFiles is on
    bool Enabled(int id) const;
    bool Visible(int id) const;
    std::string Text(int id) const;
    int FocusId() const;                     // the focused control's id, 0 when none
    std::pair<int, int> Selection(int id) const;   // edit selection [start, end), in characters
    bool Ended() const;                      // EndDialog was called
    int Result() const;                      // its value (-1 before)
    CRect Rect(int id) const;                // client pixels
    CRect ClientRect() const;                // (0, 0, width, height)
    CRect ScreenRect() const;                // the client area in screen pixels
    std::vector<CMenu::Item> SystemMenu() const;
    std::uint32_t Pixel(int x, int y) const;   // the retained picture at client (x, y), 0xRRGGBB
    HICON Icon(bool big) const;
    CWnd* Object() const;                    // the attached CDialog

private:
    FwWindow* Live() const;
    FwWindow* Control(int id) const;
    FwWindow* m_w = nullptr;
};

// A running timer.
struct Timer {
    FwWindow* window = nullptr;
    int dialogId = 0;
    UINT_PTR id = 0;
    UINT period = 0;    // ms, at least 1
    Millis due = 0;     // the next tick
};

// Installs the sim port for its lifetime (one at a time). exePath names
// the program file: the application's name (message box captions) and the
// help file's place follow from it, as at start-up. Its timers are the
// core's default ones, on the core's clock.
class Harness {
public:
    using Responder = std::function<Answer(Harness&, const Modal&)>;

    explicit Harness(const std::string& exePath);
    ~Harness();   // closes the dialogs still open, then uninstalls
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- the virtual clock. A timer of period P set at time t ticks at t+P,
    // t+2P, ...; setting it again restarts it from then; 0 ms counts as 1.
    Millis Now() const;
    // Moves the clock on by ms, firing the timers that fall due, in time
    // order (ties in the order they were set).
    void Advance(Millis ms);
    std::vector<Timer> Timers() const;   // running, soonest first

    // --- dialogs
    // Creates dlg's window from its template and runs OnInitDialog, as
    // DoModal does, but returns at once so that the test drives it.
    // Throws std::runtime_error when there is no such template.
    Dialog Open(CDialog& dlg);
    Dialog Open(CDialog& dlg, const res::DialogTemplate& t);   // from a template of the test's own
    // Destroys it as DoModal does at its end; EndDialog's value, or -1.
    INT_PTR Close(CDialog& dlg);
    // The topmost open dialog that has not ended (inside a responder: the nested one).
    Dialog Top() const;

    // --- responders for the modal windows to come, used in order. One given
    // a kind is used only for a window of that kind: a window of another
    // kind leaves it queued for later.
    void Respond(Responder r);
    void Respond(Kind kind, Responder r);
    void AnswerMessageBox(int button = IDOK);
    void ChooseFile(const std::string& path);
    void CancelFileDialog();
    // Drives the nested dialog (Top()); if it is still open afterwards, it is
    // cancelled as by Escape.
    void HandleDialog(std::function<void(Harness&, Dialog)> drive);
    void AcceptHelp();
    int Pending() const;   // responders not used yet

    // --- the user's preferred languages as the system gives them ("en_GB.UTF-8",
    // "en-US"); none until set, whatever the machine's, so that start-up
    // speaks the resources' first language.
    void SetPreferredLanguages(std::vector<std::string> languages);
    // The language the program told the system it speaks, for the system's
    // own texts ("" for its first).
    std::string SpokenLanguage() const;

    // --- what was shown
    const std::vector<Modal>& Log() const;
    std::vector<Modal> Shown(Kind kind) const;
    void ClearLog();
    // Rectangles of pictures reported changed (dialog, client pixels), oldest first.
    const std::vector<std::pair<FwWindow*, CRect>>& Invalidated() const;
    void ClearInvalidated();

private:
    Shared* m_state;   // the port's side (sim_port.h)
};

// The system and text drivers of the machine the harness runs on
// (fw/host.h); tests draw with the same painter outside it.
using fw::MakeHostSystem;
using fw::MakeHostPainter;

}  // namespace fw::sim
