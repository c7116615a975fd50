// Pictures as file bytes without cairo: PNG through zlib, SVG as plain markup.
#pragma once

#include <fw/gdi.h>
#include <fw/port/picture.h>

#include <string>
#include <vector>

namespace fw::gdi {

bool EncodePng(const Picture& pic, const CRect& rc, std::string& png, std::string* error);
std::string EncodeSvg(const std::vector<VectorOp>& ops, const CRect& rc);

}  // namespace fw::gdi
