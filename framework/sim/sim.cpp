// The simulated backend and its test harness.
#include <fw/sim.h>

#include "core.h"
#include "resources.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

namespace fw::sim {

// Everything the simulated backend remembers between calls: a clock that moves only in
// Harness::Advance, the running timers, edit selections, the iconic flags, the responders still
// waiting and the log of modal windows shown. The backend's methods change it while program code
// runs, and Harness reads it through m_state.
struct Harness::State {
    struct TimerRec {
        FwWindow* w;
        UINT_PTR id;
        UINT period;
        Millis due;
        // Drawn from State::seq each time the timer is set or restarted. It breaks ties between
        // timers with equal due times, so the one set earlier fires first.
        std::uint64_t seq;
    };
    struct Queued {
        // Empty for a responder that takes a modal window of any kind.
        std::optional<Kind> kind;
        Responder fn;
    };

    Harness* harness = nullptr;
    Millis now = 0;
    std::uint64_t seq = 0;
    std::vector<TimerRec> timers;
    // Start and end in characters, not bytes. An edit with no entry counts as (0, 0).
    std::map<const FwWindow*, std::pair<int, int>> selections;
    std::set<const FwWindow*> iconic;
    std::deque<Queued> queue;
    std::vector<Modal> log;
    std::vector<std::pair<FwWindow*, CRect>> invalidated;

    // Logs a modal window and lets the first responder that takes it answer.
    std::size_t Show(Modal m, Answer& answer)
    {
        m.at = now;
        log.push_back(m);
        // An index, not a reference: a responder can open further modal windows, whose push_back
        // may move the log's storage. Callers use the returned index to fill in the result
        // afterwards.
        std::size_t index = log.size() - 1;
        answer = Answer::Unhandled();
        // Responders of another kind are skipped but stay queued. With a file dialog responder
        // ahead of a message box one, a message box takes the second and leaves the first for
        // later.
        for (auto it = queue.begin(); it != queue.end(); ++it) {
            if (it->kind && *it->kind != m.kind)
                continue;
            // Taken off the queue before it runs, because the responder may add others or show a
            // modal window that searches this same queue. Either could invalidate the iterator,
            // and the entry must not answer twice.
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

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx). "aé" is the bytes 61 C3 A9:
// A9 is skipped, giving 2.
int CharCount(const std::string& s)
{
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            n++;
    return n;
}

class SimBackend : public Backend {
public:
    Harness::State st;

    void CreateDialogWindow(FwWindow*) override {}
    void ShowDialogWindow(FwWindow*) override {}

    // Drops what is keyed by the dialog or its children, so Advance can't dispatch a timer to a
    // destroyed window and a later window at the same address doesn't inherit old state.
    void DestroyDialogWindow(FwWindow* dlg) override
    {
        st.timers.erase(std::remove_if(st.timers.begin(), st.timers.end(),
                                       [dlg](const auto& t) { return t.w == dlg; }),
                        st.timers.end());
        st.selections.erase(dlg);
        for (auto& c : dlg->children)
            st.selections.erase(c.get());
        st.iconic.erase(dlg);
    }

    // Runs no message loop: the queued responder does its work inside Show, and by the return the
    // dialog has been ended, by the responder, by the button press or by EndDialog. With no
    // responder it is cancelled, so a test never hangs here.
    void RunModalLoop(FwWindow* dlg) override
    {
        Modal m;
        m.kind = Kind::Dialog;
        m.dialogId = dlg->id;
        m.caption = dlg->text;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        // The responder may already have ended or destroyed the dialog. The open check comes
        // first, so that modalEnded is not read from a window that is gone.
        if (IsOpenDialog(dlg) && !dlg->modalEnded) {
            // Still open: press the answer's button (Escape when unanswered) ...
            int command = answer.handled ? answer.result : IDCANCEL;
            FwWindow* button = dlg->Child(command);
            // A command with no matching control is still sent, as Escape works without a Cancel
            // button, but a disabled button blocks it.
            if (AcceptsInput(dlg) && (!button || button->enabled))
                SendCommand(dlg, BN_CLICKED, command, button);
            // ... and if that did not end it, end it with that value.
            if (IsOpenDialog(dlg) && !dlg->modalEnded && dlg->pWnd)
                static_cast<CDialog*>(dlg->pWnd)->EndDialog(command);
        }
        // Looked at again because the command handler may have destroyed the dialog; -1 then
        // stands for no result.
        st.log[index].result = IsOpenDialog(dlg) ? dlg->modalResult : -1;
    }

    void EndModalLoop(FwWindow*) override {}
    void UpdateEnabled(FwWindow*) override {}

    // Setting an edit's text from the program puts the caret back at the start; Dialog::Type
    // leaves it at the end instead.
    void UpdateText(FwWindow* w) override
    {
        if (w->kind == FwWindow::Kind::Edit)
            st.selections[w] = {0, 0};
    }

    std::string ReadText(FwWindow* w) override { return w->text; }
    void UpdateIcon(FwWindow*) override {}
    void SetFocus(FwWindow*) override {}

    FwWindow* GetFocus() override
    {
        FwWindow* dlg = ActiveDialog();
        return dlg ? dlg->focus : nullptr;
    }

    void SelectAllText(FwWindow* edit) override { st.selections[edit] = {0, CharCount(edit->text)}; }
    bool IsIconic(FwWindow* dlg) override { return st.iconic.count(dlg) != 0; }
    void InvalidatePicture(FwWindow* dlg, const CRect& rc) override { st.invalidated.emplace_back(dlg, rc); }

    void SetTimer(FwWindow* w, UINT_PTR id, UINT ms) override
    {
        // A period of 0 would leave the due time unchanged after firing, and Advance would never
        // get past that timer.
        UINT period = ms == 0 ? 1 : ms;
        Millis due = st.now + period;
        std::uint64_t seq = ++st.seq;
        // The window and id together identify a timer. Setting it again restarts it with a new due
        // time and sequence number, so it goes behind timers already due at the same moment.
        for (auto& t : st.timers)
            if (t.w == w && t.id == id) {
                t.period = period;
                t.due = due;
                t.seq = seq;
                return;
            }
        st.timers.push_back({w, id, period, due, seq});
    }

    void KillTimer(FwWindow* w, UINT_PTR id) override
    {
        st.timers.erase(std::remove_if(st.timers.begin(), st.timers.end(),
                                       [w, id](const auto& t) { return t.w == w && t.id == id; }),
                        st.timers.end());
    }

    COLORREF DialogBackground() override { return RGB(240, 240, 240); }

    int MessageBox(FwWindow*, const MessageBoxRequest& req) override
    {
        Modal m;
        m.kind = Kind::MessageBox;
        m.caption = req.caption;
        m.text = req.text;
        m.type = req.type;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        // The low four bits hold the button set. Unanswered, MB_OK with MB_ICONERROR (0x10) masks
        // to 0 and gives IDOK, while MB_OKCANCEL (1) gives IDCANCEL.
        int result = answer.handled ? answer.result : ((req.type & 0x0F) == MB_OK ? IDOK : IDCANCEL);
        st.log[index].result = result;
        return result;
    }

    FileDialogAnswer FileDialog(FwWindow*, const FileDialogRequest& req) override
    {
        Modal m;
        m.kind = Kind::FileDialog;
        m.caption = req.title;
        m.file = req;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        FileDialogAnswer out;
        // An IDOK answer without a path counts as cancelled, so ok implies a non-empty path.
        out.ok = answer.handled && answer.result == IDOK && !answer.path.empty();
        if (out.ok)
            out.path = answer.path;
        st.log[index].result = out.ok ? IDOK : IDCANCEL;
        st.log[index].path = out.path;
        return out;
    }

    void ShowHelp(FwWindow*, const std::string& path) override
    {
        Modal m;
        m.kind = Kind::Help;
        m.text = path;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        st.log[index].result = answer.handled ? IDOK : IDCANCEL;
    }
};

// The cast gives null both when no backend is installed and when it is another kind, so either
// case throws.
SimBackend* Sim()
{
    auto* b = dynamic_cast<SimBackend*>(TryBackend());
    if (!b)
        throw std::logic_error("the sim backend is not installed");
    return b;
}

}  // namespace

// ---------------------------------------------------------------------------

bool Dialog::IsOpen() const
{
    return m_w && IsOpenDialog(m_w);
}

// Checks on each call that the window is still open, since a Dialog handle can outlive it. Methods
// that touch the window go through here, directly or by way of Control.
FwWindow* Dialog::Live() const
{
    if (!IsOpen())
        throw std::logic_error("the dialog's window is gone");
    return m_w;
}

FwWindow* Dialog::Control(int id) const
{
    FwWindow* c = Live()->Child(id);
    if (!c)
        throw std::out_of_range("dialog " + std::to_string(m_w->id) + " has no control " + std::to_string(id));
    return c;
}

// Acts as a mouse click would: input to a disabled or hidden control, or to a dialog not accepting
// input, is silently ignored, while an unknown id throws. An edit only takes the focus, and
// controls other than push buttons do nothing.
void Dialog::Click(int id)
{
    FwWindow* c = Control(id);
    if (!AcceptsInput(m_w) || !c->enabled || !c->visible)
        return;
    if (c->kind == FwWindow::Kind::Edit) {
        Focus(id);
        return;
    }
    if (!c->IsPushButton())
        return;
    if (m_w->focus != c) {
        // Moving the focus runs the program's handlers, for example a check on the field being
        // left. If one shows a modal window the serial changes, and the button is not clicked.
        unsigned serial = ModalSerial();
        DispatchFocusChange(m_w->focus, c);
        if (ModalSerial() != serial)
            return;   // a modal window took the click
    }
    DispatchClick(c);
}

void Dialog::Focus(int id)
{
    FwWindow* c = Control(id);
    if (!AcceptsInput(m_w) || !c->enabled || !c->visible)
        return;
    DispatchFocusChange(m_w->focus, c);
}

void Dialog::Type(int id, const std::string& text)
{
    FwWindow* c = Control(id);
    Focus(id);
    // The focus handlers may have closed the dialog, moved the focus elsewhere or opened something
    // on top. IsOpen goes first so that m_w is read only while its window exists.
    if (!IsOpen() || m_w->focus != c || !AcceptsInput(m_w))
        return;
    c->text = text;
    // Replaces the whole text and leaves the caret after its last character, as an empty
    // selection.
    int n = CharCount(text);
    Sim()->st.selections[c] = {n, n};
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

// Only sets what SimBackend::IsIconic reports; nothing is dispatched to the dialog.
void Dialog::SetIconic(bool iconic)
{
    auto& set = Sim()->st.iconic;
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
    auto& sel = Sim()->st.selections;
    auto it = sel.find(c);
    return it == sel.end() ? std::make_pair(0, 0) : it->second;
}

bool Dialog::Ended() const
{
    return Live()->modalEnded;
}

// Gives -1 until the dialog has been ended, so check Ended when -1 could also be a real result.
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
    cairo_surface_t* s = Live()->picture;
    if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the picture");
    // Cairo requires a flush before the pixels are read directly, so that pending drawing is
    // included.
    cairo_surface_flush(s);
    // The stride is in bytes and may exceed four times the width, so the row is found in bytes and
    // only then indexed as 32-bit pixels. The mask drops the top byte, leaving 0xRRGGBB.
    const unsigned char* row =
        cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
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
    if (TryBackend())
        throw std::logic_error("a backend is installed already");
    auto backend = std::make_unique<SimBackend>();
    // Taken before the backend is handed over. Moving the unique_ptr doesn't move the object, so
    // the pointer holds while the backend is installed.
    m_state = &backend->st;
    m_state->harness = this;
    SetBackend(std::move(backend));
    SetAppPaths(exePath);
}

Harness::~Harness()
{
    // Dialogs go while the backend is still installed, as destroying them calls into it. The list
    // is read afresh each pass because it shrinks.
    while (!OpenDialogs().empty())
        DestroyDialog(OpenDialogs().back());
    SetBackend(nullptr);
}

Millis Harness::Now() const
{
    return m_state->now;
}

// Fires the timers due up to the target one at a time, in order of time, with the clock standing
// at each due time. Timers of 10 and 15 ms set at 0, then Advance(30), fire at 10, 15, 20 and 30,
// the last time both, in the order they were set.
void Harness::Advance(Millis ms)
{
    State& st = *m_state;
    Millis target = st.now + ms;
    for (;;) {
        auto next = std::min_element(st.timers.begin(), st.timers.end(), [](const auto& a, const auto& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (next == st.timers.end() || next->due > target)
            break;
        // A handler's modal window can run a responder that itself calls Advance, so the clock may
        // already be past this due time; max keeps it from going back.
        st.now = std::max(st.now, next->due);
        // Rescheduled before the dispatch, and the window and id are copied out, because the
        // handler may change the timer list and leave the iterator invalid.
        next->due += next->period;
        FwWindow* w = next->w;
        UINT_PTR id = next->id;
        DispatchTimer(w, id);   // may set, kill or restart timers
    }
    st.now = std::max(st.now, target);
}

// A sorted copy, in the order Advance would fire them.
std::vector<Timer> Harness::Timers() const
{
    std::vector<State::TimerRec> recs = m_state->timers;
    std::sort(recs.begin(), recs.end(),
              [](const auto& a, const auto& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    std::vector<Timer> out;
    for (const auto& r : recs)
        out.push_back({r.w, r.w->id, r.id, r.period, r.due});
    return out;
}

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

// The drive function gets the active dialog and may end it itself. The Cancel answer matters only
// if it leaves the dialog open, when RunModalLoop uses it to close it.
void Harness::HandleDialog(std::function<void(Harness&, Dialog)> drive)
{
    Respond(Kind::Dialog, [drive](Harness& h, const Modal&) {
        drive(h, h.Top());
        return Answer::Cancel();
    });
}

void Harness::AcceptHelp()
{
    Respond(Kind::Help, [](Harness&, const Modal&) { return Answer(); });
}

// Responders not yet used. A test can check for 0 at its end to see that each expected window
// appeared.
int Harness::Pending() const
{
    return static_cast<int>(m_state->queue.size());
}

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
