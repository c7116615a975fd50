// The Win32 port's factory: its drivers with the GDI painter and the Windows
// system, and the one record of windows the drivers share.
#include "win32_port.h"

#include <fw/gdi_painter.h>
#include <fw/win32_port.h>
#include <fw/win32_system.h>

namespace fw {

namespace win32 {

Shared& State()
{
    static Shared shared;
    return shared;
}

}  // namespace win32

Port MakeWin32Port()
{
    Port port;
    port.window = win32::MakeWindows();
    port.loop = win32::MakeLoop();
    port.dialogs = win32::MakeDialogs();
    port.system = MakeWin32System();
    port.painter = MakeGdiPainter();
    return port;
}

}  // namespace fw
