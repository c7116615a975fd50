// The test harness (fw/sim.h): installs the sim port, opens the program's
// dialogs without a loop, runs the virtual clock, queues the answers of the
// modal windows to come and keeps what was shown.
#include "sim_port.h"

#include "core.h"
#include "resources.h"

#include <stdexcept>

namespace fw::sim {

Harness::Harness(const std::string& exePath)
{
    if (HasPort())
        throw std::logic_error("a port is installed already");
    m_state = new Shared(this);
    InstallPort(MakeSimPort());
    // Each harness starts in the resources' first language.
    res::SetProgramLanguage(0);
    SetAppPaths(exePath);
}

Harness::~Harness()
{
    while (!OpenDialogs().empty())
        DestroyDialog(OpenDialogs().back());
    RemovePort();
    res::SetProgramLanguage(0);
    delete m_state;
}

void Harness::SetPreferredLanguages(std::vector<std::string> languages)
{
    m_state->languages = std::move(languages);
}

std::string Harness::SpokenLanguage() const
{
    return m_state->spokenLanguage;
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
