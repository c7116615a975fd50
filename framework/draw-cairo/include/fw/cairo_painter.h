// The painter on cairo and pango: text into pictures, PNG and SVG export.
#pragma once

#include <fw/port/drivers.h>

#include <cairo.h>

#include <memory>
#include <vector>

namespace fw {

std::unique_ptr<Painter> MakeCairoPainter();

// A cairo surface on a picture's own pixels (no copy), for showing it; the
// caller destroys it, and the picture must outlive it.
cairo_surface_t* WrapPicture(const Picture& pic);

// Draws recorded operations onto any cairo surface (a PDF page, say) as
// vectors, exactly as SVG export does, in the recording's client pixels.
void ReplayVectors(cairo_t* cr, const std::vector<VectorOp>& ops);

}  // namespace fw
