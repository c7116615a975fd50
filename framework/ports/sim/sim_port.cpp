// The simulated port: windows in memory, modal windows answered at once by
// the harness's responders, the core's timers on its clock.
#include "sim_port.h"

#include "core.h"

#include <stdexcept>

namespace fw::sim {

namespace {

Harness::State* g_state = nullptr;

// The machine's system, but the user's languages are the harness's.
class SimSystem : public SystemDriver {
public:
    explicit SimSystem(std::unique_ptr<SystemDriver> host) : m_host(std::move(host)) {}

    std::string ProgramPath(int argc, char** argv) override { return m_host->ProgramPath(argc, argv); }
    FileKind FileStatus(const std::string& path) override { return m_host->FileStatus(path); }
    int CompareNoCase(const std::string& a, const std::string& b) override { return m_host->CompareNoCase(a, b); }
    bool IsSeparator(char c) override { return m_host->IsSeparator(c); }
    char Separator() override { return m_host->Separator(); }
    std::vector<std::string> PreferredLanguages() override { return Sim().languages; }
    // Noted, not told to this process: the tests share its environment.
    void SpeakLanguage(const std::string& code) override { Sim().spokenLanguage = code; }

private:
    std::unique_ptr<SystemDriver> m_host;
};

// Windows: nothing to show; the edit fields' selections and the minimised
// state are kept here, the changed rectangles logged.
class SimWindows : public WindowDriver {
public:
    void Destroy(FwWindow* dlg) override
    {
        Harness::State& st = Sim();
        st.selections.erase(dlg);
        for (auto& c : dlg->children)
            st.selections.erase(c.get());
        st.iconic.erase(dlg);
    }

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
            FwWindow* button = dlg->Child(command);
            if (AcceptsInput(dlg) && (!button || button->enabled))
                SendCommand(dlg, BN_CLICKED, command, button);
            // ... and if that did not end it, end it with that value.
            if (IsOpenDialog(dlg) && !dlg->modalEnded && dlg->pWnd)
                static_cast<CDialog*>(dlg->pWnd)->EndDialog(command);
        }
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
        st.log[index].result = answer.handled ? IDOK : IDCANCEL;
    }
};

}  // namespace

Harness::State::State(Harness* owner) : harness(owner)
{
    g_state = this;
}

Harness::State::~State()
{
    g_state = nullptr;
}

std::size_t Harness::State::Show(Modal m, Answer& answer)
{
    m.at = ClockNow();
    log.push_back(m);
    std::size_t index = log.size() - 1;
    answer = Answer::Unhandled();
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->kind && *it->kind != m.kind)
            continue;
        Responder fn = std::move(it->fn);
        queue.erase(it);
        answer = fn(*harness, m);
        break;
    }
    log[index].answered = answer.handled;
    return index;
}

Harness::State& Sim()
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
