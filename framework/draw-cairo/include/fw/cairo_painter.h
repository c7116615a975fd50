// The painter on cairo and pango: text into pictures, pictures as PNG and SVG.
#pragma once

#include <fw/port/drivers.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace fw {

std::unique_ptr<Painter> MakeCairoPainter();

// A cairo surface on a picture's own pixels (no copy), for showing it; the
// caller destroys it, and the picture must outlive it.
cairo_surface_t* WrapPicture(const Picture& pic);

// Draws recorded operations onto any cairo surface (a PDF page, say) as
// vectors, exactly as SVG export does, in the recording's client pixels.
void ReplayVectors(cairo_t* cr, const std::vector<VectorOp>& ops);

// A cairo write function appending to the std::string given as its closure.
cairo_status_t AppendToString(void* closure, const unsigned char* data, unsigned int length);

// Ends drawing on a surface that writes a stream (SVG, PDF): destroys cr,
// finishes and destroys the surface. Returns the first failure of either.
cairo_status_t FinishStream(cairo_t* cr, cairo_surface_t* surface);

}  // namespace fw
