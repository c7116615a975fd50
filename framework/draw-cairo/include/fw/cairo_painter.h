// The painter on cairo and pango: text into pictures, PNG and SVG export.
#pragma once

#include <fw/port/drivers.h>

#include <cairo.h>

#include <memory>

namespace fw {

std::unique_ptr<Painter> MakeCairoPainter();

// A cairo surface on a picture's own pixels (no copy), for showing it; the
// caller destroys it, and the picture must outlive it.
cairo_surface_t* WrapPicture(const Picture& pic);

}  // namespace fw
