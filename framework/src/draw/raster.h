// The core's rasteriser: spans, lines, ellipses and icon images written
// straight into a picture's pixels, within a clip rectangle, so that every
// port shows the same shape pixels.
#pragma once

#include <fw/port/picture.h>

#include <cstdint>

namespace fw {

std::uint32_t ToPixel(COLORREF c);

// A dashed pen's pattern, in pixels: lengths drawn and left by turns; phase:
// where in it the line starts. No lengths: solid.
struct Dash {
    int lengths[4] = {};
    int count = 0;
    long long phase = 0;
    bool fillGaps = false;   // the gaps in gap, else left as they are
    std::uint32_t gap = 0;

    int Period() const
    {
        int p = 0;
        for (int i = 0; i < count; i++)
            p += lengths[i];
        return p;
    }
    // Whether the pixel at place d along the line (from its start) is on a dash.
    bool On(long long d) const
    {
        const int period = Period();
        long long m = (d + phase) % period;
        if (m < 0)
            m += period;
        for (int i = 0; i < count; i++) {
            if (m < lengths[i])
                return i % 2 == 0;
            m -= lengths[i];
        }
        return false;
    }
};

class Raster {
public:
    Raster(Picture& pic, const CRect& clip);
    // x0..x1-1 on row y; inline, since shapes come here pixel by pixel.
    void Span(int x0, int x1, int y, std::uint32_t px)
    {
        if (y < m_clip.top || y >= m_clip.bottom)
            return;
        x0 = x0 < m_clip.left ? m_clip.left : x0;
        x1 = x1 > m_clip.right ? m_clip.right : x1;
        if (x0 >= x1)
            return;
        std::uint32_t* row = m_pic.Row(y);
        for (int x = x0; x < x1; x++)
            row[x] = px;
        Touch(CRect(x0, y, x1, y + 1));
    }
    void Fill(const CRect& rc, std::uint32_t px);
    // Bresenham from one point to the other, leaving out the end pixel; a
    // pen wider than 1 stamps a square at each step. Dashed, only the pixels
    // whose place along the longer axis, counted from the first square's
    // edge, is on a dash; the others in dash.gap if it fills gaps.
    void Line(CPoint from, CPoint to, int width, std::uint32_t px, const Dash& dash = Dash());
    // The pixels of (x1, y1)-(x2, y2) whose centres lie inside the inscribed
    // ellipse: the outer ring of the pen's width in rim, the inside in fill;
    // shifted by origin. Dashed, the ring's pixels by their place along its
    // middle line, of radii mx = rx - width/2 and my = ry - width/2: from the
    // rightmost point clockwise, the t of its point (mx cos t, my sin t)
    // toward the pixel's centre, times the radii's mean; on a circle, the
    // length along it.
    void Ellipse(int x1, int y1, int x2, int y2, CPoint origin, int width, std::uint32_t rim, std::uint32_t fill,
                 const Dash& dash = Dash());
    // A premultiplied image composed over the pixels at size x size.
    void Image(const IconImage& image, int x, int y, int size);
    // The pixels written so far.
    const CRect& Dirty() const { return m_dirty; }

private:
    void DashedLine(CPoint from, CPoint to, int width, std::uint32_t px, const Dash& dash);
    void Touch(const CRect& r)
    {
        if (m_dirty.IsRectEmpty()) {
            m_dirty = r;
            return;
        }
        if (r.left < m_dirty.left)
            m_dirty.left = r.left;
        if (r.top < m_dirty.top)
            m_dirty.top = r.top;
        if (r.right > m_dirty.right)
            m_dirty.right = r.right;
        if (r.bottom > m_dirty.bottom)
            m_dirty.bottom = r.bottom;
    }
    Picture& m_pic;
    CRect m_clip;
    CRect m_dirty;
};

}  // namespace fw
