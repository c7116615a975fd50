// The Win32 port's factory: its drivers, with the GDI painter and the
// Windows system.
#include "win32_port.h"

#include <fw/gdi_painter.h>
#include <fw/win32_port.h>
#include <fw/win32_system.h>

namespace fw {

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
