// What the sim port's drivers and the test harness share: the port's side
// of the harness installed (what it keeps and logs, the responders waiting)
// and the port's factory.
#pragma once

#include <fw/sim.h>

#include <map>
#include <set>
#include <string>

namespace fw::sim {

// One at a time: the drivers and the harness's dialogs reach the one alive
// through Sim().
struct Harness::State {
    struct Queued {
        std::optional<Kind> kind;
        Responder fn;
    };

    explicit State(Harness* owner);
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Harness* harness = nullptr;
    std::map<const FwWindow*, std::pair<int, int>> selections;
    std::set<const FwWindow*> iconic;
    std::deque<Queued> queue;
    std::vector<Modal> log;
    std::vector<std::pair<FwWindow*, CRect>> invalidated;
    std::vector<std::string> languages;   // the user's preferred, as the system would give them
    std::string spokenLanguage;           // what the system was told the program speaks

    // Logs a modal window and lets the first responder that takes it answer.
    std::size_t Show(Modal m, Answer& answer);
};

// The state alive; throws std::logic_error when there is none.
Harness::State& Sim();

// Characters in UTF-8 text, as an edit field counts them.
int CharCount(const std::string& s);

// The sim port's drivers, recording into Sim(); the system and text as on
// this machine.
Port MakeSimPort();

}  // namespace fw::sim
