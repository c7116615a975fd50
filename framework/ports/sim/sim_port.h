// What the sim port keeps and the test harness reads: the dialogs open, the
// edit fields' selections, the minimised dialogs, the pictures' changed
// rectangles, the user's languages, and the modal windows shown with the
// responders waiting to answer them; and the port's factory.
#pragma once

#include <fw/sim.h>

#include <map>
#include <set>
#include <string>

namespace fw::sim {

// One at a time: the drivers and the harness reach the one alive through
// State().
struct Shared {
    struct Queued {
        std::optional<Kind> kind;
        Harness::Responder fn;
    };

    explicit Shared(Harness* owner);
    ~Shared();
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    Harness* harness = nullptr;
    std::set<const FwWindow*> open;       // dialogs created and not yet destroyed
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

// The record alive; throws std::logic_error when there is none.
Shared& State();

// Characters in UTF-8 text, as an edit field counts them.
int CharCount(const std::string& s);

// The sim port's drivers, recording into State(); the system and text as on
// this machine.
Port MakeSimPort();

}  // namespace fw::sim
