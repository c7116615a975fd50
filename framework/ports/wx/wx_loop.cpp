// Nested modal loops on wx event loops, and timers on wxTimer.
#include "wx_port.h"
#include "wx_timer.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace fw::wx {

void Timer::Notify()
{
    Shared& s = State();
    ++s.notifyDepth;
    DispatchTimer(m_window, m_id);
    --s.notifyDepth;
}

void Shared::DropTimers(FwWindow* dlg)
{
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->first.first == dlg || it->first.first->parent == dlg) {
            it->second->Stop();
            deadTimers.push_back(std::move(it->second));
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
    PurgeTimers();
}

void Shared::PurgeTimers()
{
    if (notifyDepth == 0)
        deadTimers.clear();
}

namespace {

class WxLoop : public LoopDriver {
public:
    ~WxLoop() override
    {
        for (auto& t : State().timers)
            t.second->Stop();
    }

    void RunModalLoop(FwWindow* dlg) override
    {
        Shared& s = State();
        DialogData* data = Shared::Data(dlg);
        if (!data || data->ended)
            return;
        if (dlg->parent)   // input to every other window stops; timers go on
            gtk_window_set_modal(GTK_WINDOW(data->win->m_widget), TRUE);
        wxGUIEventLoop loop;
        data->loop = &loop;
        s.loops.push_back(data);
        loop.Run();
        s.loops.erase(std::find(s.loops.begin(), s.loops.end(), data));
        data->loop = nullptr;
        if (data->destroyed)
            delete data;
        else if (data->win)
            gtk_window_set_modal(GTK_WINDOW(data->win->m_widget), FALSE);
        // An outer loop ended while this one ran: end it now that it is innermost.
        if (!s.loops.empty() && s.loops.back()->ended && s.loops.back()->loop)
            s.loops.back()->loop->ScheduleExit();
    }

    void EndModalLoop(FwWindow* dlg) override
    {
        Shared& s = State();
        DialogData* data = Shared::Data(dlg);
        if (!data)
            return;
        data->ended = true;
        if (data->loop && !s.loops.empty() && s.loops.back() == data)
            data->loop->ScheduleExit();
    }

    void SetTimer(FwWindow* w, UINT_PTR id, UINT ms) override
    {
        Shared& s = State();
        s.PurgeTimers();
        auto& t = s.timers[{w, id}];
        if (!t)
            t = std::make_unique<Timer>(w, id);
        // Start restarts a running timer: the period counts from now.
        t->Start(ms == 0 ? 1 : static_cast<int>(std::min<UINT>(ms, 0x7FFFFFFF)));
    }

    void KillTimer(FwWindow* w, UINT_PTR id) override
    {
        Shared& s = State();
        auto it = s.timers.find({w, id});
        if (it != s.timers.end())
            it->second->Stop();   // kept: its Notify may be running right now
    }
};

}  // namespace

std::unique_ptr<LoopDriver> MakeLoop()
{
    return std::make_unique<WxLoop>();
}

}  // namespace fw::wx
