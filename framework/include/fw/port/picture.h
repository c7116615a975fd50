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
// core; text goes through the painter. The pixels are made only when first
// drawn on (Realise): until then the picture is its background and frames,
// which a port may show as fills.
struct Picture {
    // A white rectangle, with a shadow above and to the left if sunken.
    struct Frame {
        CRect rect;
        bool sunken = false;
    };

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;   // width * height once realised, else empty
    std::uint32_t background = 0;        // what the pixels start as
    std::vector<Frame> frames;           // painted over the background, in order

    bool Empty() const { return width <= 0 || height <= 0; }
    bool Realised() const { return !pixels.empty(); }
    // Makes the pixels, if not yet made: the background with the frames on it.
    void Realise();
    std::uint32_t* Row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    const std::uint32_t* Row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * width; }
    // 0xRRGGBB at (x, y), realised or not; 0 outside.
    std::uint32_t At(int x, int y) const;
};

// The colours of a frame's parts, as pixels (the high byte as the core writes it).
constexpr std::uint32_t kFramePixel = 0xFFFFFFFFu;
constexpr std::uint32_t kFrameShadowPixel = 0xFFA0A0A0u;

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
    std::vector<int> dashes;   // Line, Ellipse: lengths on and off by turns, in pixels; none: solid
    int dashPhase = 0;         // Line: where in them it starts, in pixels along its longer axis
    bool fillGaps = false;     // the gaps between dashes painted in gapColor (OPAQUE)
    COLORREF gapColor = 0;
    TextRequest text;          // Text
    std::shared_ptr<const IconImage> image;   // Icon
};

// A recorded line as a vector stroke with butt ends, from (x0, y0) to
// (x1, y1) in client pixels. A one-pixel line runs from its first pixel's
// centre to its end point's; a wider one covers the squares its pen stamps.
// Dashes are lengths along the stroke, offset where it starts in them, so
// that they fall where the raster's do: the raster counts them along the
// longer axis, so on a slope each is longer by the slope's length over that
// axis's.
struct LineStroke {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<double> dashes;
    double offset = 0;
};
LineStroke StrokeOf(const VectorOp& op);

}  // namespace fw
