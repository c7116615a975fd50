// The simulated port: windows in memory, modal windows answered at once by
// the harness's responders, the core's timers on its clock. It reaches the
// core through the seam alone (fw/port), as every port does.
#include "sim_port.h"

#include <stdexcept>

namespace fw::sim {

namespace {

Shared* g_state = nullptr;

// The machine's system, but the user's languages are the harness's.
class SimSystem : public SystemDriver {
public:
    explicit SimSystem(std::unique_ptr<SystemDriver> host) : m_host(std::move(host)) {}

    std::string ProgramPath(int argc, char** argv) override { return m_host->ProgramPath(argc, argv); }
    FileKind FileStatus(const std::string& path) override { return m_host->FileStatus(path); }
    int CompareNoCase(const std::string& a, const std::string& b) override { return m_host->CompareNoCase(a, b); }
    bool IsSeparator(char c) override { return m_host->IsSeparator(c); }
    char Separator() override { return m_host->Separator(); }
    std::vector<std::string> PreferredLanguages() override { return State().languages; }
    // Noted, not told to this process: the tests share its environment.
    void SpeakLanguage(const std::string& code) override { State().spokenLanguage = code; }

private:
    std::unique_ptr<SystemDriver> m_host;
};

// Windows: nothing to show; the edit fields' selections and the minimised
// state are kept here, the changed rectangles logged.
class SimWindows : public WindowDriver {
public:
    void Create(FwWindow* dlg) override { State().open.insert(dlg); }

    void Destroy(FwWindow* dlg) override
    {
        Shared& st = State();
        st.open.erase(dlg);
        st.selections.erase(dlg);
        for (auto& c : dlg->children)
            st.selections.erase(c.get());
        st.iconic.erase(dlg);
    }

    void UpdateText(FwWindow* w) override
    {
        if (w->kind == FwWindow::Kind::Edit)
            State().selections[w] = {0, 0};
    }

    void SelectAllText(FwWindow* edit) override { State().selections[edit] = {0, CharCount(edit->text)}; }
    bool IsIconic(FwWindow* dlg) override { return State().iconic.count(dlg) != 0; }
    void Invalidate(FwWindow* dlg, const CRect& rc) override { State().invalidated.emplace_back(dlg, rc); }
};

// The loop: a modal dialog is answered by the next responder at once. The
// timers are the core's defaults, on its clock.
class SimLoop : public LoopDriver {
public:
    void RunModalLoop(FwWindow* dlg) override
    {
        Shared& st = State();
        Modal m;
        m.kind = Kind::Dialog;
        m.dialogId = dlg->id;
        m.caption = dlg->text;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        auto open = [&st, dlg] { return st.open.count(dlg) != 0; };
        if (open() && !dlg->modalEnded) {
            // Still open: press the answer's button (Escape when unanswered),
            // as the button's own click sends it, also where it has none ...
            int command = answer.handled ? answer.result : IDCANCEL;
            FwWindow* button = dlg->Child(command);
            if (dlg->enabled && (!button || button->enabled))
                CWnd::FromHandle(dlg)->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), BN_CLICKED),
                                                   reinterpret_cast<LPARAM>(button));
            // ... and if that did not end it, end it with that value.
            if (open() && !dlg->modalEnded && dlg->pWnd)
                static_cast<CDialog*>(dlg->pWnd)->EndDialog(command);
        }
        st.log[index].result = open() ? dlg->modalResult : -1;
    }
};

class SimDialogs : public DialogsDriver {
public:
    int MessageBox(FwWindow*, const MessageBoxRequest& req) override
    {
        Shared& st = State();
        Modal m;
        m.kind = Kind::MessageBox;
        m.caption = req.caption;
        m.text = req.text;
        m.type = req.type;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        int result = answer.handled ? answer.result : MessageBoxDismissed(req.type);
        st.log[index].result = result;
        return result;
    }

    FileDialogAnswer FileDialog(FwWindow*, const FileDialogRequest& req) override
    {
        Shared& st = State();
        Modal m;
        m.kind = Kind::FileDialog;
        m.caption = req.title;
        m.file = req;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        FileDialogAnswer out;
        out.ok = answer.handled && answer.result == IDOK && !answer.path.empty();
        if (out.ok)
            out.path = answer.path;
        st.log[index].result = out.ok ? IDOK : IDCANCEL;
        st.log[index].path = out.path;
        return out;
    }

    void ShowHelp(FwWindow*, const HelpRequest& req) override
    {
        Shared& st = State();
        Modal m;
        m.kind = Kind::Help;
        m.caption = req.caption;
        m.text = req.path;
        m.button = req.closeText;
        m.unavailable = req.unavailable;
        Answer answer;
        std::size_t index = st.Show(m, answer);
        st.log[index].result = answer.handled ? IDOK : IDCANCEL;
    }
};

}  // namespace

Shared::Shared(Harness* owner) : harness(owner)
{
    g_state = this;
}

Shared::~Shared()
{
    g_state = nullptr;
}

std::size_t Shared::Show(Modal m, Answer& answer)
{
    m.at = ClockNow();
    log.push_back(m);
    std::size_t index = log.size() - 1;
    answer = Answer::Unhandled();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->kind && *it->kind != m.kind)
            continue;
        Harness::Responder fn = std::move(it->fn);
        queue.erase(it);
        answer = fn(*harness, m);
        break;
    }
    log[index].answered = answer.handled;
    return index;
}

Shared& State()
{
    if (!g_state)
        throw std::logic_error("the sim port is not installed");
    return *g_state;
}

int CharCount(const std::string& s)
{
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            n++;
    return n;
}

Port MakeSimPort()
{
    Port port;
    port.window = std::make_unique<SimWindows>();
    port.loop = std::make_unique<SimLoop>();
    port.dialogs = std::make_unique<SimDialogs>();
    port.system = std::make_unique<SimSystem>(MakeHostSystem());
    port.painter = MakeHostPainter();
    return port;
}

}  // namespace fw::sim
