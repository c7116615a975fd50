#include "raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fw {

namespace {

// dst * (255 - a) / 255 + src for one channel, rounded as compositing does.
std::uint32_t Over(std::uint32_t src, std::uint32_t dst, std::uint32_t inverseAlpha)
{
    std::uint32_t t = dst * inverseAlpha + 0x80;
    t = (t + (t >> 8)) >> 8;
    return std::min<std::uint32_t>(t + src, 0xFF);
}

// The one line loop: Bresenham from one point to the other, leaving out
// the end pixel. Each pixel is handed to visit with the step to the next
// (mx, my: -1, 0 or 1 each); returns the last pixel visited.
template <class Visit>
CPoint WalkLine(CPoint from, CPoint to, Visit&& visit)
{
    const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int err = dx + dy;
    CPoint at = from, last = from;
    while (at.x != to.x || at.y != to.y) {
        last = at;
        const int e2 = 2 * err;
        int mx = 0, my = 0;
        if (e2 >= dy) {
            err += dy;
            mx = sx;
        }
        if (e2 <= dx) {
            err += dx;
            my = sy;
        }
        visit(at, mx, my);
        at.x += mx;
        at.y += my;
    }
    return last;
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
    // Drawing where it can leave a mark makes the pixels.
    if (!m_clip.IsRectEmpty())
        pic.Realise();
}

void Raster::Fill(const CRect& rc, std::uint32_t px)
{
    CRect r(std::max(rc.left, m_clip.left), std::max(rc.top, m_clip.top), std::min(rc.right, m_clip.right),
            std::min(rc.bottom, m_clip.bottom));
    if (r.IsRectEmpty())
        return;
    // One row written, the rest copied from it: a copy runs far wider than
    // a loop of stores.
    std::uint32_t* first = m_pic.Row(r.top) + r.left;
    std::fill(first, first + r.Width(), px);
    const std::size_t bytes = static_cast<std::size_t>(r.Width()) * sizeof(std::uint32_t);
    for (int y = r.top + 1; y < r.bottom; y++)
        std::memcpy(m_pic.Row(y) + r.left, first, bytes);
    Touch(r);
}

void Raster::Line(CPoint from, CPoint to, int width, std::uint32_t px)
{
    if (from == to)
        return;
    const int half = (width - 1) / 2;
    // A line that leaves the clip goes through Span's checks pixel by pixel.
    // Inside it, as an edge of the graph always is, each step writes its
    // pixels directly and the dirty rectangle is settled once: the path is
    // monotonic, so its ends bound it.
    CRect box(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) - half + width,
              std::max(from.y, to.y) - half + width);
    if (box.left < m_clip.left || box.top < m_clip.top || box.right > m_clip.right || box.bottom > m_clip.bottom) {
        WalkLine(from, to, [&](CPoint at, int, int) {
            for (int k = 0; k < width; k++)
                Span(at.x - half, at.x - half + width, at.y - half + k, px);
        });
        return;
    }
    CPoint last;
    if (width == 1) {
        // The pixel followed by a pointer, a row at a time.
        std::uint32_t* p = m_pic.Row(from.y) + from.x;
        const std::ptrdiff_t row = m_pic.width;
        last = WalkLine(from, to, [&](CPoint, int mx, int my) {
            *p = px;
            p += mx;
            if (my)
                p += my * row;
        });
    } else {
        last = WalkLine(from, to, [&](CPoint at, int, int) {
            for (int k = 0; k < width; k++) {
                std::uint32_t* row = m_pic.Row(at.y - half + k) + (at.x - half);
                for (int i = 0; i < width; i++)
                    row[i] = px;
            }
        });
    }
    Touch(CRect(std::min(from.x, last.x) - half, std::min(from.y, last.y) - half,
                std::max(from.x, last.x) - half + width, std::max(from.y, last.y) - half + width));
}

namespace {

// An ellipse of one size and pen as runs of rim or fill pixels per row,
// relative to its bounding box: the test per pixel costs two divisions, and
// a picture draws the same few sizes over and over.
struct EllipseRuns {
    struct Run {
        int x0, x1;
        bool fill;
    };
    int w = 0, h = 0, width = 0;
    std::vector<int> rowStart;   // h + 1 offsets into runs
    std::vector<Run> runs;
};

EllipseRuns MakeEllipseRuns(int w, int h, int width)
{
    EllipseRuns e;
    e.w = w;
    e.h = h;
    e.width = width;
    // The same arithmetic on the same values as with the box at any place:
    // centres and offsets are halves of whole numbers, exact in a double.
    double cx = w / 2.0, cy = h / 2.0;
    double rx = w / 2.0, ry = h / 2.0;
    double irx = rx - width, iry = ry - width;   // the inside, within the outline
    for (int y = 0; y < h; y++) {
        e.rowStart.push_back(static_cast<int>(e.runs.size()));
        double fy = y + 0.5 - cy;
        int kind = 0, start = 0;   // 0 outside, 1 rim, 2 fill
        for (int x = 0; x <= w; x++) {
            int k = 0;
            if (x < w) {
                double fx = x + 0.5 - cx;
                if ((fx * fx) / (rx * rx) + (fy * fy) / (ry * ry) < 1.0) {
                    bool inside = irx > 0 && iry > 0 && (fx * fx) / (irx * irx) + (fy * fy) / (iry * iry) < 1.0;
                    k = inside ? 2 : 1;
                }
            }
            if (k == kind)
                continue;
            if (kind != 0)
                e.runs.push_back({start, x, kind == 2});
            kind = k;
            start = x;
        }
    }
    e.rowStart.push_back(static_cast<int>(e.runs.size()));
    return e;
}

const EllipseRuns& CachedEllipseRuns(int w, int h, int width)
{
    constexpr std::size_t kMaxShapes = 16;
    thread_local std::vector<EllipseRuns> cache;
    for (const auto& e : cache)
        if (e.w == w && e.h == h && e.width == width)
            return e;
    if (cache.size() >= kMaxShapes)
        cache.clear();
    cache.push_back(MakeEllipseRuns(w, h, width));
    return cache.back();
}

}  // namespace

void Raster::Ellipse(int x1, int y1, int x2, int y2, CPoint origin, int width, std::uint32_t rim, std::uint32_t fill)
{
    const EllipseRuns& e = CachedEllipseRuns(x2 - x1, y2 - y1, width);
    int left = x1 + origin.x, top = y1 + origin.y;
    for (int y = 0; y < e.h; y++) {
        int py = top + y;
        if (py < m_clip.top || py >= m_clip.bottom)
            continue;
        for (int i = e.rowStart[y]; i < e.rowStart[y + 1]; i++) {
            const EllipseRuns::Run& run = e.runs[static_cast<std::size_t>(i)];
            Span(left + run.x0, left + run.x1, py, run.fill ? fill : rim);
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
