// The host on Linux: POSIX files, text by cairo and pango.
#include <fw/host.h>

#include <fw/cairo_painter.h>
#include <fw/posix_system.h>

namespace fw {

std::unique_ptr<SystemDriver> MakeHostSystem() { return MakePosixSystem(); }
std::unique_ptr<Painter> MakeHostPainter() { return MakeCairoPainter(); }

}  // namespace fw
