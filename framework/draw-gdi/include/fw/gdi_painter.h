// The painter on GDI: text drawn by the system into the core's pictures.
#pragma once

#include <fw/port/drivers.h>

#include <memory>

namespace fw {

std::unique_ptr<Painter> MakeGdiPainter();

}  // namespace fw
