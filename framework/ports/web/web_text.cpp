// Text in the page: the browser rasterises each string once into a coverage
// mask (kept), and the mask is painted into the picture in the text colour.
// The font is the desktop's (a 12-pixel bold DejaVu Sans), as the page finds it.
#include <fw/web_port.h>

#include "web_js.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fw {

namespace {

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;   // width * height coverage
};

std::uint32_t Blend(std::uint32_t under, COLORREF c, unsigned a)
{
    auto mix = [a](unsigned u, unsigned v) { return (u * (255 - a) + v * a + 127) / 255; };
    unsigned r = mix((under >> 16) & 0xFF, GetRValue(c));
    unsigned g = mix((under >> 8) & 0xFF, GetGValue(c));
    unsigned b = mix(under & 0xFF, GetBValue(c));
    return (r << 16) | (g << 8) | b;
}

std::uint32_t Pixel(COLORREF c)
{
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
           GetBValue(c);
}

class WebPainter : public Painter {
public:
    int DrawText(Picture& pic, const CRect& clip, CPoint origin, const TextRequest& t) override
    {
        if (t.text.empty())
            return 0;
        const Mask& m = MaskOf(t.text);
        const CRect& rc = t.rect;
        int x = rc.left;
        if (t.format & DT_CENTER)
            x = rc.left + (rc.Width() - m.width) / 2;
        else if (t.format & DT_RIGHT)
            x = rc.right - m.width;
        int y = rc.top;

        // Where pixels may change: the clip, the picture, and the box unless DT_NOCLIP.
        CRect area(clip.left, clip.top, clip.right, clip.bottom);
        area.left = std::max<int>(area.left, 0);
        area.top = std::max<int>(area.top, 0);
        area.right = std::min(area.right, pic.width);
        area.bottom = std::min(area.bottom, pic.height);
        if (!(t.format & DT_NOCLIP)) {
            area.left = std::max<int>(area.left, rc.left + origin.x);
            area.top = std::max<int>(area.top, rc.top + origin.y);
            area.right = std::min<int>(area.right, rc.right + origin.x);
            area.bottom = std::min<int>(area.bottom, rc.bottom + origin.y);
        }
        for (int my = 0; my < m.height; ++my) {
            int py = y + my + origin.y;
            if (py < area.top || py >= area.bottom)
                continue;
            std::uint32_t* row = pic.Row(py);
            for (int mx = 0; mx < m.width; ++mx) {
                int px = x + mx + origin.x;
                if (px < area.left || px >= area.right)
                    continue;
                unsigned a = m.alpha[static_cast<std::size_t>(my) * m.width + mx];
                std::uint32_t under = t.opaque ? Pixel(t.bkColor) : row[px];
                row[px] = a ? Blend(under, t.color, a) : under;
            }
        }
        return m.height;
    }

private:
    const Mask& MaskOf(const std::string& text)
    {
        auto it = m_cache.find(text);
        if (it != m_cache.end())
            return it->second;
        Mask m;
        int size[2] = {0, 0};
        fw_web_measure(text.c_str(), size);
        m.width = std::max(0, size[0]);
        m.height = std::max(0, size[1]);
        m.alpha.assign(static_cast<std::size_t>(m.width) * m.height, 0);
        if (!m.alpha.empty())
            fw_web_rasterise(text.c_str(), m.width, m.height, m.alpha.data());
        return m_cache.emplace(text, std::move(m)).first->second;
    }

    std::map<std::string, Mask> m_cache;
};

}  // namespace

std::unique_ptr<Painter> MakeWebPainter()
{
    return std::make_unique<WebPainter>();
}

}  // namespace fw
