// The core's clock and the default timers that run on it.
#include "core.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace fw {

namespace {

struct TimerRec {
    FwWindow* w;
    UINT_PTR id;
    UINT period;
    Millis due;
    std::uint64_t seq;
};

struct Clock {
    Millis now = 0;
    std::uint64_t seq = 0;
    std::vector<TimerRec> timers;
};

Clock& TheClock()
{
    static Clock clock;
    return clock;
}

bool Sooner(const TimerRec& a, const TimerRec& b)
{
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
}

}  // namespace

void ResetClock()
{
    TheClock() = Clock();
}

Millis ClockNow()
{
    return TheClock().now;
}

void AdvanceClock(Millis ms)
{
    Clock& c = TheClock();
    Millis target = c.now + ms;
    for (;;) {
        auto next = std::min_element(c.timers.begin(), c.timers.end(), Sooner);
        if (next == c.timers.end() || next->due > target)
            break;
        c.now = std::max(c.now, next->due);
        next->due += next->period;
        DispatchTimer(next->w, next->id);   // may set, kill or restart timers
    }
    c.now = std::max(c.now, target);
}

std::vector<TimerInfo> RunningTimers()
{
    std::vector<TimerRec> recs = TheClock().timers;
    std::sort(recs.begin(), recs.end(), Sooner);
    std::vector<TimerInfo> out;
    for (const auto& r : recs)
        out.push_back({r.w, r.id, r.period, r.due});
    return out;
}

void LoopDriver::SetTimer(FwWindow* w, UINT_PTR id, UINT ms)
{
    Clock& c = TheClock();
    UINT period = ms == 0 ? 1 : ms;
    Millis due = c.now + period;
    std::uint64_t seq = ++c.seq;
    for (auto& t : c.timers)
        if (t.w == w && t.id == id) {
            t.period = period;
            t.due = due;
            t.seq = seq;
            return;
        }
    c.timers.push_back({w, id, period, due, seq});
}

void LoopDriver::KillTimer(FwWindow* w, UINT_PTR id)
{
    auto& timers = TheClock().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(), [w, id](const auto& t) { return t.w == w && t.id == id; }),
                 timers.end());
}

void LoopDriver::RunModalLoop(FwWindow* dlg)
{
    using Steady = std::chrono::steady_clock;
    const Steady::time_point start = Steady::now();
    const Millis base = ClockNow();
    while (IsOpenDialog(dlg) && !dlg->modalEnded) {
        std::vector<TimerInfo> timers = RunningTimers();
        if (timers.empty())
            return;   // nothing left that could end it
        std::this_thread::sleep_until(start + std::chrono::milliseconds(timers.front().due - base));
        AdvanceClock(timers.front().due - ClockNow());
    }
}

}  // namespace fw
