// Nested modal loops on the page's one event queue, and timers on the
// page's clock. Every loop pumps the same queue and waits on the one
// asynchronous wait when it is empty, so only one wait is ever pending
// however deep the loops nest.
#include "web_js.h"
#include "web_port.h"
#include "web_protocol.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace fw::web {

namespace {

// A point the page packed (Point): two signed 16-bit numbers.
CPoint Unpack(int value)
{
    const auto u = static_cast<unsigned>(value);
    return CPoint(static_cast<std::int16_t>(u >> static_cast<int>(Point::Shift)),
                  static_cast<std::int16_t>(u & static_cast<unsigned>(Point::Mask)));
}

// One event from the page, to the core.
void Handle(const PageEvent& ev)
{
    Shared& s = State();
    auto* dlg = reinterpret_cast<FwWindow*>(static_cast<std::uintptr_t>(ev.dialog));
    if (ev.kind == static_cast<int>(Event::Answer)) {
        s.answers[ev.window] = ev.value;
        return;
    }
    if (ev.kind == static_cast<int>(Event::Drop)) {
        // The path is taken whatever happens, so that the page lets go of
        // the file; the core drops it unless the dialog takes files now.
        std::string path = TakeString(fw_web_chosen_path(ev.window));
        if (s.Live(dlg) && !path.empty())
            DispatchDropFiles(dlg, {path}, Unpack(ev.value));
        return;
    }
    if (!s.Live(dlg))   // gone while the event was queued
        return;
    FwWindow* target = ev.window == ev.dialog ? dlg : s.ControlOf(dlg, ev.window);
    switch (static_cast<Event>(ev.kind)) {
    case Event::Press:
        if (target)
            DispatchPress(target);
        break;
    case Event::Focus:
        if (target && target != s.reported) {
            s.reported = target;
            DispatchFocusChange(target);
        }
        break;
    case Event::Click:
        if (target)
            DispatchClick(target);
        break;
    case Event::Key:
        DispatchKey(dlg, static_cast<Key>(ev.value));
        break;
    case Event::Close:
        DispatchClose(dlg);
        break;
    case Event::SysCommand:
        DispatchSysCommand(dlg, static_cast<UINT>(ev.value));
        break;
    case Event::Timer:
        if (target && s.timers.count({target, static_cast<UINT_PTR>(ev.value)}))
            DispatchTimer(target, static_cast<UINT_PTR>(ev.value));
        break;
    case Event::Menu: {
        CPoint at = Unpack(ev.value);
        PopupSystemMenu(dlg, at.x, at.y);
        break;
    }
    case Event::Answer:
    case Event::Drop:
        break;
    }
}

class WebLoop : public LoopDriver {
public:
    void RunModalLoop(FwWindow* dlg) override
    {
        Pump([dlg] { return !State().Live(dlg) || dlg->modalEnded; });
    }

    void EndModalLoop(FwWindow*) override {}   // the pump sees modalEnded

    void SetTimer(FwWindow* w, UINT_PTR id, UINT ms) override
    {
        State().timers.insert({w, id});
        FwWindow* dlg = w->TopLevel();
        fw_web_set_timer(Addr(w), Addr(dlg), static_cast<int>(id),
                         static_cast<int>(std::clamp<UINT>(ms, 1, 0x7FFFFFFF)));
    }

    void KillTimer(FwWindow* w, UINT_PTR id) override
    {
        State().timers.erase({w, id});
        fw_web_kill_timer(Addr(w), static_cast<int>(id));
    }
};

}  // namespace

void Pump(const std::function<bool()>& done)
{
    Shared& s = State();
    PageEvent ev;
    while (!done()) {
        if (fw_web_next(&ev)) {
            Handle(ev);
            continue;
        }
        while (!s.dirty.empty()) {
            auto* dlg = const_cast<FwWindow*>(s.dirty.begin()->first);
            if (s.Live(dlg))
                Repaint(dlg, s.dirty.begin()->second);
            else
                s.dirty.erase(s.dirty.begin());
        }
        if (done())
            break;
        fw_web_wait();
    }
}

int RunPageModal(const std::function<void(int)>& show)
{
    Shared& s = State();
    int token = ++s.nextToken;
    show(token);
    Pump([&] { return s.answers.count(token) != 0; });
    int answer = s.answers[token];
    s.answers.erase(token);
    RestoreFocus();
    return answer;
}

std::unique_ptr<LoopDriver> MakeLoop()
{
    return std::make_unique<WebLoop>();
}

}  // namespace fw::web
