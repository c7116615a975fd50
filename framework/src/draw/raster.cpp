#include "raster.h"

#include <algorithm>
#include <cmath>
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

void Raster::Line(CPoint from, CPoint to, int width, std::uint32_t px, const Dash& dash)
{
    if (from == to)
        return;
    if (dash.count > 0) {
        DashedLine(from, to, width, px, dash);
        return;
    }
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

void Raster::DashedLine(CPoint from, CPoint to, int width, std::uint32_t px, const Dash& dash)
{
    const int half = (width - 1) / 2;
    const bool alongX = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
    const int start = alongX ? from.x : from.y;
    const int toward = alongX ? (from.x < to.x ? 1 : -1) : (from.y < to.y ? 1 : -1);
    // Places count from the first square's edge, which lies this far back.
    const int back = toward > 0 ? half : width - 1 - half;
    // Every pixel of a square's line across the longer axis is at one place
    // along the line, so overlapping squares agree on it.
    WalkLine(from, to, [&](CPoint at, int, int) {
        for (int i = 0; i < width; i++) {
            const int across = (alongX ? at.x : at.y) - half + i;
            std::uint32_t colour = px;
            if (!dash.On(static_cast<long long>(across - start) * toward + back)) {
                if (!dash.fillGaps)
                    continue;
                colour = dash.gap;
            }
            if (alongX) {
                for (int k = 0; k < width; k++)
                    Span(across, across + 1, at.y - half + k, colour);
            } else {
                Span(at.x - half, at.x - half + width, across, colour);
            }
        }
    });
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// The angle of (x, y) from the x axis toward the y axis, in [0, 2 pi), by
// + - * / alone: a platform's own atan2 may round its last bit otherwise,
// and a rim pixel must fall in the same dash on every port.
double Angle(double y, double x)
{
    const double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    if (ax == 0 && ay == 0)
        return 0;
    const bool steep = ay > ax;
    double z = steep ? ax / ay : ay / ax;   // 0..1
    // Below tan(pi/12), by atan z = pi/6 + atan((z sqrt3 - 1) / (z + sqrt3)).
    constexpr double kSqrt3 = 1.7320508075688772;
    const bool shifted = z > 0.2679491924311227;
    if (shifted)
        z = (z * kSqrt3 - 1) / (z + kSqrt3);
    // The series z - z^3/3 + z^5/5 ..., whose terms fall below 1e-17 by the 29th power.
    const double z2 = z * z;
    double sum = 0;
    for (int k = 14; k >= 0; k--)
        sum = (k % 2 ? -1.0 : 1.0) / (2 * k + 1) + z2 * sum;
    double a = z * sum + (shifted ? kPi / 6 : 0);
    if (steep)
        a = kPi / 2 - a;
    if (x < 0)
        a = kPi - a;
    if (y < 0)
        a = 2 * kPi - a;
    return a;
}

// An ellipse of one size and pen as runs of rim or fill pixels per row,
// relative to its bounding box: the test per pixel costs two divisions, and
// a picture draws the same few sizes over and over.
struct EllipseRuns {
    enum Kind : std::uint8_t { Outside, Rim, Fill, Gap };
    struct Run {
        int x0, x1;
        Kind kind;
    };
    int w = 0, h = 0, width = 0;
    Dash dash;                   // its lengths; no phase, no colours
    std::vector<int> rowStart;   // h + 1 offsets into runs
    std::vector<Run> runs;
};

bool SameLengths(const Dash& a, const Dash& b)
{
    if (a.count != b.count)
        return false;
    for (int i = 0; i < a.count; i++)
        if (a.lengths[i] != b.lengths[i])
            return false;
    return true;
}

EllipseRuns MakeEllipseRuns(int w, int h, int width, const Dash& lengths)
{
    EllipseRuns e;
    e.w = w;
    e.h = h;
    e.width = width;
    for (int i = 0; i < lengths.count; i++)
        e.dash.lengths[i] = lengths.lengths[i];
    e.dash.count = lengths.count;
    // The same arithmetic on the same values as with the box at any place:
    // centres and offsets are halves of whole numbers, exact in a double.
    double cx = w / 2.0, cy = h / 2.0;
    double rx = w / 2.0, ry = h / 2.0;
    double irx = rx - width, iry = ry - width;   // the inside, within the outline
    // The rim's middle line, along which dashes are measured.
    double mx = std::max(rx - width / 2.0, 0.0), my = std::max(ry - width / 2.0, 0.0);
    for (int y = 0; y < h; y++) {
        e.rowStart.push_back(static_cast<int>(e.runs.size()));
        double fy = y + 0.5 - cy;
        EllipseRuns::Kind kind = EllipseRuns::Outside;
        int start = 0;
        for (int x = 0; x <= w; x++) {
            EllipseRuns::Kind k = EllipseRuns::Outside;
            if (x < w) {
                double fx = x + 0.5 - cx;
                if ((fx * fx) / (rx * rx) + (fy * fy) / (ry * ry) < 1.0) {
                    bool inside = irx > 0 && iry > 0 && (fx * fx) / (irx * irx) + (fy * fy) / (iry * iry) < 1.0;
                    k = inside ? EllipseRuns::Fill : EllipseRuns::Rim;
                    if (k == EllipseRuns::Rim && e.dash.count > 0) {
                        // The angle on the middle line, (mx cos t, my sin t).
                        double along = Angle(fy * mx, fx * my) * (mx + my) / 2;
                        if (!e.dash.On(static_cast<long long>(along)))
                            k = EllipseRuns::Gap;
                    }
                }
            }
            if (k == kind)
                continue;
            if (kind != EllipseRuns::Outside)
                e.runs.push_back({start, x, kind});
            kind = k;
            start = x;
        }
    }
    e.rowStart.push_back(static_cast<int>(e.runs.size()));
    return e;
}

const EllipseRuns& CachedEllipseRuns(int w, int h, int width, const Dash& dash)
{
    constexpr std::size_t kMaxShapes = 16;
    thread_local std::vector<EllipseRuns> cache;
    for (const auto& e : cache)
        if (e.w == w && e.h == h && e.width == width && SameLengths(e.dash, dash))
            return e;
    if (cache.size() >= kMaxShapes)
        cache.clear();
    cache.push_back(MakeEllipseRuns(w, h, width, dash));
    return cache.back();
}

}  // namespace

void Raster::Ellipse(int x1, int y1, int x2, int y2, CPoint origin, int width, std::uint32_t rim, std::uint32_t fill,
                     const Dash& dash)
{
    const EllipseRuns& e = CachedEllipseRuns(x2 - x1, y2 - y1, width, dash);
    int left = x1 + origin.x, top = y1 + origin.y;
    for (int y = 0; y < e.h; y++) {
        int py = top + y;
        if (py < m_clip.top || py >= m_clip.bottom)
            continue;
        for (int i = e.rowStart[y]; i < e.rowStart[y + 1]; i++) {
            const EllipseRuns::Run& run = e.runs[static_cast<std::size_t>(i)];
            if (run.kind == EllipseRuns::Gap && !dash.fillGaps)
                continue;
            std::uint32_t px = run.kind == EllipseRuns::Fill ? fill : run.kind == EllipseRuns::Rim ? rim : dash.gap;
            Span(left + run.x0, left + run.x1, py, px);
        }
    }
}

LineStroke StrokeOf(const VectorOp& op)
{
    LineStroke st;
    const int w = op.width;
    const int dx = op.to.x - op.from.x, dy = op.to.y - op.from.y;
    const int major = std::max(std::abs(dx), std::abs(dy));
    // The centre of the square stamped at a pixel, from the pixel's corner.
    const double c = w / 2.0 - (w - 1) / 2;
    if (w == 1 || major == 0) {
        st.x0 = op.from.x + c;
        st.y0 = op.from.y + c;
        st.x1 = op.to.x + c;
        st.y1 = op.to.y + c;
    } else {
        // From the first square's near edge to the last one's far edge; the
        // last is stamped one step before the end point.
        const double ux = static_cast<double>(dx) / major, uy = static_cast<double>(dy) / major;
        st.x0 = op.from.x + c - ux * w / 2;
        st.y0 = op.from.y + c - uy * w / 2;
        st.x1 = op.from.x + c + ux * (major - 1 + w / 2.0);
        st.y1 = op.from.y + c + uy * (major - 1 + w / 2.0);
    }
    if (op.dashes.empty() || major == 0)
        return st;
    const double scale = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy) / major;
    double period = 0;
    for (int len : op.dashes) {
        st.dashes.push_back(len * scale);
        period += len;
    }
    // The raster's places count from the first square's edge, where a wide
    // stroke starts: half a pixel before a thin one's.
    st.offset = std::fmod(op.dashPhase + (w == 1 ? 0.5 : 0.0), period) * scale;
    return st;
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
