// The simulated port and its test harness.
#include <fw/sim.h>

#include "core.h"
#include "resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace fw::sim {

// What the drivers and the harness share while the sim port is installed. Harness methods fill the
// queue of responders. When the program opens a modal window, a driver builds a Modal and passes
// it to Show, which logs it and runs a responder on the spot. The driver then turns the answer
// into a result and writes that back into the same log entry. Nothing waits for input, so the
// answers must be queued before the call that opens the window.
struct Harness::State {
    struct Queued {
        // Empty means the responder takes a window of whatever kind comes next.
        std::optional<Kind> kind;
        Responder fn;
    };

    Harness* harness = nullptr;
    // Kept by window address, in characters; an edit field with no entry reads as (0, 0).
    std::map<const FwWindow*, std::pair<int, int>> selections;
    std::set<const FwWindow*> iconic;
    std::deque<Queued> queue;
    std::vector<Modal> log;
    // Entries stay after their dialog is destroyed, so a pointer found here serves to tell dialogs
    // apart, not to be followed.
    std::vector<std::pair<FwWindow*, CRect>> invalidated;

    // Logs a modal window and lets the first responder that takes it answer.
    std::size_t Show(Modal m, Answer& answer)
    {
        m.at = ClockNow();
        log.push_back(m);
        // An index, not a reference: the responder may cause further modal windows, whose entries
        // are appended to the same vector and can move its storage.
        std::size_t index = log.size() - 1;
        answer = Answer::Unhandled();
        // With a file-dialog responder queued ahead of a message-box one, a message box skips the
        // first, takes the second, and leaves the first queued for later.
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->kind && *it->kind != m.kind)
                continue;
            // The responder is taken out of the queue before it runs, because it may queue others
            // or open windows that search this same queue. The iterator is invalid after the
            // erase, hence the break once the answer is in.
            Responder fn = std::move(it->fn);
            queue.erase(it);
            answer = fn(*harness, m);
            break;
        }
        log[index].answered = answer.handled;
        return index;
    }
};

namespace {

// Set by Harness's constructor and cleared by its destructor; the drivers and the Dialog handles
// reach the state through it.
Harness::State* g_state = nullptr;

Harness::State& Sim()
{
    if (!g_state)
        throw std::logic_error("the sim port is not installed");
    return *g_state;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx): "aé" is the three bytes 61 C3
// A9 and counts as 2.
int CharCount(const std::string& s)
{
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            n++;
    return n;
}

// Windows: nothing to show; the edit fields' selections and the minimised
// state are kept here, the changed rectangles logged.
class SimWindows : public WindowDriver {
public:
    // Drops what is kept by address for the dialog and its controls, so that a later window
    // allocated at the same address does not inherit it. It reads the children, so it must run
    // while they still exist.
    void Destroy(FwWindow* dlg) override
    {
        Harness::State& st = Sim();
        st.selections.erase(dlg);
        for (auto& c : dlg->children)
            st.selections.erase(c.get());
        st.iconic.erase(dlg);
    }

    // New text in an edit field puts the caret back at the start; other controls have no selection
    // to reset.
    void UpdateText(FwWindow* w) override
    {
        if (w->kind == FwWindow::Kind::Edit)
            Sim().selections[w] = {0, 0};
    }

    void SelectAllText(FwWindow* edit) override { Sim().selections[edit] = {0, CharCount(edit->text)}; }
    bool IsIconic(FwWindow* dlg) override { return Sim().iconic.count(dlg) != 0; }
    void Invalidate(FwWindow* dlg, const CRect& rc) override { Sim().invalidated.emplace_back(dlg, rc); }
};

// The loop: a modal dialog is answered by the next responder at once. The
// timers are the core's defaults, on its clock.
class SimLoop : public LoopDriver {
public:
    // Returns once the responder has run and the dialog has ended. The responder may already have
    // ended or destroyed the dialog, so IsOpenDialog is asked before each look into dlg.
    void RunModalLoop(FwWindow* dlg) override
    {
        Harness::State& st = Sim();
        Modal m;
        m.kind = Kind::Dialog;
        m.dialogId = dlg->id;
        m.caption = dlg->text;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        if (IsOpenDialog(dlg) && !dlg->modalEnded) {
            // Still open: press the answer's button (Escape when unanswered) ...
            int command = answer.handled ? answer.result : IDCANCEL;
            // For the answer IDOK this looks for a control with id 1. If it exists but is
            // disabled, no command is sent; if there is none, the command still goes out, with a
            // null button. Either way a dialog that stays open is then ended with 1.
            FwWindow* button = dlg->Child(command);
            if (AcceptsInput(dlg) && (!button || button->enabled))
                SendCommand(dlg, BN_CLICKED, command, button);
            // ... and if that did not end it, end it with that value.
            if (IsOpenDialog(dlg) && !dlg->modalEnded && dlg->pWnd)
                static_cast<CDialog*>(dlg->pWnd)->EndDialog(command);
        }
        // A window destroyed meanwhile has no modalResult left to read, so -1 is logged.
        st.log[index].result = IsOpenDialog(dlg) ? dlg->modalResult : -1;
    }
};

class SimDialogs : public DialogsDriver {
public:
    int MessageBox(FwWindow*, const MessageBoxRequest& req) override
    {
        Harness::State& st = Sim();
        Modal m;
        m.kind = Kind::MessageBox;
        m.caption = req.caption;
        m.text = req.text;
        m.type = req.type;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        // The answer's button is passed on as it stands, without comparing it with the buttons
        // that req.type offers.
        int result = answer.handled ? answer.result : MessageBoxDismissed(req.type);
        st.log[index].result = result;
        return result;
    }

    FileDialogAnswer FileDialog(FwWindow*, const FileDialogRequest& req) override
    {
        Harness::State& st = Sim();
        Modal m;
        m.kind = Kind::FileDialog;
        m.caption = req.title;
        m.file = req;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        FileDialogAnswer out;
        // Choosing an empty path counts as cancelling: the log then shows answered as true, the
        // result IDCANCEL and no path.
        out.ok = answer.handled && answer.result == IDOK && !answer.path.empty();
        if (out.ok)
            out.path = answer.path;
        st.log[index].result = out.ok ? IDOK : IDCANCEL;
        st.log[index].path = out.path;
        return out;
    }

    void ShowHelp(FwWindow*, const HelpRequest& req) override
    {
        Harness::State& st = Sim();
        Modal m;
        m.kind = Kind::Help;
        m.caption = req.caption;
        m.text = req.path;
        m.button = req.closeText;
        m.unavailable = req.unavailable;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        // The program gets no result from help; the log holds IDOK for whatever answer was
        // handled, even Answer::Cancel().
        st.log[index].result = answer.handled ? IDOK : IDCANCEL;
    }
};

// The sim port's drivers: the system and text as on this machine.
Port MakeSimPort()
{
    // Only windows, loop and dialogs are simulated. Files and text go through the host's own
    // drivers, so pictures are really drawn and can be read by Pixel.
    Port port;
    port.window = std::make_unique<SimWindows>();
    port.loop = std::make_unique<SimLoop>();
    port.dialogs = std::make_unique<SimDialogs>();
    port.system = MakeHostSystem();
    port.painter = MakeHostPainter();
    return port;
}

}  // namespace

// ---------------------------------------------------------------------------

bool Dialog::IsOpen() const
{
    return m_w && IsOpenDialog(m_w);
}

// The gate for access to the window: it throws before m_w is followed, also for a
// default-constructed handle.
FwWindow* Dialog::Live() const
{
    if (!IsOpen())
        throw std::logic_error("the dialog's window is gone");
    return m_w;
}

// A closed dialog is reported first, as logic_error; only an open one can fail with out_of_range
// for the id.
FwWindow* Dialog::Control(int id) const
{
    FwWindow* c = Live()->Child(id);
    if (!c)
        throw std::out_of_range("dialog " + std::to_string(m_w->id) + " has no control " + std::to_string(id));
    return c;
}

void Dialog::Click(int id)
{
    FwWindow* c = Control(id);
    // An unknown id throws, but a disabled or hidden control just ignores the click, as it would a
    // user's.
    if (!AcceptsInput(m_w) || !c->enabled || !c->visible)
        return;
    if (c->kind == FwWindow::Kind::Edit) {
        Focus(id);
        return;
    }
    if (!c->IsPushButton())
        return;
    // The press moves the focus first; a modal window run meanwhile takes the click.
    DispatchPress(c);
    DispatchFocusChange(c);
    DispatchClick(c);
}

void Dialog::Focus(int id)
{
    FwWindow* c = Control(id);
    if (!AcceptsInput(m_w) || !c->enabled || !c->visible)
        return;
    DispatchFocusChange(c);
}

// Replaces the text directly and sends no notification for it; a handler for EN_KILLFOCUS sees the
// new text when the focus next leaves the field.
void Dialog::Type(int id, const std::string& text)
{
    FwWindow* c = Control(id);
    Focus(id);
    // Moving the focus can run the program's EN_KILLFOCUS handler, which may close the dialog or
    // send the focus back to the old field; the text is then not typed. IsOpen comes first because
    // m_w may no longer be readable.
    if (!IsOpen() || m_w->focus != c || !AcceptsInput(m_w))
        return;
    c->text = text;
    int n = CharCount(text);
    // An empty range marks the caret: typing "abc" gives (3, 3).
    Sim().selections[c] = {n, n};
}

void Dialog::Press(Key key)
{
    DispatchKey(Live(), key);
}

void Dialog::CloseBox()
{
    DispatchClose(Live());
}

void Dialog::SysCommand(UINT id)
{
    DispatchSysCommand(Live(), id);
}

void Dialog::Paint()
{
    DispatchPaint(Live());
}

// Changes only what IsIconic reports; no message is sent to the dialog.
void Dialog::SetIconic(bool iconic)
{
    auto& set = Sim().iconic;
    if (iconic)
        set.insert(Live());
    else
        set.erase(Live());
}

int Dialog::Id() const
{
    return Live()->id;
}

std::string Dialog::Caption() const
{
    return Live()->text;
}

bool Dialog::Enabled() const
{
    return Live()->enabled;
}

bool Dialog::Enabled(int id) const
{
    return Control(id)->enabled;
}

bool Dialog::Visible(int id) const
{
    return Control(id)->visible;
}

std::string Dialog::Text(int id) const
{
    return Control(id)->text;
}

int Dialog::FocusId() const
{
    FwWindow* f = Live()->focus;
    return f ? f->id : 0;
}

std::pair<int, int> Dialog::Selection(int id) const
{
    FwWindow* c = Control(id);
    auto& sel = Sim().selections;
    auto it = sel.find(c);
    return it == sel.end() ? std::make_pair(0, 0) : it->second;
}

bool Dialog::Ended() const
{
    return Live()->modalEnded;
}

int Dialog::Result() const
{
    return Live()->modalEnded ? Live()->modalResult : -1;
}

CRect Dialog::Rect(int id) const
{
    return Control(id)->rect;
}

CRect Dialog::ClientRect() const
{
    return CRect(0, 0, Live()->rect.Width(), Live()->rect.Height());
}

CRect Dialog::ScreenRect() const
{
    return Live()->rect;
}

std::vector<CMenu::Item> Dialog::SystemMenu() const
{
    FwWindow* w = Live();
    return w->sysMenu ? w->sysMenu->Items() : std::vector<CMenu::Item>();
}

std::uint32_t Dialog::Pixel(int x, int y) const
{
    const Picture& pic = Live()->picture;
    // Coordinates count from 0, so in a picture 640 wide the last valid x is 639.
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the picture");
    return pic.At(x, y);
}

HICON Dialog::Icon(bool big) const
{
    return big ? Live()->bigIcon : Live()->smallIcon;
}

CWnd* Dialog::Object() const
{
    return Live()->pWnd;
}

// ---------------------------------------------------------------------------

Harness::Harness(const std::string& exePath)
{
    // Checked before anything is allocated or installed, so a throw here leaves the existing port
    // and its state as they were.
    if (HasPort())
        throw std::logic_error("a port is installed already");
    m_state = new State;
    m_state->harness = this;
    // Set before the port goes in, since the drivers find their state through it.
    g_state = m_state;
    InstallPort(MakeSimPort());
    SetAppPaths(exePath);
}

Harness::~Harness()
{
    // Dialogs go first, from the back of the list, while the port and g_state are still there for
    // SimWindows::Destroy. The loop relies on DestroyDialog taking each one off the list.
    while (!OpenDialogs().empty())
        DestroyDialog(OpenDialogs().back());
    RemovePort();
    g_state = nullptr;
    delete m_state;
}

Millis Harness::Now() const
{
    return ClockNow();
}

void Harness::Advance(Millis ms)
{
    AdvanceClock(ms);
}

std::vector<Timer> Harness::Timers() const
{
    std::vector<Timer> out;
    for (const auto& t : RunningTimers())
        out.push_back({t.window, t.window->id, t.id, t.period, t.due});
    return out;
}

// Does not go through the modal loop, so a dialog opened here uses up no responder and gets no log
// entry.
Dialog Harness::Open(CDialog& dlg)
{
    if (!BeginDialog(&dlg))
        throw std::runtime_error("no dialog template " + std::to_string(dlg.m_nIDTemplate));
    return Dialog(dlg.m_hWnd);
}

Dialog Harness::Open(CDialog& dlg, const res::DialogTemplate& t)
{
    BeginDialog(&dlg, BuildDialogTree(t));
    return Dialog(dlg.m_hWnd);
}

INT_PTR Harness::Close(CDialog& dlg)
{
    return FinishDialog(&dlg);
}

Dialog Harness::Top() const
{
    return Dialog(ActiveDialog());
}

void Harness::Respond(Responder r)
{
    m_state->queue.push_back({std::nullopt, std::move(r)});
}

void Harness::Respond(Kind kind, Responder r)
{
    m_state->queue.push_back({kind, std::move(r)});
}

void Harness::AnswerMessageBox(int button)
{
    Respond(Kind::MessageBox, [button](Harness&, const Modal&) { return Answer::Button(button); });
}

void Harness::ChooseFile(const std::string& path)
{
    Respond(Kind::FileDialog, [path](Harness&, const Modal&) { return Answer::Choose(path); });
}

void Harness::CancelFileDialog()
{
    Respond(Kind::FileDialog, [](Harness&, const Modal&) { return Answer::Cancel(); });
}

// The Cancel answer matters only if drive leaves the dialog open. If drive clicks OK and that ends
// the dialog, RunModalLoop skips the command and the program gets IDOK.
void Harness::HandleDialog(std::function<void(Harness&, Dialog)> drive)
{
    Respond(Kind::Dialog, [drive](Harness& h, const Modal&) {
        drive(h, h.Top());
        return Answer::Cancel();
    });
}

void Harness::AcceptHelp()
{
    // A default Answer is handled with IDOK, which is what ShowHelp logs as accepted.
    Respond(Kind::Help, [](Harness&, const Modal&) { return Answer(); });
}

int Harness::Pending() const
{
    return static_cast<int>(m_state->queue.size());
}

// The live log, not a copy: a reference to one of its entries may dangle once another modal window
// is shown. Shown returns copies that last.
const std::vector<Modal>& Harness::Log() const
{
    return m_state->log;
}

std::vector<Modal> Harness::Shown(Kind kind) const
{
    std::vector<Modal> out;
    for (const auto& m : m_state->log)
        if (m.kind == kind)
            out.push_back(m);
    return out;
}

void Harness::ClearLog()
{
    m_state->log.clear();
}

const std::vector<std::pair<FwWindow*, CRect>>& Harness::Invalidated() const
{
    return m_state->invalidated;
}

void Harness::ClearInvalidated()
{
    m_state->invalidated.clear();
}

}  // namespace fw::sim
