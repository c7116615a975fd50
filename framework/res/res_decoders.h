// The decoders of the resources that the reader gives out, one file each;
// the container (resources.cpp) finds the bytes and hands them here.
#pragma once

#include "resources.h"

#include <string>
#include <vector>

namespace fw::res {

// A dialog template, plain or extended (dialog_template.cpp).
bool DecodeDialog(const std::vector<unsigned char>& data, DialogTemplate& t);

// One image of an icon group: a bitmap header, the palette, the colour bits
// and the transparency mask, both bottom-up. False for what is not such an
// image (icon_image.cpp).
bool DecodeIconImage(const std::vector<unsigned char>& data, IconImage& img);
// Whether an icon image is compressed (PNG), which is not decoded here.
bool IsPng(const std::vector<unsigned char>& data);

// The string at index (0-15) of a table's bundle of 16; false when it is
// empty or the bundle is malformed up to it (string_table.cpp).
bool StringOfBundle(const std::vector<unsigned char>& data, int index, std::string& out);

}  // namespace fw::res
