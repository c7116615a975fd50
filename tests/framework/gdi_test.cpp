// Drawing into the retained picture, exact to the pixel, and the offscreen canvas.
#include "fwtest.h"

#include "png_pixels.h"
#include "svg_colour.h"

#include <fw/canvas.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

using fw::sim::Harness;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr double kPi = 3.14159265358979323846;
// How far a string's ink may sit off centre, in pixels: the build says, as
// it picks the painter (GDI centres the advance width, not the ink).
constexpr int kInkCentring = TEXT_INK_CENTRING;

// The smallest rectangle holding every pixel that is not the background.
CRect InkBox(const fw::Canvas& c, const CRect& area, std::uint32_t background = kWhite)
{
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
            if (c.Pixel(x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.left == INT_MAX ? CRect() : box;
}

int CountColour(const fw::Canvas& c, const CRect& area, std::uint32_t colour)
{
    int n = 0;
    for (int y = area.top; y < area.bottom; y++)
        for (int x = area.left; x < area.right; x++)
            n += c.Pixel(x, y) == colour;
    return n;
}

}  // namespace

TEST(Drawing, DiscCoversItsRectangleWithAOnePixelRim)
{
    fw::Canvas canvas(200, 200);
    CClientDC dc(&canvas);
    CPen red(PS_SOLID, 1, RGB(250, 0, 0));
    CBrush grey(RGB(170, 170, 170));
    CPen* oldPen = dc.SelectObject(&red);
    CBrush* oldBrush = dc.SelectObject(&grey);
    dc.Ellipse(100, 100, 130, 130);
    EXPECT_EQ(InkBox(canvas, CRect(0, 0, 200, 200)), CRect(100, 100, 130, 130));
    struct Probe {
        int x, y;
        std::uint32_t colour;
    };
    const Probe probes[] = {
        {100, 115, 0xFA0000}, {129, 115, 0xFA0000}, {115, 100, 0xFA0000}, {115, 129, 0xFA0000},   // rim
        {101, 115, 0xAAAAAA}, {128, 114, 0xAAAAAA}, {115, 115, 0xAAAAAA},                        // inside
        {99, 115, kWhite}, {130, 115, kWhite}, {100, 100, kWhite}, {129, 129, kWhite},            // outside
    };
    for (const auto& p : probes)
        EXPECT_EQ(canvas.Pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    // Only the two colours, and every inside pixel is walled off by the rim.
    CRect disc(100, 100, 130, 130);
    int rim = CountColour(canvas, disc, 0xFA0000), inside = CountColour(canvas, disc, 0xAAAAAA);
    EXPECT_EQ(rim + inside + CountColour(canvas, disc, kWhite), 900);
    for (int y = 100; y < 130; y++)
        for (int x = 100; x < 130; x++)
            if (canvas.Pixel(x, y) == 0xAAAAAA) {
                EXPECT_NE(canvas.Pixel(x - 1, y), kWhite);
                EXPECT_NE(canvas.Pixel(x + 1, y), kWhite);
                EXPECT_NE(canvas.Pixel(x, y - 1), kWhite);
                EXPECT_NE(canvas.Pixel(x, y + 1), kWhite);
            }
    // The DC's own objects come back, and put back give ours.
    ASSERT_NE(oldPen, nullptr);
    EXPECT_EQ(oldPen->m_crColor, RGB(0, 0, 0));
    EXPECT_EQ(oldPen->m_nWidth, 1);
    ASSERT_NE(oldBrush, nullptr);
    EXPECT_EQ(oldBrush->m_crColor, RGB(255, 255, 255));
    EXPECT_EQ(dc.SelectObject(oldPen), &red);
    EXPECT_EQ(dc.SelectObject(oldBrush), &grey);
}

TEST(Drawing, DefaultObjectsDrawABlackRimAndWhiteInside)
{
    fw::Canvas canvas(40, 40);
    CClientDC dc(&canvas);
    {
        CBrush yellow(RGB(255, 255, 0));
        CRect all(0, 0, 40, 40);
        dc.FillRect(&all, &yellow);
    }
    dc.Ellipse(10, 10, 26, 26);   // a weight circle
    EXPECT_EQ(InkBox(canvas, CRect(0, 0, 40, 40), 0xFFFF00), CRect(10, 10, 26, 26));
    EXPECT_EQ(canvas.Pixel(10, 18), 0x000000u);
    EXPECT_EQ(canvas.Pixel(25, 17), 0x000000u);
    EXPECT_EQ(canvas.Pixel(18, 18), kWhite);
    EXPECT_EQ(canvas.Pixel(9, 18), 0xFFFF00u);
    EXPECT_EQ(canvas.Pixel(10, 10), 0xFFFF00u);
}

TEST(Drawing, LinesLeaveOutTheirEndPixel)
{
    struct LineCase {
        int x0, y0, x1, y1;
        int pixels;             // how many are drawn
        CPoint first, last;     // the first and last drawn
    };
    const LineCase cases[] = {
        {10, 10, 20, 10, 10, CPoint(10, 10), CPoint(19, 10)},
        {20, 10, 10, 10, 10, CPoint(20, 10), CPoint(11, 10)},
        {30, 5, 30, 15, 10, CPoint(30, 5), CPoint(30, 14)},
        {40, 40, 50, 50, 10, CPoint(40, 40), CPoint(49, 49)},
        {60, 60, 60, 60, 0, CPoint(), CPoint()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x0) + "," + std::to_string(c.y0) + " to " + std::to_string(c.x1) + "," +
                     std::to_string(c.y1));
        fw::Canvas canvas(80, 80);
        CClientDC dc(&canvas);
        CPen grey(PS_SOLID, 1, RGB(70, 70, 70));
        CPen* old = dc.SelectObject(&grey);
        dc.MoveTo(c.x0, c.y0);
        dc.LineTo(c.x1, c.y1);
        dc.SelectObject(old);
        EXPECT_EQ(CountColour(canvas, CRect(0, 0, 80, 80), 0x464646), c.pixels);
        EXPECT_EQ(CountColour(canvas, CRect(0, 0, 80, 80), kWhite), 6400 - c.pixels);
        if (c.pixels) {
            EXPECT_EQ(canvas.Pixel(c.first.x, c.first.y), 0x464646u);
            EXPECT_EQ(canvas.Pixel(c.last.x, c.last.y), 0x464646u);
        }
        EXPECT_EQ(canvas.Pixel(c.x1, c.y1), kWhite);
    }
}

TEST(Drawing, FillRectIsExactAndClippedToTheClientArea)
{
    fw::Canvas canvas(20, 20);
    CClientDC dc(&canvas);
    CBrush blue(RGB(0, 0, 250));
    CRect rc(5, 5, 8, 7);
    dc.FillRect(&rc, &blue);
    EXPECT_EQ(InkBox(canvas, CRect(0, 0, 20, 20)), rc);
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 20, 20), 0x0000FA), 6);
    CRect beyond(15, 15, 100, 100);
    dc.FillRect(&beyond, &blue);
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 20, 20), 0x0000FA), 6 + 25);
}

TEST(Drawing, DigitsFitTheirBoxesCentred)
{
    // A weight digit in its 10 x 14 box, drawn unclipped: nothing spills out.
    for (char digit = '0'; digit <= '9'; digit++) {
        SCOPED_TRACE(std::string(1, digit));
        fw::Canvas canvas(60, 60);
        CClientDC dc(&canvas);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 250));
        CRect box(25, 23, 35, 37);
        dc.DrawText(CString(digit), &box, DT_CENTER | DT_NOCLIP);
        CRect ink = InkBox(canvas, CRect(0, 0, 60, 60));
        ASSERT_FALSE(ink.IsRectEmpty());
        EXPECT_GE(ink.left, box.left);
        EXPECT_LE(ink.right, box.right);
        EXPECT_GE(ink.top, box.top);
        EXPECT_LE(ink.bottom, box.bottom);
        // Centred: the margins left and right differ by at most one pixel
        // (two with GDI, which centres the advance width, not the ink).
        EXPECT_LE(std::abs((ink.left - box.left) - (box.right - ink.right)), kInkCentring);
        EXPECT_GE(ink.Height(), 8);   // readable
        EXPECT_GT(CountColour(canvas, ink, 0x0000FA), 0);   // its own colour, exactly, in its core
    }
}

TEST(Drawing, TextStartsAtTheTopBreaksLinesAndIsClipped)
{
    fw::Canvas canvas(300, 120);
    CClientDC dc(&canvas);
    dc.SetBkMode(TRANSPARENT);
    CRect rc(100, 10, 200, 110);
    dc.DrawText("A\nB", &rc, DT_CENTER);   // default colour: black
    CRect ink = InkBox(canvas, CRect(0, 0, 300, 120));
    EXPECT_GE(ink.top, 10);
    EXPECT_LT(ink.top, 16);                 // from the top edge
    EXPECT_GT(ink.Height(), 20);            // two lines
    EXPECT_LE(std::abs((ink.left - rc.left) - (rc.right - ink.right)), 2);
    EXPECT_GT(CountColour(canvas, ink, 0x000000), 0);

    // Wider than its rectangle: centred on it, cut at both sides, no wrapping.
    fw::Canvas wide(300, 60);
    CClientDC dc2(&wide);
    dc2.SetBkMode(TRANSPARENT);
    CRect narrow(120, 10, 180, 50);
    dc2.DrawText("Ошибка ввода! Ошибка ввода!", &narrow, DT_CENTER);
    CRect cut = InkBox(wide, CRect(0, 0, 300, 60));
    EXPECT_EQ(cut.left, narrow.left);
    EXPECT_EQ(cut.right, narrow.right);
    EXPECT_LT(cut.bottom, narrow.top + 20);   // one line

    // Empty text draws nothing.
    fw::Canvas empty(50, 50);
    CClientDC dc3(&empty);
    CRect all(0, 0, 50, 50);
    dc3.DrawText("", &all, DT_CENTER);
    EXPECT_TRUE(InkBox(empty, all).IsRectEmpty());
}

TEST(Drawing, BackgroundModeDecidesWhetherTextPaintsBehindItself)
{
    for (int mode : {TRANSPARENT, OPAQUE}) {
        fw::Canvas canvas(60, 30);
        CClientDC dc(&canvas);
        CBrush yellow(RGB(255, 255, 0));
        CRect all(0, 0, 60, 30);
        dc.FillRect(&all, &yellow);
        dc.SetBkMode(mode);
        CRect rc(0, 0, 60, 30);
        dc.DrawText("8", &rc, DT_CENTER);
        // Above the digit, inside its line: yellow stays only when transparent.
        EXPECT_EQ(canvas.Pixel(30, 0), mode == TRANSPARENT ? 0xFFFF00u : kWhite) << "mode " << mode;
        EXPECT_EQ(canvas.Pixel(2, 25), 0xFFFF00u);   // outside the text: never touched
    }
}

TEST(Drawing, DialogPictureStartsWithTheBackgroundAndTheWhiteFrame)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    EXPECT_EQ(d.Pixel(5, 5), 0xF0F0F0u);        // the backend's dialog colour
    EXPECT_EQ(d.Pixel(10, 63), 0xF0F0F0u);
    EXPECT_EQ(d.Pixel(11, 63), 0xA0A0A0u);      // the sunken border's shadow, top and left
    EXPECT_EQ(d.Pixel(11, 300), 0xA0A0A0u);
    EXPECT_EQ(d.Pixel(300, 63), 0xA0A0A0u);
    EXPECT_EQ(d.Pixel(12, 64), kWhite);          // the inside (12, 64)-(630, 473)
    EXPECT_EQ(d.Pixel(629, 472), kWhite);
    EXPECT_EQ(d.Pixel(630, 300), kWhite);        // the lit edges
    EXPECT_EQ(d.Pixel(300, 473), kWhite);
    EXPECT_EQ(d.Pixel(631, 300), 0xF0F0F0u);
    EXPECT_EQ(d.Pixel(300, 474), 0xF0F0F0u);
}

TEST(Drawing, EveryDrawingReportsWhatItChanged)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    sim.ClearInvalidated();
    {
        CClientDC dc(&dlg);
        dc.Ellipse(100, 100, 130, 130);
        dc.MoveTo(10, 10);
        dc.LineTo(20, 12);
        CBrush white(RGB(255, 255, 255));
        CRect rc(12, 64, 630, 473);
        dc.FillRect(&rc, &white);
        CRect text(250, 230, 400, 600);
        dc.DrawText("x", &text, DT_CENTER);
    }
    const auto& inv = sim.Invalidated();
    ASSERT_EQ(inv.size(), 4u);
    EXPECT_EQ(inv[0].first, d.Window());
    EXPECT_EQ(inv[0].second, CRect(100, 100, 130, 130));
    EXPECT_EQ(inv[1].second, CRect(10, 10, 20, 13));
    EXPECT_EQ(inv[2].second, CRect(12, 64, 630, 473));
    EXPECT_EQ(inv[3].second, CRect(250, 230, 400, 496));   // clipped to the client area
}

// Shapes against their definitions worked out pixel by pixel: lines by
// Bresenham without the end pixel, a pen wider than one stamping a square at
// each step; discs by the pixel centres inside the inscribed ellipse, the
// ring of the pen's width in the pen's colour. A dashed pen keeps the pixels
// whose place along the line's longer axis, counted from its first square's
// edge and on from the lines before it since MoveTo, falls on a dash; a
// dashed ring those whose angle on the ring's middle line, times the mean of
// its radii, does. Whole lines and discs, and ones cut by the picture's edge,
// in every direction and size the drawing keeps apart.
namespace {

// A pen style's lengths drawn and left by turns, for a pen of width 1.
std::vector<int> PatternOf(int style)
{
    switch (style) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {3, 3};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    default:
        return {};
    }
}

struct Dashes {
    std::vector<int> lengths;   // for the pen's width; none: solid
    bool opaque = false;        // the gaps in gap, else untouched
    std::uint32_t gap = 0;

    Dashes() = default;
    Dashes(int style, int pen, bool opaqueGaps = false, std::uint32_t gapColour = 0)
        : lengths(PatternOf(style)), opaque(opaqueGaps), gap(gapColour)
    {
        for (int& len : lengths)
            len *= pen;
    }
    bool On(long long d) const
    {
        long long period = 0;
        for (int len : lengths)
            period += len;
        long long m = ((d % period) + period) % period;
        for (std::size_t i = 0; i < lengths.size(); i++) {
            if (m < lengths[i])
                return i % 2 == 0;
            m -= lengths[i];
        }
        return false;
    }
};

struct Reference {
    int width, height;
    std::vector<std::uint32_t> pixels;
    CRect dirty;

    Reference(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), kWhite) {}
    void Set(int x, int y, std::uint32_t colour)
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        pixels[static_cast<std::size_t>(y * width + x)] = colour;
        if (dirty.IsRectEmpty()) {
            dirty = CRect(x, y, x + 1, y + 1);
            return;
        }
        dirty = CRect(std::min<int>(dirty.left, x), std::min<int>(dirty.top, y), std::max<int>(dirty.right, x + 1),
                      std::max<int>(dirty.bottom, y + 1));
    }
    void Line(CPoint a, CPoint b, int pen, std::uint32_t colour, const Dashes& dash = Dashes(), long long phase = 0)
    {
        int half = (pen - 1) / 2;
        int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
        int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
        bool alongX = dx >= -dy;
        int toward = alongX ? sx : sy;
        int back = toward > 0 ? half : pen - 1 - half;
        int err = dx + dy;
        for (CPoint p = a; p != b;) {
            for (int j = 0; j < pen; j++)
                for (int i = 0; i < pen; i++) {
                    int x = p.x - half + i, y = p.y - half + j;
                    long long place = static_cast<long long>(alongX ? x - a.x : y - a.y) * toward + back + phase;
                    if (dash.lengths.empty() || dash.On(place))
                        Set(x, y, colour);
                    else if (dash.opaque)
                        Set(x, y, dash.gap);
                }
            int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                p.x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                p.y += sy;
            }
        }
    }
    // From MoveTo to the first point on, each line going on in the pattern.
    void Polyline(const std::vector<CPoint>& points, int pen, std::uint32_t colour, const Dashes& dash)
    {
        long long phase = 0;
        for (std::size_t i = 1; i < points.size(); i++) {
            Line(points[i - 1], points[i], pen, colour, dash, phase);
            phase += std::max(std::abs(points[i].x - points[i - 1].x), std::abs(points[i].y - points[i - 1].y));
        }
    }
    void Disc(const CRect& r, int pen, std::uint32_t rim, std::uint32_t fill, const Dashes& dash = Dashes())
    {
        double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
        double rx = r.Width() / 2.0, ry = r.Height() / 2.0, irx = rx - pen, iry = ry - pen;
        double mx = std::max(rx - pen / 2.0, 0.0), my = std::max(ry - pen / 2.0, 0.0);
        for (int y = r.top; y < r.bottom; y++)
            for (int x = r.left; x < r.right; x++) {
                double fx = x + 0.5 - cx, fy = y + 0.5 - cy;
                if (fx * fx / (rx * rx) + fy * fy / (ry * ry) >= 1.0)
                    continue;
                bool inside = irx > 0 && iry > 0 && fx * fx / (irx * irx) + fy * fy / (iry * iry) < 1.0;
                if (inside || dash.lengths.empty()) {
                    Set(x, y, inside ? fill : rim);
                    continue;
                }
                double angle = std::atan2(fy * mx, fx * my);
                if (angle < 0)
                    angle += 2 * kPi;
                if (dash.On(static_cast<long long>(angle * (mx + my) / 2)))
                    Set(x, y, rim);
                else if (dash.opaque)
                    Set(x, y, dash.gap);
            }
    }
};

// The first pixel where the canvas differs from the reference, or "".
std::string FirstDifference(const fw::Canvas& c, const Reference& ref)
{
    for (int y = 0; y < ref.height; y++)
        for (int x = 0; x < ref.width; x++)
            if (c.Pixel(x, y) != ref.pixels[static_cast<std::size_t>(y * ref.width + x)])
                return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
    return "";
}

}  // namespace

TEST(Drawing, LinesMatchTheirDefinitionWholeAndCut)
{
    struct LineCase {
        CPoint from, to;
        int pen;
    };
    const LineCase cases[] = {
        {{5, 5}, {70, 30}, 1},  {{70, 30}, {5, 5}, 1},   {{10, 70}, {40, 2}, 1},  {{40, 2}, {10, 70}, 1},
        {{3, 40}, {76, 40}, 1}, {{40, 76}, {40, 3}, 1},  {{20, 20}, {21, 21}, 1}, {{8, 8}, {60, 70}, 3},
        {{60, 8}, {8, 60}, 2},  {{1, 1}, {30, 1}, 3},    // the pen's square pokes out at the top
        {{-20, 10}, {50, 90}, 1}, {{79, 0}, {90, 50}, 1}, {{-5, -5}, {-30, 40}, 1},   // cut, or all outside
        {{30, 30}, {30, 30}, 1},   // no pixel at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y) + " to " + std::to_string(c.to.x) +
                     "," + std::to_string(c.to.y) + " pen " + std::to_string(c.pen));
        Harness sim(kTestExe);
        CTestDlg dlg;
        sim.Open(dlg);
        sim.ClearInvalidated();
        fw::Canvas canvas(80, 80);
        CPen pen(PS_SOLID, c.pen, RGB(0, 0, 250));
        for (CWnd* target : {static_cast<CWnd*>(&canvas), static_cast<CWnd*>(&dlg)}) {
            CClientDC dc(target);
            dc.SelectObject(&pen);
            dc.MoveTo(c.from.x, c.from.y);
            dc.LineTo(c.to.x, c.to.y);
        }
        Reference ref(80, 80);
        ref.Line(c.from, c.to, c.pen, 0x0000FA);
        EXPECT_EQ(FirstDifference(canvas, ref), "");
        // What the dialog reports changed is exactly what was drawn, cut to
        // its client area (the client area is larger than the canvas).
        Reference onDialog(641, 496);
        onDialog.Line(c.from, c.to, c.pen, 0x0000FA);
        const auto& reported = sim.Invalidated();
        if (onDialog.dirty.IsRectEmpty()) {
            EXPECT_TRUE(reported.empty());
        } else {
            ASSERT_EQ(reported.size(), 1u);
            EXPECT_EQ(reported[0].second, onDialog.dirty);
        }
    }
}

// Dashed pens of every style, thin and wide, with gaps left or filled, on
// lines in every direction, cut by the picture's edge, and polylines going on
// in the pattern: the pixels of their definition, and what they have of the
// solid pen of their width, mirrored with their line.
TEST(Drawing, DashedLinesMatchTheirDefinitionWholeAndCut)
{
    struct PenCase {
        int style, width;
        bool opaque;
    };
    const PenCase pens[] = {
        {PS_DASH, 1, false}, {PS_DOT, 1, true},  {PS_DASHDOT, 1, false}, {PS_DOT, 2, false},
        {PS_DASH, 3, true},  {PS_DOT, 3, false}, {PS_DASHDOT, 4, true},
    };
    const std::vector<std::vector<CPoint>> polylines = {
        {{3, 40}, {76, 40}}, {{76, 41}, {3, 41}}, {{40, 3}, {40, 76}}, {{41, 76}, {41, 3}},
        {{5, 5}, {70, 70}},  {{70, 5}, {5, 70}},  {{10, 70}, {30, 2}}, {{5, 20}, {75, 35}},
        {{-30, 10}, {60, 95}}, {{-20, -20}, {-5, 60}},   // cut, and all outside
        {{30, 30}, {30, 30}},                            // no pixel at all
        {{10, 10}, {60, 10}, {60, 10}, {60, 60}, {20, 75}, {10, 12}},
    };
    for (const auto& line : polylines) {
        for (const auto& p : pens) {
            SCOPED_TRACE("from " + std::to_string(line[0].x) + "," + std::to_string(line[0].y) + ", " +
                         std::to_string(line.size()) + " points, style " + std::to_string(p.style) + " width " +
                         std::to_string(p.width) + (p.opaque ? " opaque" : ""));
            Harness sim(kTestExe);
            CTestDlg dlg;
            sim.Open(dlg);
            sim.ClearInvalidated();
            fw::Canvas canvas(80, 80), mirrored(80, 80);
            CPen pen(p.style, p.width, RGB(0, 0, 250));
            auto draw = [&](CWnd* target, bool mirror) {
                CClientDC dc(target);
                dc.SelectObject(&pen);
                dc.SetBkMode(p.opaque ? OPAQUE : TRANSPARENT);
                dc.SetBkColor(RGB(250, 250, 0));
                auto x = [&](int v) { return mirror ? 79 - v : v; };
                dc.MoveTo(x(line[0].x), line[0].y);
                for (std::size_t i = 1; i < line.size(); i++)
                    dc.LineTo(x(line[i].x), line[i].y);
            };
            draw(&canvas, false);
            draw(&dlg, false);
            draw(&mirrored, true);
            Reference ref(80, 80), solid(80, 80);
            ref.Polyline(line, p.width, 0x0000FA, Dashes(p.style, p.width, p.opaque, 0xFAFA00));
            solid.Polyline(line, p.width, 0x0000FA, Dashes());
            EXPECT_EQ(FirstDifference(canvas, ref), "");
            // Within the solid pen's pixels: all of them when the gaps are
            // filled. Mirrored alike when the pen's square is symmetric.
            for (int y = 0; y < 80; y++)
                for (int x = 0; x < 80; x++) {
                    const std::uint32_t px = canvas.Pixel(x, y);
                    const bool underSolid = solid.pixels[static_cast<std::size_t>(y * 80 + x)] != kWhite;
                    if (px != kWhite || p.opaque) {
                        ASSERT_EQ(px != kWhite, underSolid) << x << "," << y;
                    }
                    if (p.width % 2 == 1) {
                        ASSERT_EQ(mirrored.Pixel(79 - x, y), px) << x << "," << y;
                    }
                }
            // What the dialog reports changed is what was drawn.
            Reference onDialog(641, 496);
            onDialog.Polyline(line, p.width, 0x0000FA, Dashes(p.style, p.width, p.opaque, 0xFAFA00));
            CRect reported;
            for (const auto& r : sim.Invalidated()) {
                const CRect& rc = r.second;
                reported = reported.IsRectEmpty()
                               ? rc
                               : CRect(std::min(reported.left, rc.left), std::min(reported.top, rc.top),
                                       std::max(reported.right, rc.right), std::max(reported.bottom, rc.bottom));
            }
            EXPECT_EQ(reported, onDialog.dirty);
        }
    }
}

// Along any line the pattern repeats at its period, its dashes take their
// share of each period, and the line's first pixels begin a dash.
TEST(Drawing, DashesRepeatAlongTheLine)
{
    const CPoint directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {5, 2}, {1, 1}, {-2, 7}};
    for (int style : {PS_DASH, PS_DOT, PS_DASHDOT}) {
        for (int width : {1, 2, 3}) {
            Dashes dash(style, width);
            int period = 0, drawn = 0;
            for (std::size_t i = 0; i < dash.lengths.size(); i++) {
                period += dash.lengths[i];
                drawn += i % 2 ? 0 : dash.lengths[i];
            }
            for (CPoint dir : directions) {
                SCOPED_TRACE("style " + std::to_string(style) + " width " + std::to_string(width) + " toward " +
                             std::to_string(dir.x) + "," + std::to_string(dir.y));
                const int size = 260, steps = 3 * period + 5;
                const int scale = std::max(std::abs(dir.x), std::abs(dir.y));
                const CPoint from(dir.x < 0 ? size - 5 : 5, dir.y < 0 ? size - 5 : 5);
                const CPoint to(from.x + dir.x * steps / scale, from.y + dir.y * steps / scale);
                fw::Canvas canvas(size, size);
                CClientDC dc(&canvas);
                CPen pen(style, width, RGB(0, 0, 250));
                dc.SelectObject(&pen);
                dc.SetBkMode(TRANSPARENT);
                dc.MoveTo(from.x, from.y);
                dc.LineTo(to.x, to.y);
                // Places along the longer axis, from the line's first pixels.
                const bool alongX = std::abs(dir.x) >= std::abs(dir.y);
                const int toward = alongX ? (dir.x > 0 ? 1 : -1) : (dir.y > 0 ? 1 : -1);
                const int back = toward > 0 ? (width - 1) / 2 : width - 1 - (width - 1) / 2;
                auto on = [&](int place) {
                    const int at = (alongX ? from.x : from.y) + (place - back) * toward;
                    for (int k = 0; k < size; k++)
                        if ((alongX ? canvas.Pixel(at, k) : canvas.Pixel(k, at)) == 0x0000FA)
                            return true;
                    return false;
                };
                EXPECT_TRUE(on(0));
                EXPECT_FALSE(on(-1));
                int count = 0;
                for (int place = 0; place < period; place++)
                    count += on(place);
                EXPECT_EQ(count, drawn);
                for (int place = 0; place + period < steps; place++)
                    ASSERT_EQ(on(place), on(place + period)) << "at " << place;
            }
        }
    }
}

// Pens small enough to work out by hand, pixel by pixel: '#' the pen, 'o'
// the background colour in a gap, 'g' the brush, '.' left as it was.
TEST(Drawing, PensDrawTheirPatternsExactly)
{
    struct ArtCase {
        const char* what;
        int style, width;
        bool opaque;
        std::vector<std::vector<CPoint>> polylines;   // each from its MoveTo
        CRect ellipse;                                // drawn instead when not empty
        std::vector<std::string> art;
    };
    const ArtCase cases[] = {
        {"dots to the right", PS_DOT, 1, false, {{{1, 1}, {15, 1}}}, {},
         {
             "................",
             ".###...###...##.",
             "................",
         }},
        {"dots to the left", PS_DOT, 1, false, {{{14, 1}, {0, 1}}}, {},
         {
             "................",
             ".##...###...###.",
             "................",
         }},
        {"straight on, and a line of no length, as one line", PS_DOT, 1, false, {{{1, 1}, {5, 1}, {5, 1}, {15, 1}}}, {},
         {
             "................",
             ".###...###...##.",
             "................",
         }},
        {"dots down a steep slope, counted along its rows", PS_DOT, 1, false, {{{1, 1}, {3, 10}}}, {},
         {
             "......",
             ".#....",
             ".#....",
             ".#....",
             "......",
             "......",
             "......",
             "..#...",
             "...#..",
             "...#..",
             "......",
         }},
        {"the next line goes on in the pattern", PS_DOT, 1, false, {{{1, 1}, {5, 1}, {5, 7}}}, {},
         {
             "........",
             ".###....",
             "........",
             ".....#..",
             ".....#..",
             ".....#..",
             "........",
             "........",
         }},
        {"MoveTo starts it again", PS_DOT, 1, false, {{{1, 1}, {5, 1}}, {{5, 1}, {5, 7}}}, {},
         {
             "........",
             ".###.#..",
             ".....#..",
             ".....#..",
             "........",
             "........",
             "........",
             "........",
         }},
        {"dashes, the gaps in the background colour", PS_DASH, 1, true, {{{0, 0}, {30, 0}}}, {},
         {
             "##################oooooo######.",
         }},
        {"dash and dot", PS_DASHDOT, 1, false, {{{0, 0}, {30, 0}}}, {},
         {
             "#########......###......######.",
         }},
        {"a wide solid pen: a square at each pixel but the last", PS_SOLID, 3, false, {{{2, 2}, {6, 2}}}, {},
         {
             "........",
             ".######.",
             ".######.",
             ".######.",
             "........",
         }},
        {"an even width lies right of and below its pixels", PS_SOLID, 2, false, {{{1, 1}, {4, 4}}}, {},
         {
             "......",
             ".##...",
             ".###..",
             "..###.",
             "...##.",
             "......",
         }},
        {"a wide pen dots its width times longer, from its square's edge", PS_DOT, 3, false, {{{2, 2}, {14, 2}}}, {},
         {
             "................",
             ".#########......",
             ".#########......",
             ".#########......",
             "................",
         }},
        {"and fills its gaps whole", PS_DOT, 3, true, {{{2, 2}, {14, 2}}}, {},
         {
             "................",
             ".#########ooooo.",
             ".#########ooooo.",
             ".#########ooooo.",
             "................",
         }},
        {"an even width down", PS_DOT, 2, false, {{{2, 1}, {2, 13}}}, {},
         {
             ".....",
             "..##.",
             "..##.",
             "..##.",
             "..##.",
             "..##.",
             "..##.",
             ".....",
             ".....",
             ".....",
             ".....",
             ".....",
             ".....",
             "..##.",
             ".....",
             ".....",
         }},
        {"and up, from its square's lower edge", PS_DOT, 2, false, {{{2, 13}, {2, 1}}}, {},
         {
             ".....",
             ".....",
             "..##.",
             ".....",
             ".....",
             ".....",
             ".....",
             ".....",
             ".....",
             "..##.",
             "..##.",
             "..##.",
             "..##.",
             "..##.",
             "..##.",
             ".....",
         }},
        {"wide dots on a diagonal end across the longer axis", PS_DOT, 3, false, {{{2, 2}, {10, 10}}}, {},
         {
             "............",
             ".###........",
             ".####.......",
             ".#####......",
             "..#####.....",
             "...#####....",
             "....#####...",
             ".....#####..",
             "......####..",
             ".......###..",
             "........##..",
             "............",
         }},
        {"a dotted rim from the rightmost point clockwise", PS_DOT, 1, false, {}, {1, 1, 13, 13},
         {
             "..............",
             ".....###......",
             ".....gggg.....",
             "..#gggggggg#..",
             "..#gggggggg#..",
             ".#gggggggggg..",
             "..gggggggggg..",
             "..gggggggggg#.",
             "..gggggggggg#.",
             "..#gggggggg#..",
             "..#gggggggg...",
             "...#.gggg.....",
             ".......##.....",
             "..............",
         }},
        {"a wide dotted rim, its gaps filled", PS_DOT, 2, true, {}, {1, 1, 15, 15},
         {
             "................",
             ".....#####o.....",
             "....######oo....",
             "...o##ggggooo...",
             "..ooggggggggoo..",
             ".oooggggggggooo.",
             ".oogggggggggg##.",
             ".oogggggggggg##.",
             ".oogggggggggg##.",
             ".##gggggggggg##.",
             ".###gggggggg###.",
             "..##gggggggg##..",
             "...###ggggo##...",
             "....#ooooooo....",
             ".....oooooo.....",
             "................",
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int w = static_cast<int>(c.art[0].size()), h = static_cast<int>(c.art.size());
        fw::Canvas canvas(w, h);
        CClientDC dc(&canvas);
        CPen pen(c.style, c.width, RGB(70, 70, 70));
        CBrush brush(RGB(170, 170, 170));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.SetBkMode(c.opaque ? OPAQUE : TRANSPARENT);
        dc.SetBkColor(RGB(0, 0, 250));
        for (const auto& line : c.polylines) {
            dc.MoveTo(line[0].x, line[0].y);
            for (std::size_t i = 1; i < line.size(); i++)
                dc.LineTo(line[i].x, line[i].y);
        }
        if (!c.ellipse.IsRectEmpty())
            dc.Ellipse(&c.ellipse);
        std::vector<std::string> got;
        for (int y = 0; y < h; y++) {
            std::string row;
            for (int x = 0; x < w; x++) {
                std::uint32_t px = canvas.Pixel(x, y);
                row += px == 0x464646 ? '#' : px == 0x0000FA ? 'o' : px == 0xAAAAAA ? 'g' : px == kWhite ? '.' : '?';
            }
            got.push_back(row);
        }
        EXPECT_EQ(got, c.art);
    }

    // A style it does not know: refused, and drawn solid.
    fw::Canvas canvas(8, 5);
    CClientDC dc(&canvas);
    CPen pen;
    EXPECT_FALSE(pen.CreatePen(7, 3, RGB(70, 70, 70)));
    EXPECT_EQ(pen.m_nStyle, PS_SOLID);
    dc.SelectObject(&pen);
    dc.MoveTo(2, 2);
    dc.LineTo(6, 2);
    EXPECT_EQ(InkBox(canvas, CRect(0, 0, 8, 5)), CRect(1, 1, 7, 4));
    EXPECT_EQ(CountColour(canvas, CRect(0, 0, 8, 5), 0x464646), 18);
}

TEST(Drawing, DiscsMatchTheirDefinitionForEverySizeAndPlace)
{
    struct DiscCase {
        CRect box;
        int pen;
        int style = PS_SOLID;
        bool opaque = false;   // a dashed rim's gaps filled
    };
    // Sizes recur at other places and are interleaved with others, solid and
    // dashed; more sizes than any cache of shapes would keep.
    std::vector<DiscCase> cases = {
        {{10, 10, 40, 40}, 1}, {{50, 5, 66, 21}, 1}, {{12, 50, 42, 80}, 1}, {{70, 40, 86, 56}, 1},
        {{3, 3, 10, 8}, 1},    {{20, 44, 21, 45}, 1}, {{44, 60, 46, 69}, 1}, {{40, 20, 80, 40}, 3},
        {{60, 60, 66, 66}, 4}, {{-10, -6, 20, 24}, 1}, {{75, 75, 105, 105}, 2}, {{10, 10, 40, 40}, 1},
        {{10, 10, 40, 40}, 1, PS_DOT}, {{10, 10, 40, 40}, 1, PS_DASH, true}, {{40, 20, 80, 40}, 3, PS_DASHDOT},
        {{-10, -6, 20, 24}, 2, PS_DOT, true}, {{60, 60, 66, 66}, 4, PS_DASH}, {{20, 44, 21, 45}, 1, PS_DOT},
        {{44, 60, 46, 69}, 3, PS_DOT, true}, {{5, 30, 75, 88}, 3, PS_DASH},
    };
    for (int i = 0; i < 20; i++)
        cases.push_back({CRect(i * 4, 40 + i, i * 4 + 3 + i, 45 + 2 * i), 1 + i % 3});
    cases.push_back({CRect(50, 5, 66, 21), 1});
    cases.push_back({CRect(10, 10, 40, 40), 1});
    for (bool together : {false, true}) {
        SCOPED_TRACE(together ? "all on one picture" : "each on its own");
        fw::Canvas shared(80, 90);
        Reference sharedRef(80, 90);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.box.left) + "," + std::to_string(c.box.top) + " " +
                         std::to_string(c.box.Width()) + "x" + std::to_string(c.box.Height()) + " pen " +
                         std::to_string(c.pen) + " style " + std::to_string(c.style) + (c.opaque ? " opaque" : ""));
            fw::Canvas own(80, 90);
            Reference ownRef(80, 90);
            fw::Canvas& canvas = together ? shared : own;
            Reference& ref = together ? sharedRef : ownRef;
            CClientDC dc(&canvas);
            CPen pen(c.style, c.pen, RGB(250, 0, 0));
            CBrush brush(RGB(170, 170, 170));
            dc.SelectObject(&pen);
            dc.SelectObject(&brush);
            dc.SetBkMode(c.opaque ? OPAQUE : TRANSPARENT);
            dc.SetBkColor(RGB(0, 0, 250));
            dc.Ellipse(c.box.left, c.box.top, c.box.right, c.box.bottom);
            ref.Disc(c.box, c.pen, 0xFA0000, 0xAAAAAA, Dashes(c.style, c.pen, c.opaque, 0x0000FA));
            ASSERT_EQ(FirstDifference(canvas, ref), "");
        }
    }
}

// Text drawn by one painter over and over, amid other texts, on other
// pictures and in other alignments, is exactly what a painter drawing it for
// the first time makes.
TEST(Drawing, TextIsTheSameEveryTimeItIsDrawn)
{
    struct TextCase {
        std::string text;
        UINT format;
    };
    const TextCase cases[] = {
        {"5", DT_CENTER}, {"5", 0},   {"5", DT_RIGHT}, {"Ошибка ввода!", DT_CENTER}, {"A\nBC", DT_RIGHT},
        {"12", DT_CENTER}, {"", DT_CENTER},
    };
    auto draw = [](fw::Painter& painter, const TextCase& c, CPoint origin, int* height) {
        fw::Picture pic;
        pic.width = 160;
        pic.height = 60;
        pic.pixels.assign(160 * 60, 0xFFFFFFu);
        fw::TextRequest req;
        req.text = c.text;
        req.rect = CRect(10, 5, 110, 45);
        req.format = c.format;
        req.color = RGB(0, 0, 250);
        req.opaque = false;
        *height = painter.DrawText(pic, CRect(0, 0, 160, 60), origin, req);
        return pic.pixels;
    };
    std::vector<std::vector<std::uint32_t>> first;
    std::vector<int> firstHeights;
    for (const auto& c : cases) {
        auto fresh = fw::sim::MakeHostPainter();
        int h = 0;
        first.push_back(draw(*fresh, c, CPoint(20, 8), &h));
        firstHeights.push_back(h);
    }
    EXPECT_NE(first[0], first[1]);   // the alignment tells them apart
    EXPECT_NE(first[0], first[2]);

    auto painter = fw::sim::MakeHostPainter();
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE("round " + std::to_string(round));
        if (round == 2) {
            // Many other texts in between.
            for (int i = 0; i < 600; i++) {
                int h = 0;
                draw(*painter, TextCase{"filler " + std::to_string(i), DT_CENTER}, CPoint(0, 0), &h);
            }
        }
        for (std::size_t i = 0; i < std::size(cases); i++) {
            SCOPED_TRACE(cases[i].text + " format " + std::to_string(cases[i].format));
            int h = 0;
            // Elsewhere first, then where the first painter drew it.
            draw(*painter, cases[i], CPoint(round, 3 * round), &h);
            EXPECT_EQ(draw(*painter, cases[i], CPoint(20, 8), &h), first[i]);
            EXPECT_EQ(h, firstHeights[i]);
        }
    }
}

// A painter that has drawn a text before draws it anew over other pixels:
// a changed background, even one pixel of it, gives what a fresh painter
// makes over that background, and the first background its first result.
TEST(Drawing, TextOverOtherPixelsIsDrawnOverThem)
{
    auto draw = [](fw::Painter& painter, std::uint32_t background, int dotX) {
        fw::Picture pic;
        pic.width = 40;
        pic.height = 30;
        pic.pixels.assign(40 * 30, background);
        if (dotX >= 0)
            pic.Row(12)[dotX] = 0x464646u;
        fw::TextRequest req;
        req.text = "8";
        req.rect = CRect(10, 5, 30, 25);
        req.format = DT_CENTER;
        req.color = RGB(0, 0, 250);
        req.opaque = false;
        painter.DrawText(pic, CRect(0, 0, 40, 30), CPoint(0, 0), req);
        return pic.pixels;
    };
    struct Ground {
        std::uint32_t colour;
        int dotX;
    };
    const Ground grounds[] = {{0xFFFFFFu, -1}, {0xFFFFFFu, 20}, {0xFFFFFFu, 21}, {0xC0C0C0u, -1}, {0xFFFFFFu, -1}};
    auto painter = fw::sim::MakeHostPainter();
    for (const auto& g : grounds) {
        SCOPED_TRACE(std::to_string(g.colour) + " dot at " + std::to_string(g.dotX));
        auto fresh = fw::sim::MakeHostPainter();
        auto want = draw(*fresh, g.colour, g.dotX);
        EXPECT_EQ(draw(*painter, g.colour, g.dotX), want);
        EXPECT_EQ(draw(*painter, g.colour, g.dotX), want);
    }
}

TEST(Drawing, ASelectedPenMayOutliveNothing)
{
    fw::Canvas canvas(20, 20);
    CClientDC dc(&canvas);
    {
        CPen gone(PS_SOLID, 1, RGB(1, 2, 3));
        dc.SelectObject(&gone);
    }   // destroyed while selected: the DC falls back to its own pen
    dc.MoveTo(0, 0);
    dc.LineTo(5, 0);
    EXPECT_EQ(canvas.Pixel(2, 0), 0x000000u);
}

TEST(Canvas, EncodesPngExactlyAndSvgAsVectorsWithoutABackend)
{
    fw::Canvas canvas(200, 150);
    {
        CPen red(PS_SOLID, 1, RGB(250, 0, 0));
        CBrush grey(RGB(170, 170, 170));
        CClientDC dc(&canvas);
        dc.SelectObject(&red);
        dc.SelectObject(&grey);
        dc.Ellipse(60, 40, 90, 70);
        dc.MoveTo(0, 0);
        dc.LineTo(50, 50);
        dc.SetBkMode(TRANSPARENT);
        CRect rc(60, 47, 90, 70);
        dc.DrawText("7", &rc, DT_CENTER);
    }
    std::string png, error;
    ASSERT_TRUE(canvas.EncodePng(CRect(50, 30, 100, 80), png, &error)) << error;
    PngPixels back = DecodePng(png);
    ASSERT_FALSE(back.Empty());
    ASSERT_EQ(back.width, 50);
    ASSERT_EQ(back.height, 50);
    for (int y = 0; y < 50; y++)
        for (int x = 0; x < 50; x++)
            ASSERT_EQ(back.At(x, y), canvas.Pixel(x + 50, y + 30)) << x << "," << y;

    std::string doc;
    ASSERT_TRUE(canvas.EncodeSvg(CRect(0, 0, 200, 150), doc, &error)) << error;
    EXPECT_NE(doc.find("<svg"), std::string::npos);
    EXPECT_NE(doc.find("width=\"200px\""), std::string::npos);
    EXPECT_TRUE(HasStroke(doc, RGB(250, 0, 0)));                             // the red rim, as a vector stroke
    EXPECT_EQ(doc.find("<image"), std::string::npos);                         // no embedded bitmap
    EXPECT_EQ(doc.find("<use"), std::string::npos);                           // flat: text as outlines

    // Nothing of a rectangle outside the picture.
    EXPECT_FALSE(canvas.EncodePng(CRect(300, 300, 400, 400), png, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(canvas.EncodeSvg(CRect(300, 300, 400, 400), doc, &error));
}

// Every stroke of a vector export dashed as the raster dashes it: lengths
// along the stroke, longer on a slope by its length over its longer axis's;
// the gaps, when filled, as a stroke in the background colour beneath.
TEST(Canvas, SvgStrokesWideAndDashedPensAsDrawn)
{
    fw::Canvas canvas(100, 140);
    {
        CClientDC dc(&canvas);
        CPen dash(PS_DASH, 1, RGB(250, 0, 0)), dots(PS_DOT, 3, RGB(0, 0, 250)), mixed(PS_DASHDOT, 2, RGB(0, 0, 250)),
            wide(PS_SOLID, 4, RGB(0, 0, 250));
        dc.SetBkMode(TRANSPARENT);
        dc.SelectObject(&dash);
        dc.MoveTo(0, 10);
        dc.LineTo(90, 10);
        dc.MoveTo(0, 20);
        dc.LineTo(40, 60);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(250, 250, 0));
        dc.SelectObject(&dots);
        dc.MoveTo(0, 80);
        dc.LineTo(90, 80);
        dc.SelectObject(&mixed);
        dc.SetBkMode(TRANSPARENT);
        dc.Ellipse(30, 90, 60, 120);
        dc.SelectObject(&wide);
        dc.MoveTo(0, 130);
        dc.LineTo(90, 130);
    }
    std::string doc, error;
    ASSERT_TRUE(canvas.EncodeSvg(CRect(0, 0, 100, 140), doc, &error)) << error;
    const double r2 = std::sqrt(2.0);
    struct Want {
        double width;
        std::vector<double> dashes;
        double offset;
    };
    const Want want[] = {
        {1, {18, 6}, 0.5},
        {1, {18 * r2, 6 * r2}, 0.5 * r2},
        {3, {}, 0},   // the gaps
        {3, {9, 9}, 0},
        {2, {18, 12, 6, 12}, 0},
        {4, {}, 0},
    };
    const std::vector<SvgStroke> got = Strokes(doc);
    ASSERT_EQ(got.size(), std::size(want)) << doc;
    for (std::size_t i = 0; i < got.size(); i++) {
        SCOPED_TRACE("stroke " + std::to_string(i));
        EXPECT_NEAR(got[i].width, want[i].width, 1e-9);
        ASSERT_EQ(got[i].dashes.size(), want[i].dashes.size()) << doc;
        for (std::size_t k = 0; k < got[i].dashes.size(); k++)
            EXPECT_NEAR(got[i].dashes[k], want[i].dashes[k], 1e-3);
        EXPECT_NEAR(got[i].offset, want[i].offset, 1e-3);
    }
    EXPECT_TRUE(HasStroke(doc, RGB(250, 250, 0)));   // the filled gaps
}

// The core's account of a line as a vector stroke against the line's
// pixels: along the longer axis the stroke covers what the pen's squares
// do, and at each place there its dashes are on where the raster's are;
// the second line of a polyline goes on in the pattern.
TEST(Canvas, VectorDashesFallWhereTheRastersDo)
{
    struct PenCase {
        int style, width;
    };
    const PenCase pens[] = {{PS_DASH, 1}, {PS_DOT, 2}, {PS_DASHDOT, 3}, {PS_DOT, 4}, {PS_SOLID, 3}};
    const std::vector<std::vector<CPoint>> polylines = {
        {{5, 60}, {115, 60}}, {{115, 60}, {5, 60}}, {{60, 5}, {60, 115}}, {{60, 115}, {60, 5}},
        {{5, 5}, {110, 47}},  {{110, 110}, {8, 8}}, {{100, 5}, {70, 115}}, {{10, 10}, {47, 10}, {47, 110}},
    };
    for (const auto& line : polylines) {
        for (const auto& p : pens) {
            SCOPED_TRACE("from " + std::to_string(line[0].x) + "," + std::to_string(line[0].y) + " style " +
                         std::to_string(p.style) + " width " + std::to_string(p.width));
            fw::Canvas canvas(120, 120);
            {
                CClientDC dc(&canvas);
                CPen pen(p.style, p.width, RGB(0, 0, 250));
                dc.SelectObject(&pen);
                dc.SetBkMode(TRANSPARENT);
                dc.MoveTo(line[0].x, line[0].y);
                for (std::size_t i = 1; i < line.size(); i++)
                    dc.LineTo(line[i].x, line[i].y);
            }
            const fw::VectorOp& op = canvas.Vectors().back();   // the last line
            ASSERT_EQ(op.kind, fw::VectorOp::Kind::Line);
            const fw::LineStroke st = fw::StrokeOf(op);
            const bool alongX = std::abs(op.to.x - op.from.x) >= std::abs(op.to.y - op.from.y);
            const int toward = alongX ? (op.to.x > op.from.x ? 1 : -1) : (op.to.y > op.from.y ? 1 : -1);
            const double start = alongX ? st.x0 : st.y0, end = alongX ? st.x1 : st.y1;
            const double length = std::hypot(st.x1 - st.x0, st.y1 - st.y0);
            double period = 0;
            for (double d : st.dashes)
                period += d;
            // Whether the stroke is drawn at the middle of a place along the longer axis.
            auto strokeOn = [&](int at) {
                const double t = (at + 0.5 - start) / (end - start) * length;
                if (t < 0 || t > length)
                    return false;
                if (st.dashes.empty())
                    return true;
                double m = std::fmod(t + st.offset, period);
                for (std::size_t i = 0; i < st.dashes.size(); i++) {
                    if (m < st.dashes[i])
                        return i % 2 == 0;
                    m -= st.dashes[i];
                }
                return false;
            };
            auto rasterOn = [&](int at) {
                for (int k = 0; k < 120; k++)
                    if ((alongX ? canvas.Pixel(at, k) : canvas.Pixel(k, at)) == 0x0000FA)
                        return true;
                return false;
            };
            const int first = alongX ? op.from.x : op.from.y, last = alongX ? op.to.x : op.to.y;
            // Past the join, where the first line's pixels lie.
            const int skip = line.size() > 2 ? p.width + 1 : 0;
            for (int at = std::min(first, last) - p.width; at <= std::max(first, last) + p.width; at++) {
                if ((at - first) * toward < skip)
                    continue;
                // A one-pixel stroke runs from the first pixel's middle to the end point's, which is left out.
                if (p.width == 1 && at == last)
                    continue;
                ASSERT_EQ(strokeOn(at), rasterOn(at)) << "at " << at << ", the stroke from " << start << " to " << end;
            }
        }
    }
}
