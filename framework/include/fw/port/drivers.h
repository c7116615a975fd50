// The seam between the framework's core and a port (a platform).
//
// How to port: write a folder with a factory that returns a Port of your
// drivers, and install it before AfxWinMain. Every virtual below has a
// working default, so override only what your platform does differently:
//   - WindowDriver: show the FwWindow trees the core builds from templates
//     (Create makes a native window for a dialog and its controls, from
//     FwWindow::control alone), and copy state the core changes.
//   - LoopDriver: RunModalLoop blocks until EndModalLoop for that dialog,
//     handling input meanwhile; timers must keep firing inside every nested
//     loop (the default timers run on the core's clock, see input.h).
//   - DialogsDriver: message box, file dialog, help; each blocks until done.
//   - SystemDriver: the program file's path, file status, path rules (the
//     defaults ask the system layer, fw/sys.h).
//   - Painter: text into a picture, and pictures as PNG / SVG bytes; shapes
//     are the core's own pixels.
// Report the user's input with the fw::Dispatch* calls of input.h: keys,
// characters and mouse presses as one event (DispatchInput), clicks of push
// buttons, focus changes, the close box, system-menu items, painting, files
// dropped, and timer ticks if you run timers yourself.
#pragma once

#include <fw/port/window.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fw {

class WindowDriver {
public:
    virtual ~WindowDriver() = default;
    // A dialog's tree (controls, rects, texts, styles) is complete: create
    // whatever shows it, not yet visible.
    virtual void Create(FwWindow* dlg) { (void)dlg; }
    virtual void Show(FwWindow* dlg) { (void)dlg; }
    virtual void Destroy(FwWindow* dlg) { (void)dlg; }
    // State the core changed.
    virtual void UpdateEnabled(FwWindow* w) { (void)w; }
    virtual void UpdateText(FwWindow* w) { (void)w; }      // the core's text is now w->text
    virtual std::string ReadText(FwWindow* w) { return w->text; }   // edit fields: what the user typed
    virtual void UpdateIcon(FwWindow* dlg) { (void)dlg; }
    // Whether the dialog takes dropped files changed (dlg->acceptFiles).
    virtual void UpdateAcceptFiles(FwWindow* dlg) { (void)dlg; }
    virtual void SetFocus(FwWindow* w) { (void)w; }        // the core has sent the notifications
    virtual void SelectAllText(FwWindow* edit) { (void)edit; }
    virtual bool IsIconic(FwWindow* dlg) { (void)dlg; return false; }
    // The rectangle of dlg's retained picture changed and should be shown.
    virtual void Invalidate(FwWindow* dlg, const CRect& rc) { (void)dlg; (void)rc; }
    // The colour behind a dialog's controls, painted into its picture first.
    virtual COLORREF DialogBackground() { return RGB(240, 240, 240); }
    // The core asks for the window menu (dlg->sysMenu) at a point of the
    // client area, (0, 0) from the keyboard; an item chosen is reported with
    // DispatchSysCommand, now or later. The default shows none.
    virtual void ShowSystemMenu(FwWindow* dlg, CPoint at) { (void)dlg; (void)at; }
};

class LoopDriver {
public:
    virtual ~LoopDriver() = default;
    // Runs a nested loop until EndModalLoop(dlg); the owner chain takes no
    // input meanwhile, but timers keep firing everywhere. The default, for a
    // port without input, runs the timers in real time until the dialog ends
    // (and returns at once if no timer could ever end it).
    virtual void RunModalLoop(FwWindow* dlg);
    virtual void EndModalLoop(FwWindow* dlg) { (void)dlg; }
    // A repeated SetTimer with the same window and id restarts the period
    // from now; 0 ms is the shortest the port offers. The defaults keep the
    // timers on the core's clock (fw::AdvanceClock fires them).
    virtual void SetTimer(FwWindow* w, UINT_PTR id, UINT ms);
    virtual void KillTimer(FwWindow* w, UINT_PTR id);
};

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    UINT type = MB_OK;
};

struct FileDialogRequest {
    bool open = true;
    std::string title;                                  // empty: the port's default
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

struct HelpRequest {
    std::string path;        // the help document (HTML)
    std::string caption;     // until the document gives its own title
    std::string closeText;   // the button that closes it
    std::string unavailable; // the message's first line when the viewer cannot be started
};

// The answer of a message box closed without a button (close box, Escape):
// a box with only OK answers IDOK, one with Yes and No answers IDNO, else IDCANCEL.
int MessageBoxDismissed(UINT type);

class DialogsDriver {
public:
    virtual ~DialogsDriver() = default;
    // Modal; timers keep firing while they are up. Defaults: dismissed at once.
    virtual int MessageBox(FwWindow* owner, const MessageBoxRequest& req);
    virtual FileDialogAnswer FileDialog(FwWindow* owner, const FileDialogRequest& req);
    virtual void ShowHelp(FwWindow* owner, const HelpRequest& req);
};

class SystemDriver {
public:
    virtual ~SystemDriver() = default;
    enum class FileKind { Missing, Regular, Other };

    // The program file's full path; the default asks the system, and trusts
    // argv[0] when the system cannot say.
    virtual std::string ProgramPath(int argc, char** argv);
    // Regular for a regular file; Other for a folder, a device, a FIFO...
    virtual FileKind FileStatus(const std::string& path);
    // <0, 0, >0 as a and b compare, ASCII letters folded.
    virtual int CompareNoCase(const std::string& a, const std::string& b);
    // Path rules: the default takes both '/' and '\\' as separators and '/' to join.
    virtual bool IsSeparator(char c) { return c == '/' || c == '\\'; }
    virtual char Separator() { return '/'; }
    // The user's preferred languages, most wanted first; the default asks
    // the system (sys::PreferredLanguages).
    virtual std::vector<std::string> PreferredLanguages();
    // The program speaks the language code (empty: its first): the system's
    // own texts follow where they can; the default tells the system
    // (sys::SpeakSystemTextsIn).
    virtual void SpeakLanguage(const std::string& code);
};

class Painter {
public:
    virtual ~Painter() = default;
    // Draws text into pic, clipped to clip (picture pixels), its box shifted
    // by origin; returns the text's height in pixels. The default draws nothing.
    virtual int DrawText(Picture& pic, const CRect& clip, CPoint origin, const TextRequest& text);
    // The rectangle rc of a picture as a PNG file's bytes; of a vector
    // record as an SVG document's, rc giving its size and origin. Whoever
    // asked writes them. The defaults fail with a message in *error.
    virtual bool EncodePng(const Picture& pic, const CRect& rc, std::string& png, std::string* error);
    virtual bool EncodeSvg(const std::vector<VectorOp>& ops, const CRect& rc, std::string& svg, std::string* error);
};

// A port's drivers; any left null get the defaults (a null painter: the one
// given to SetPainter, if any).
struct Port {
    std::unique_ptr<WindowDriver> window;
    std::unique_ptr<LoopDriver> loop;
    std::unique_ptr<DialogsDriver> dialogs;
    std::unique_ptr<SystemDriver> system;
    std::unique_ptr<Painter> painter;
};

// Installs a port (one at a time) and resets the core's clock; RemovePort
// goes back to none. Without a port the core still draws offscreen, with
// the painter given to SetPainter.
void InstallPort(Port port);
void RemovePort();
bool HasPort();
// The painter used while no port (or one without a painter) is installed:
// a program that only writes pictures.
void SetPainter(std::unique_ptr<Painter> painter);

// The installed drivers (the defaults when no port is installed).
WindowDriver& Windows();
LoopDriver& Loop();
DialogsDriver& Dialogs();
SystemDriver& System();
Painter& CurrentPainter();

}  // namespace fw
