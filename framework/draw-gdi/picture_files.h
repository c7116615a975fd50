// Pictures as files without cairo: PNG through zlib, SVG as plain markup.
// Both are written to a temporary file beside the target and renamed over
// it, so a failure never leaves a truncated file.
#pragma once

#include <fw/gdi.h>
#include <fw/port/picture.h>

#include <string>
#include <vector>

namespace fw::gdi {

bool WritePng(const Picture& pic, const CRect& rc, const std::string& path, std::string* error);
bool WriteSvg(const std::vector<VectorOp>& ops, const CRect& rc, const std::string& path, std::string* error);

}  // namespace fw::gdi
