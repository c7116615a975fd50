// Text by GDI into the core's pictures: each string rasterised once into a
// coverage mask (kept), then blended into the picture in the text colour.
// Shapes stay the core's own pixels.
#include <fw/gdi_painter.h>
#include <fw/sys.h>

#include "gdi_native.h"
#include "picture_files.h"

#include <algorithm>
#include <map>
#include <utility>

namespace fw {

namespace {

// One channel of under with v over it at coverage a (0-255).
std::uint32_t Mix(std::uint32_t under, std::uint32_t v, std::uint32_t a)
{
    return (under * (255 - a) + v * a + 127) / 255;
}

std::uint32_t Pixel(COLORREF c)
{
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}

class GdiPainter : public Painter {
public:
    int DrawText(Picture& pic, const CRect& clip, CPoint origin, const TextRequest& text) override
    {
        const UINT align = text.format & (DT_CENTER | DT_RIGHT);
        const gdi::TextMask& m = MaskOf(text.text, align);
        if (pic.Empty() || !pic.Realised())
            return m.extentHeight;

        // The extent's place in the box, as DrawText puts it (centred by
        // halving the sum, which rounds as it does for a box too narrow).
        const CRect& rc = text.rect;
        int x = rc.left;
        if (align & DT_CENTER)
            x = (rc.left + rc.right - m.extentWidth) / 2;
        else if (align & DT_RIGHT)
            x = rc.right - m.extentWidth;
        x += origin.x;
        const int y = rc.top + origin.y;

        // Where pixels may change: the clip, the picture, and the box unless DT_NOCLIP.
        CRect area(std::max<int>(clip.left, 0), std::max<int>(clip.top, 0), std::min<int>(clip.right, pic.width),
                   std::min<int>(clip.bottom, pic.height));
        if (!(text.format & DT_NOCLIP)) {
            area.left = std::max<int>(area.left, rc.left + origin.x);
            area.top = std::max<int>(area.top, rc.top + origin.y);
            area.right = std::min<int>(area.right, rc.right + origin.x);
            area.bottom = std::min<int>(area.bottom, rc.bottom + origin.y);
        }
        if (area.IsRectEmpty())
            return m.extentHeight;

        if (text.opaque) {
            const std::uint32_t bk = Pixel(text.bkColor);
            for (int py = std::max<int>(y, area.top); py < std::min<int>(y + m.extentHeight, area.bottom); ++py)
                for (int px = std::max<int>(x, area.left); px < std::min<int>(x + m.extentWidth, area.right); ++px)
                    pic.Row(py)[px] = bk;
        }
        // Each channel of the text colour takes the coverage smoothed for it.
        const std::uint32_t ink = Pixel(text.color);
        std::uint32_t lightChannels = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            if (((ink >> shift) & 0xFF) >= 0x80)
                lightChannels |= 0xFFu << shift;
        for (int my = 0; my < m.height; ++my) {
            const int py = y + m.top + my;
            if (py < area.top || py >= area.bottom)
                continue;
            std::uint32_t* row = pic.Row(py);
            const std::size_t at = static_cast<std::size_t>(my) * m.width;
            for (int mx = 0; mx < m.width; ++mx) {
                const int px = x + m.left + mx;
                const std::uint32_t a = (m.light[at + mx] & lightChannels) | (m.dark[at + mx] & ~lightChannels);
                if (px < area.left || px >= area.right || a == 0)
                    continue;
                const std::uint32_t under = row[px];
                std::uint32_t out = under & 0xFF000000u;
                for (int shift = 0; shift <= 16; shift += 8)
                    out |= Mix((under >> shift) & 0xFF, (ink >> shift) & 0xFF, (a >> shift) & 0xFF) << shift;
                row[px] = out;
            }
        }
        return m.extentHeight;
    }

    bool EncodePng(const Picture& pic, const CRect& rc, std::string& png, std::string* error) override
    {
        return gdi::EncodePng(pic, rc, png, error);
    }

    bool EncodeSvg(const std::vector<VectorOp>& ops, const CRect& rc, std::string& svg, std::string* error) override
    {
        (void)error;
        svg = gdi::EncodeSvg(ops, rc);
        return true;
    }

private:
    const gdi::TextMask& MaskOf(const std::string& text, UINT align)
    {
        auto key = std::make_pair(text, align);
        auto it = m_masks.find(key);
        if (it != m_masks.end())
            return it->second;
        // A window draws a few dozen strings; a bound keeps any other use small.
        if (m_masks.size() >= 1024)
            m_masks.clear();
        return m_masks.emplace(std::move(key), gdi::RasteriseText(sys::Utf16(text), align)).first->second;
    }

    std::map<std::pair<std::string, UINT>, gdi::TextMask> m_masks;
};

}  // namespace

std::unique_ptr<Painter> MakeGdiPainter()
{
    return std::make_unique<GdiPainter>();
}

}  // namespace fw
