#include "raster.h"

#include <algorithm>
#include <cstdlib>

namespace fw {

namespace {

// dst * (255 - a) / 255 + src for one channel, rounded as compositing does.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst, std::uint32_t inverseAlpha)
{
    std::uint32_t t = dst * inverseAlpha + 0x80;
    t = (t + (t >> 8)) >> 8;
    return std::min<std::uint32_t>(t + src, 0xFF);
}

}  // namespace

std::uint32_t ToPixel(COLORREF c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}

Raster::Raster(Picture& pic, const CRect& clip) : m_pic(pic)
{
    CRect bounds(0, 0, pic.width, pic.height);
    m_clip = CRect(std::max(clip.left, bounds.left), std::max(clip.top, bounds.top),
                   std::min(clip.right, bounds.right), std::min(clip.bottom, bounds.bottom));
}

void Raster::Fill(const CRect& rc, std::uint32_t px)
{
    for (int y = rc.top; y < rc.bottom; y++)
        Span(rc.left, rc.right, y, px);
}

void Raster::Line(CPoint from, CPoint to, int width, std::uint32_t px)
{
    int half = (width - 1) / 2;
    int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    int cx = from.x, cy = from.y;
    while (cx != to.x || cy != to.y) {
        for (int k = 0; k < width; k++)
            Span(cx - half, cx - half + width, cy - half + k, px);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cx += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cy += sy;
        }
    }
}

void Raster::Ellipse(int x1, int y1, int x2, int y2, CPoint origin, int width, std::uint32_t rim, std::uint32_t fill)
{
    double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    double irx = rx - width, iry = ry - width;   // the inside, within the outline
    for (int y = y1; y < y2; y++) {
        double fy = y + 0.5 - cy;
        for (int x = x1; x < x2; x++) {
            double fx = x + 0.5 - cx;
            if ((fx * fx) / (rx * rx) + (fy * fy) / (ry * ry) >= 1.0)
                continue;
            bool inside = irx > 0 && iry > 0 && (fx * fx) / (irx * irx) + (fy * fy) / (iry * iry) < 1.0;
            int px = x + origin.x, py = y + origin.y;
            Span(px, px + 1, py, inside ? fill : rim);
        }
    }
}

void Raster::Image(const IconImage& image, int x, int y, int size)
{
    if (image.width <= 0 || image.height <= 0 || size <= 0)
        return;
    CRect target(std::max(x, m_clip.left), std::max(y, m_clip.top), std::min(x + size, m_clip.right),
                 std::min(y + size, m_clip.bottom));
    if (target.IsRectEmpty())
        return;
    for (int py = target.top; py < target.bottom; py++) {
        // Nearest source pixel when the image is not of the icon size.
        int sy = static_cast<int>(static_cast<long long>(py - y) * image.height / size);
        const std::uint32_t* src = image.argb.data() + static_cast<std::ptrdiff_t>(sy) * image.width;
        std::uint32_t* row = m_pic.Row(py);
        for (int px = target.left; px < target.right; px++) {
            std::uint32_t s = src[static_cast<long long>(px - x) * image.width / size];
            std::uint32_t d = row[px];
            std::uint32_t ia = 0xFF - (s >> 24);
            row[px] = (d & 0xFF000000u) | (Over((s >> 16) & 0xFF, (d >> 16) & 0xFF, ia) << 16) |
                      (Over((s >> 8) & 0xFF, (d >> 8) & 0xFF, ia) << 8) | Over(s & 0xFF, d & 0xFF, ia);
        }
    }
    Touch(target);
}

}  // namespace fw
