// The host on Windows: Windows files, text by GDI.
#include <fw/host.h>

#include <fw/gdi_painter.h>
#include <fw/win32_system.h>

namespace fw {

std::unique_ptr<SystemDriver> MakeHostSystem() { return MakeWin32System(); }
std::unique_ptr<Painter> MakeHostPainter() { return MakeGdiPainter(); }

}  // namespace fw
