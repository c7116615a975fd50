// An offscreen window: a client area of a given size with no screen window
// behind it, for drawing without a display (and without any port).
// Draw on it with CClientDC as on any window, then take what was drawn as a
// picture file's bytes (write them with fw/sys.h).
#pragma once

#include <fw/port/picture.h>
#include <fw/wnd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class Canvas : public CWnd {
public:
    // A white client area of width x height pixels.
    Canvas(int width, int height);
    ~Canvas() override;

    // The rectangle rc of the picture (client pixels, clipped to the client
    // area) as a PNG image's bytes, exactly as drawn. False, with a message
    // in *error, when the rectangle is empty or the painter cannot.
    bool EncodePng(const CRect& rc, std::string& png, std::string* error = nullptr) const;
    // The same rectangle as an SVG document: the drawing replayed as vectors
    // (lines, circles, rectangles, text as glyph outlines).
    bool EncodeSvg(const CRect& rc, std::string& svg, std::string* error = nullptr) const;
    // The colour at client pixel (x, y) as 0xRRGGBB (0 outside).
    std::uint32_t Pixel(int x, int y) const;
    // What was drawn, as vectors in client pixels, oldest first: for writers
    // of other vector formats.
    const std::vector<VectorOp>& Vectors() const;

private:
    std::unique_ptr<FwWindow> m_window;
};

}  // namespace fw
