// A wx timer for one (window, id) pair of the core.
#pragma once

#include "wx_port.h"

#include <wx/timer.h>

namespace fw::wx {

class Timer : public wxTimer {
public:
    Timer(FwWindow* w, UINT_PTR id) : m_window(w), m_id(id) {}
    void Notify() override;

private:
    FwWindow* m_window;
    UINT_PTR m_id;
};

}  // namespace fw::wx
