// The loop driver: the core's modal loops on the native message loop
// (native_loop.cpp), its timers on the system's where a window carries them.
#include "win32_port.h"

namespace fw::win32 {

namespace {

class Win32Loop : public LoopDriver {
public:
    void RunModalLoop(FwWindow* dlg) override
    {
        Shared& s = State();
        DialogData* data = Shared::Data(dlg);
        if (!data || !data->hwnd || data->ended)
            return;
        // The dialog's data may go with its window while the loop runs; the
        // flag the loop watches stays here.
        bool ended = false;
        s.loops.emplace_back(dlg, &ended);
        RunLoop(&ended);
        s.loops.pop_back();
    }

    void EndModalLoop(FwWindow* dlg) override
    {
        Shared& s = State();
        if (DialogData* data = Shared::Data(dlg))
            data->ended = true;
        for (auto& l : s.loops)
            if (l.first == dlg)
                *l.second = true;
        WakeLoop();
    }

    void SetTimer(FwWindow* w, UINT_PTR id, UINT ms) override
    {
        if (Handle h = Shared::Native(w))
            StartTimer(h, id, ms);
        else
            LoopDriver::SetTimer(w, id, ms);
    }

    void KillTimer(FwWindow* w, UINT_PTR id) override
    {
        if (Handle h = Shared::Native(w))
            StopTimer(h, id);
        else
            LoopDriver::KillTimer(w, id);
    }
};

}  // namespace

std::unique_ptr<LoopDriver> MakeLoop()
{
    return std::make_unique<Win32Loop>();
}

}  // namespace fw::win32
