// What the native side reports (native.h), handed to the core: the
// framework's window of a native one, the user's input, moves, paints and
// timer ticks.
#include "win32_port.h"

#include <fw/port/input.h>
#include <fw/sys.h>

namespace fw::win32 {

FwWindow* DialogOf(Handle w)
{
    FwWindow* fw = WindowOf(w);
    return fw && fw->kind == FwWindow::Kind::Dialog ? fw : nullptr;
}

FwWindow* WindowOf(Handle w)
{
    Shared& s = State();
    auto it = s.fwOf.find(w);
    return it == s.fwOf.end() ? nullptr : it->second;
}

void Clicked(FwWindow* button)
{
    DispatchClick(button);
}

void FocusGained(FwWindow* control)
{
    Shared& s = State();
    if (control == s.reported)
        return;
    s.reported = control;
    DispatchFocusChange(control);
}

InputResult Input(FwWindow* dlg, const InputEvent& ev)
{
    return DispatchInput(dlg, ev);
}

void CloseAsked(FwWindow* dlg)
{
    DispatchClose(dlg);
}

void SysCommand(FwWindow* dlg, unsigned id)
{
    DispatchSysCommand(dlg, id);
}

void FilesDropped(FwWindow* dlg, const std::vector<std::wstring>& paths, int x, int y)
{
    std::vector<std::string> utf8;
    for (const std::wstring& path : paths)
        utf8.push_back(sys::Utf8(path));
    DispatchDropFiles(dlg, utf8, CPoint(x, y));
}

void Moved(FwWindow* dlg)
{
    DialogData* data = Shared::Data(dlg);
    if (!data || !data->hwnd)
        return;
    int x = 0, y = 0;
    ClientOrigin(data->hwnd, &x, &y);
    dlg->rect = CRect(CPoint(x, y), CSize(dlg->rect.Width(), dlg->rect.Height()));
}

const std::uint32_t* Paint(FwWindow* dlg, int* width, int* height)
{
    DialogData* data = Shared::Data(dlg);
    if (!data)
        return nullptr;
    // WM_PAINT first: what it draws lands in the picture shown.
    data->painting = true;
    data->invalid = CRect();   // BeginPaint has taken the update region
    DispatchPaint(dlg);
    data = Shared::Data(dlg);   // the handler may have closed the window
    if (!data)
        return nullptr;
    data->painting = false;
    return Shown(dlg, width, height);
}

const std::uint32_t* Shown(FwWindow* dlg, int* width, int* height)
{
    if (dlg->picture.Empty())
        return nullptr;
    *width = dlg->picture.width;
    *height = dlg->picture.height;
    dlg->picture.Realise();
    return dlg->picture.pixels.data();
}

void TimerTick(FwWindow* w, std::uintptr_t id)
{
    DispatchTimer(w, id);
}

}  // namespace fw::win32
