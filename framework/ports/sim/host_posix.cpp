// The sim port on Linux: POSIX files, text by cairo and pango.
#include <fw/sim.h>

#include <fw/cairo_painter.h>
#include <fw/posix_system.h>

namespace fw::sim {

std::unique_ptr<SystemDriver> MakeHostSystem() { return MakePosixSystem(); }
std::unique_ptr<Painter> MakeHostPainter() { return MakeCairoPainter(); }

}  // namespace fw::sim
