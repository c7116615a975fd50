// The core's plain drawing data: a window's retained picture, icon images,
// and the record of drawing operations kept for vector export. No toolkit
// types: a port shows these pixels as they are.
#pragma once

#include <fw/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// A client area's pixels, rows from the top, 0x00RRGGBB each (the high byte
// is unused). Lines, ellipses and rectangles are rasterised into it by the
// core; text goes through the painter.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;   // width * height

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    // 0xRRGGBB at (x, y); 0 outside.
    std::uint32_t At(int x, int y) const
    {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : Row(y)[x] & 0xFFFFFFu;
    }
};

// One image of an icon: width * height pixels from the top, 0xAARRGGBB with
// the colours premultiplied by alpha.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// Text as the CDC asks for it.
struct TextRequest {
    std::string text;          // UTF-8
    CRect rect;                // the box: lines from its top edge, aligned by format
    UINT format = 0;           // DT_CENTER, DT_RIGHT, DT_NOCLIP
    COLORREF color = 0;
    COLORREF bkColor = 0;
    bool opaque = true;        // the text's own extent is filled with bkColor first
};

// One drawing operation of an offscreen canvas, in the drawn window's client
// pixels, clipped to clip and shifted by origin (picture pixels).
struct VectorOp {
    enum class Kind { Background, Line, Ellipse, Rect, Text, Icon };
    Kind kind = Kind::Background;
    CRect clip;
    CPoint origin;
    CPoint from, to;           // Line
    CRect rect;                // Ellipse: its bounding box; Rect; Icon: where, at the icon size
    int width = 1;             // the pen width (Line, Ellipse)
    COLORREF color = 0;        // Background, Line, Rect, the ellipse's rim
    COLORREF fill = 0;         // the ellipse's inside
    TextRequest text;          // Text
    std::shared_ptr<const IconImage> image;   // Icon
};

}  // namespace fw
