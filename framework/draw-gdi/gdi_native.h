// The GDI calls of the painter, apart from the framework's headers (their
// types clash with <windows.h>).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw::gdi {

// A string as GDI draws it in the text face, rasterised once: the extent
// DrawText gives it, and the glyphs' coverage of each colour channel
// (0x00RRGGBB, 0-255 each; the channels differ only where the system
// smooths by sub-pixel) over the box of the pixels they touch, which may
// reach past the extent by a glyph's overhang. The system smooths light
// text on dark and dark text on light differently: the coverage of white
// on black serves a light channel of the text colour, that of black on
// white a dark one, and each is then what GDI itself would draw.
struct TextMask {
    int extentWidth = 0, extentHeight = 0;
    int left = 0, top = 0;  // the inked box, from the extent's top left
    int width = 0, height = 0;
    std::vector<std::uint32_t> light, dark;  // width * height each
};

// Lines aligned within the extent by format's DT_CENTER or DT_RIGHT; '&' as
// it is.
TextMask RasteriseText(const std::wstring& text, unsigned format);

}  // namespace fw::gdi
