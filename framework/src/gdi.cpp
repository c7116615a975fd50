// Device contexts on a window's retained picture.
//
// Lines, ellipses and rectangles are rasterised here pixel by pixel, so that
// coordinates and colours come out exactly: an ellipse covers the pixels of
// its rectangle whose centres lie inside it, its outline one pixel wide; a
// line leaves out its end pixel. Text goes through pango with antialiasing.
// Offscreen canvases keep every operation as vectors too, for SVG.
#include "core.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer by this macro, Clang through __has_feature. That test is nested
// because a preprocessor without __has_feature could not parse it in the same condition.
#define FW_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FW_LEAK_CHECKED 1
#endif
#endif

#ifdef FW_LEAK_CHECKED
// Fontconfig's caches, held through cairo's font cache until the process
// ends, are not reachable for the leak checker; they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions()
{
    // The leak checker looks this function up by its C name and drops leaks whose stack matches
    // the pattern.
    return "leak:libfontconfig.so\n";
}
#endif

// The state behind an open CDC. Drawing calls take coordinates relative to origin, while clip is
// in picture pixels. DrawText also copies the whole struct into its recorded operation.
struct FwDC {
    FwWindow* top = nullptr;   // the window whose picture is drawn on
    CPoint origin;             // the drawn window's client origin in that picture
    CRect clip;                // the drawn window's client area, in picture pixels
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    // Where the next LineTo starts, without origin added.
    CPoint pos;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

namespace {

// The open DCs, entered by Open and taken out by ~CDC; ~CGdiObject searches them for users of the
// dying object.
std::vector<FwDC*> g_liveDCs;

// A function-local static, so it is constructed at first use, whichever DC opens first.
CPen& StockPen()
{
    static CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    return pen;
}

CBrush& StockBrush()
{
    static CBrush brush(RGB(255, 255, 255));
    return brush;
}

// The common part of two rectangles, or an all-zero one if they do not meet, so that callers need
// only test IsRectEmpty.
CRect Intersect(const CRect& a, const CRect& b)
{
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    if (r.IsRectEmpty())
        return CRect();
    return r;
}

CRect PictureBounds(FwWindow* top)
{
    return CRect(0, 0, cairo_image_surface_get_width(top->picture), cairo_image_surface_get_height(top->picture));
}

// COLORREF keeps red in its lowest byte, cairo's 32-bit pixels keep blue there. RGB(255, 128, 0),
// stored as 0x000080FF, becomes 0xFFFF8000.
std::uint32_t ToPixel(COLORREF c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}

void SetSource(cairo_t* cr, COLORREF c)
{
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Direct pixel access to a picture within a clip rectangle, in picture pixels.
class Raster {
public:
    Raster(FwWindow* top, const CRect& clip) : m_surface(top->picture), m_clip(clip)
    {
        // Cairo may hold drawing back; it must be flushed before the pixels are touched directly,
        // or it could land on top of them later. The destructor does the other half and tells
        // cairo what was changed behind its back.
        cairo_surface_flush(m_surface);
        m_data = cairo_image_surface_get_data(m_surface);
        m_stride = cairo_image_surface_get_stride(m_surface);
    }
    ~Raster()
    {
        if (!m_dirty.IsRectEmpty())
            cairo_surface_mark_dirty_rectangle(m_surface, m_dirty.left, m_dirty.top, m_dirty.Width(),
                                               m_dirty.Height());
    }
    void Span(int x0, int x1, int y, std::uint32_t px)   // x0..x1-1
    {
        // Every pixel this class writes comes through here, so the clip test here keeps writes
        // inside the picture. Callers must therefore pass a clip that lies within it.
        if (y < m_clip.top || y >= m_clip.bottom)
            return;
        x0 = std::max(x0, m_clip.left);
        x1 = std::min(x1, m_clip.right);
        // The data pointer is null when the surface could not be created; drawing then does
        // nothing.
        if (x0 >= x1 || !m_data)
            return;
        // The stride is in bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(m_data + static_cast<std::ptrdiff_t>(y) * m_stride);
        std::fill(row + x0, row + x1, px);
        Touch(CRect(x0, y, x1, y + 1));
    }
    const CRect& Dirty() const { return m_dirty; }

private:
    // Grows one bounding rectangle. Two far-apart spans thus also mark the area between them.
    void Touch(const CRect& r)
    {
        if (m_dirty.IsRectEmpty())
            m_dirty = r;
        else
            m_dirty = CRect(std::min(m_dirty.left, r.left), std::min(m_dirty.top, r.top),
                            std::max(m_dirty.right, r.right), std::max(m_dirty.bottom, r.bottom));
    }
    // Borrowed, without a reference of its own: the picture must not be replaced while a Raster is
    // open on it.
    cairo_surface_t* m_surface;
    CRect m_clip;
    unsigned char* m_data = nullptr;
    int m_stride = 0;
    CRect m_dirty;
};

void Invalidate(FwWindow* top, const CRect& rc)
{
    if (rc.IsRectEmpty())
        return;
    // A window without a backend has nothing on screen to refresh; its picture is already up to
    // date.
    if (fw::Backend* b = fw::BackendOf(top))
        b->InvalidatePicture(top, rc);
}

// Keeps a drawing operation of a canvas as vectors, with the DC's clip and origin.
void Record(FwDC* dc, std::function<void(cairo_t*)> op)
{
    if (!dc->top->recordVectors)
        return;
    // Copied, since the operation is replayed when the DC may long be gone.
    CRect clip = dc->clip;
    CPoint origin = dc->origin;
    dc->top->vectors.push_back([clip, origin, op = std::move(op)](cairo_t* cr) {
        // Save and restore keep one operation's clip from narrowing the next one's. The clip is
        // set before the translation because it is in picture pixels, while op draws in the DC's
        // own coordinates.
        cairo_save(cr);
        cairo_rectangle(cr, clip.left, clip.top, clip.Width(), clip.Height());
        cairo_clip(cr);
        cairo_translate(cr, origin.x, origin.y);
        op(cr);
        cairo_restore(cr);
    });
}

// The framework's own font map, kept for the life of the process.
PangoFontMap* FontMap()
{
    static PangoFontMap* map = pango_cairo_font_map_new();
    return map;
}

// The caller owns the layout returned and must unref it. Text is passed on as UTF-8, as pango
// expects.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text)
{
    PangoContext* context = pango_font_map_create_context(FontMap());
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    // The layout holds its own reference to the context.
    g_object_unref(context);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    // With metrics hinting off, advances are not rounded to whole pixels, so text keeps its
    // proportions when scaled.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // Pango does not notice changes made to a context after the layout was created; this makes it
    // lay out anew.
    pango_layout_context_changed(layout);

    // The default font: a bold sans whose digits fit a 10 x 14 box.
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold");
    // An absolute size is in device units, so the text is 12 pixels whatever the screen
    // resolution.
    pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    return layout;
}

}  // namespace

namespace fw {

// Needs w->rect set, since the size comes from it. May be called again for the same window: the
// old surface is destroyed and the recorded operations are dropped with it.
void CreatePicture(FwWindow* w, COLORREF background, bool recordVectors)
{
    int width = std::max(0, w->rect.Width());
    int height = std::max(0, w->rect.Height());
    if (w->picture)
        cairo_surface_destroy(w->picture);
    w->picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    {
        // The inner scope ends the Raster, and so marks the surface dirty, before anything else
        // uses it.
        Raster r(w, CRect(0, 0, width, height));
        for (int y = 0; y < height; y++)
            r.Span(0, width, y, ToPixel(background));
    }
    w->vectors.clear();
    w->recordVectors = recordVectors;
    // The background is the first operation, so a replay starts from the same ground as the
    // pixels.
    if (recordVectors)
        w->vectors.push_back([background](cairo_t* cr) {
            SetSource(cr, background);
            cairo_paint(cr);
        });
}

void PaintStaticFrames(FwWindow* dlg)
{
    if (!dlg->picture)
        return;
    // Children's rectangles are used without a shift, so they must be relative to the dialog's
    // picture. Parts outside it are clipped.
    Raster r(dlg, PictureBounds(dlg));
    const std::uint32_t white = ToPixel(RGB(255, 255, 255));
    const std::uint32_t shadow = ToPixel(RGB(160, 160, 160));
    for (auto& c : dlg->children) {
        // Only visible white-rectangle statics are painted; other children are passed over.
        if (c->kind != FwWindow::Kind::Static || (c->style & SS_TYPEMASK) != SS_WHITERECT || !c->visible)
            continue;
        const CRect& rc = c->rect;
        for (int y = rc.top; y < rc.bottom; y++)
            r.Span(rc.left, rc.right, y, white);
        if (c->style & SS_SUNKEN) {
            // Shadow above and to the left; the lit edges below and right stay white.
            r.Span(rc.left, rc.right - 1, rc.top, shadow);
            // One short of the bottom, as the top span is one short of the right. A 10 x 5 frame
            // at (0, 0) gets shadow on x 0 to 8 of row 0 and on y 0 to 3 of column 0.
            for (int y = rc.top; y < rc.bottom - 1; y++)
                r.Span(rc.left, rc.left + 1, y, shadow);
        }
    }
}

}  // namespace fw

// ---------------------------------------------------------------------------

CGdiObject::~CGdiObject()
{
    // Never leave a device context pointing at a destroyed object.
    if (m_nSelected <= 0)
        return;
    // Runs only for an object still selected somewhere. Replacing the pointers lets the DCs go on
    // drawing, and lets ~CDC adjust the counts without touching freed memory.
    for (FwDC* dc : g_liveDCs) {
        if (static_cast<CGdiObject*>(dc->pen) == this)
            dc->pen = &StockPen();
        if (static_cast<CGdiObject*>(dc->brush) == this)
            dc->brush = &StockBrush();
    }
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    CreatePen(nPenStyle, nWidth, crColor);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    m_nStyle = nPenStyle;
    // LineTo stamps a square of this width and Ellipse takes it off its radii, so 0 would draw no
    // line and no rim; the smallest is 1.
    m_nWidth = nWidth < 1 ? 1 : nWidth;
    m_crColor = crColor;
    return TRUE;
}

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    m_crColor = crColor;
    return TRUE;
}

CDC::CDC() = default;

CDC::~CDC()
{
    // Null when Open found no window or no picture.
    if (!m_hDC)
        return;
    m_hDC->pen->m_nSelected--;
    m_hDC->brush->m_nSelected--;
    // Taken off the list before the delete, so ~CGdiObject never meets a freed DC.
    g_liveDCs.erase(std::find(g_liveDCs.begin(), g_liveDCs.end(), m_hDC));
    delete m_hDC;
    m_hDC = nullptr;
}

void CDC::Open(CWnd* pWnd)
{
    // A second call on an open DC is ignored. After a failure the handle is null, which every
    // drawing call checks first.
    if (m_hDC || !pWnd || !pWnd->m_hWnd)
        return;
    FwWindow* w = pWnd->m_hWnd;
    FwWindow* top = w->TopLevel();
    if (!top->picture)
        return;
    auto* dc = new FwDC;
    dc->top = top;
    // The top window's origin is (0, 0). A child's is its offset from the top window: rectangles
    // starting at (230, 140) and (200, 100) give (30, 40).
    if (w != top) {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        dc->origin = CPoint(rc.left - top->rect.left, rc.top - top->rect.top);
    }
    // Raster relies on this cut to the picture's bounds, as it checks pixels against the clip
    // alone.
    dc->clip = Intersect(CRect(dc->origin.x, dc->origin.y, dc->origin.x + w->rect.Width(),
                               dc->origin.y + w->rect.Height()),
                         PictureBounds(top));
    dc->pen = &StockPen();
    dc->brush = &StockBrush();
    dc->pen->m_nSelected++;
    dc->brush->m_nSelected++;
    g_liveDCs.push_back(dc);
    m_hDC = dc;
}

// The DC does not take ownership; the old pen is handed back for the caller to reselect. Null
// means nothing was changed.
CPen* CDC::SelectObject(CPen* pPen)
{
    if (!m_hDC || !pPen)
        return nullptr;
    CPen* old = m_hDC->pen;
    old->m_nSelected--;
    pPen->m_nSelected++;
    m_hDC->pen = pPen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    // Same contract as for pens: null in, or a closed DC, leaves the selection as it is.
    if (!m_hDC || !pBrush)
        return nullptr;
    CBrush* old = m_hDC->brush;
    old->m_nSelected--;
    pBrush->m_nSelected++;
    m_hDC->brush = pBrush;
    return old;
}

CPoint CDC::MoveTo(int x, int y)
{
    if (!m_hDC)
        return CPoint();
    // Kept in the caller's coordinates; LineTo adds origin.
    CPoint old = m_hDC->pos;
    m_hDC->pos = CPoint(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_hDC)
        return FALSE;
    FwDC* dc = m_hDC;
    const CPen& pen = *dc->pen;
    int x0 = dc->pos.x + dc->origin.x, y0 = dc->pos.y + dc->origin.y;
    int x1 = x + dc->origin.x, y1 = y + dc->origin.y;
    CRect dirty;
    {
        Raster r(dc->top, dc->clip);
        std::uint32_t px = ToPixel(pen.m_crColor);
        // Where the square sits around the path: width 3 gives half 1 and covers cx - 1 to cx + 1;
        // width 2 gives half 0 and covers cx and cx + 1.
        int half = (pen.m_nWidth - 1) / 2;
        // Bresenham from the start, stopping before the end pixel.
        int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        int cx = x0, cy = y0;
        while (cx != x1 || cy != y1) {
            for (int k = 0; k < pen.m_nWidth; k++)
                r.Span(cx - half, cx - half + pen.m_nWidth, cy - half + k, px);
            // Both tests use the error from before the step, so one step can move diagonally. From
            // (0, 0) to (3, 1), dx = 3, dy = -1 and err = 2: e2 is 4, 2 and 6, only the second
            // moves down, and the pixels are (0, 0), (1, 0) and (2, 1).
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
        // Taken out before the Raster closes; Invalidate then runs after the surface has been
        // marked dirty.
        dirty = r.Dirty();
    }
    // Captures the old position, so it must come before pos is moved below.
    Record(dc, [from = dc->pos, to = CPoint(x, y), width = pen.m_nWidth, colour = pen.m_crColor](cairo_t* cr) {
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        SetSource(cr, colour);
        // Whole coordinates are pixel corners in cairo; half a pixel more puts the stroke through
        // the pixel centres the raster line uses.
        cairo_move_to(cr, from.x + 0.5, from.y + 0.5);
        cairo_line_to(cr, to.x + 0.5, to.y + 0.5);
        cairo_stroke(cr);
    });
    dc->pos = CPoint(x, y);
    Invalidate(dc->top, dirty);
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_hDC)
        return FALSE;
    FwDC* dc = m_hDC;
    // Any two opposite corners will do. After the swaps an empty box is a success that draws
    // nothing, which also keeps rx and ry above 0 for the divisions below.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return TRUE;
    const CPen& pen = *dc->pen;
    const CBrush& brush = *dc->brush;
    double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    double irx = rx - pen.m_nWidth, iry = ry - pen.m_nWidth;   // the inside, within the outline
    CRect dirty;
    {
        Raster r(dc->top, dc->clip);
        std::uint32_t rim = ToPixel(pen.m_crColor), fill = ToPixel(brush.m_crColor);
        for (int y = y1; y < y2; y++) {
            double fy = y + 0.5 - cy;
            for (int x = x1; x < x2; x++) {
                double fx = x + 0.5 - cx;
                // Tests the pixel's centre. In a 4 x 4 box the radii are 2: the corner pixel gives
                // 2.25/4 + 2.25/4 = 1.125 and is left out, its neighbour in the row gives 0.625
                // and is drawn.
                if ((fx * fx) / (rx * rx) + (fy * fy) / (ry * ry) >= 1.0)
                    continue;
                // An inner radius of 0 or less means the outline fills the whole shape; testing it
                // first also avoids a division by zero.
                bool inside = irx > 0 && iry > 0 && (fx * fx) / (irx * irx) + (fy * fy) / (iry * iry) < 1.0;
                int px = x + dc->origin.x, py = y + dc->origin.y;
                r.Span(px, px + 1, py, inside ? fill : rim);
            }
        }
        dirty = r.Dirty();
    }
    Record(dc, [cx, cy, rx, ry, width = pen.m_nWidth, rim = pen.m_crColor, fill = brush.m_crColor](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The path runs along the middle of the outline, half a pen width inside the box, so that
        // the stroke's outer edge meets the box.
        cairo_scale(cr, rx - width / 2.0, ry - width / 2.0);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restored before stroking, or the pen would be scaled with the circle. The path itself
        // survives the restore.
        cairo_restore(cr);
        SetSource(cr, fill);
        // Keeps the path for the stroke, which is drawn over the fill's edge.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, width);
        SetSource(cr, rim);
        cairo_stroke(cr);
    });
    Invalidate(dc->top, dirty);
    return TRUE;
}

BOOL CDC::Ellipse(const CRect* lpRect)
{
    return lpRect ? Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

// Uses the brush passed in, not the selected one. An inverted or empty rectangle gives no spans.
void CDC::FillRect(const CRect* lpRect, CBrush* pBrush)
{
    if (!m_hDC || !lpRect || !pBrush)
        return;
    FwDC* dc = m_hDC;
    CRect rc = *lpRect;
    rc.OffsetRect(dc->origin.x, dc->origin.y);
    CRect dirty;
    {
        Raster r(dc->top, dc->clip);
        std::uint32_t px = ToPixel(pBrush->m_crColor);
        for (int y = rc.top; y < rc.bottom; y++)
            r.Span(rc.left, rc.right, y, px);
        dirty = r.Dirty();
    }
    // Records the rectangle unshifted, because Record translates by origin at replay.
    Record(dc, [r = *lpRect, colour = pBrush->m_crColor](cairo_t* cr) {
        cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
        SetSource(cr, colour);
        cairo_fill(cr);
    });
    Invalidate(dc->top, dirty);
}

// Returns the former mode, or 0 if the DC is closed. ShowText paints a background only for OPAQUE.
int CDC::SetBkMode(int nBkMode)
{
    if (!m_hDC)
        return 0;
    int old = m_hDC->bkMode;
    m_hDC->bkMode = nBkMode;
    return old;
}

// Used behind text in OPAQUE mode; FillRect and Ellipse take their colours from brushes.
COLORREF CDC::SetBkColor(COLORREF crColor)
{
    if (!m_hDC)
        return 0;
    COLORREF old = m_hDC->bkColor;
    m_hDC->bkColor = crColor;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    if (!m_hDC)
        return 0;
    COLORREF old = m_hDC->textColor;
    m_hDC->textColor = crColor;
    return old;
}

// Lays the text out with its lines centred (or to one side) on the rectangle,
// from its top edge, without wrapping, clipped to it; returns the text's height.
// As outlines (asPaths), glyphs need no font support from an SVG viewer.
static int ShowText(FwDC* dc, cairo_t* cr, const std::string& text, const CRect& rc, UINT nFormat,
                    bool asPaths = false)
{
    PangoLayout* layout = MakeLayout(cr, text);
    PangoAlignment align = PANGO_ALIGN_LEFT;
    if (nFormat & DT_CENTER)
        align = PANGO_ALIGN_CENTER;
    else if (nFormat & DT_RIGHT)
        align = PANGO_ALIGN_RIGHT;
    // No layout width is set, so this only lines the lines up with each other; the block as a
    // whole is placed through x below.
    pango_layout_set_alignment(layout, align);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    double width = static_cast<double>(logical.width) / PANGO_SCALE;
    double height = static_cast<double>(logical.height) / PANGO_SCALE;
    double x = rc.left;
    // A text 40 wide in a rectangle 100 wide starts 30 from its left. A wider text gets a negative
    // offset and overhangs both sides evenly.
    if (align == PANGO_ALIGN_CENTER)
        x = rc.left + (rc.Width() - width) / 2.0;
    else if (align == PANGO_ALIGN_RIGHT)
        x = rc.right - width;
    double y = rc.top;

    cairo_save(cr);
    if (!(nFormat & DT_NOCLIP)) {
        cairo_rectangle(cr, rc.left, rc.top, rc.Width(), rc.Height());
        cairo_clip(cr);
    }
    if (dc->bkMode == OPAQUE && !text.empty()) {
        SetSource(cr, dc->bkColor);
        // Rounded outwards in width and height, so fractional text sizes do not cut the background
        // short.
        cairo_rectangle(cr, std::floor(x), y, std::ceil(width), std::ceil(height));
        cairo_fill(cr);
    }
    SetSource(cr, dc->textColor);
    // The logical rectangle may start to the side of the layout's own origin; taking that off puts
    // its left edge exactly at x.
    cairo_move_to(cr, x - static_cast<double>(logical.x) / PANGO_SCALE, y);
    if (asPaths) {
        pango_cairo_layout_path(cr, layout);
        cairo_fill(cr);
    } else {
        pango_cairo_show_layout(cr, layout);
    }
    cairo_restore(cr);
    g_object_unref(layout);
    // Rounded up, so that text placed below by this height does not overlap.
    return static_cast<int>(std::ceil(height));
}

int CDC::DrawText(const CString& str, CRect* lpRect, UINT nFormat)
{
    if (!m_hDC || !lpRect)
        return 0;
    FwDC* dc = m_hDC;
    const std::string& text = str.str();
    int height = 0;
    {
        cairo_t* cr = cairo_create(dc->top->picture);
        // Clip first, translate second: the clip is in picture pixels, the text's rectangle is
        // not.
        cairo_rectangle(cr, dc->clip.left, dc->clip.top, dc->clip.Width(), dc->clip.Height());
        cairo_clip(cr);
        cairo_translate(cr, dc->origin.x, dc->origin.y);
        height = ShowText(dc, cr, text, *lpRect, nFormat);
        cairo_destroy(cr);
    }
    // The DC's colours and mode are copied as they are now, so later changes do not alter recorded
    // text. The copied pen and brush pointers may dangle by replay, so ShowText must not use them.
    Record(dc, [state = *dc, text, rc = *lpRect, nFormat](cairo_t* cr) mutable { ShowText(&state, cr, text, rc, nFormat, true); });
    CRect rc = *lpRect;
    rc.OffsetRect(dc->origin.x, dc->origin.y);
    // Covers the text's whole rectangle, or everything drawable when DT_NOCLIP lets the text leave
    // it.
    Invalidate(dc->top, (nFormat & DT_NOCLIP) ? dc->clip : Intersect(rc, dc->clip));
    return height;
}

static void PaintIcon(cairo_t* cr, const FwIcon::Image& image, int x, int y)
{
    int size = GetSystemMetrics(SM_CXICON);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Moved first and scaled second, so x and y are not scaled. A 48-pixel image at an icon size
    // of 32 is drawn at 2/3.
    if (image.width != size || image.height != size)
        cairo_scale(cr, static_cast<double>(size) / image.width, static_cast<double>(size) / image.height);
    cairo_set_source_surface(cr, image.surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    if (!m_hDC || !hIcon)
        return FALSE;
    const FwIcon::Image* image = hIcon->Best(GetSystemMetrics(SM_CXICON));
    // Also guards the divisions by width and height in PaintIcon.
    if (!image || image->width <= 0 || image->height <= 0)
        return FALSE;
    FwDC* dc = m_hDC;
    cairo_t* cr = cairo_create(dc->top->picture);
    cairo_rectangle(cr, dc->clip.left, dc->clip.top, dc->clip.Width(), dc->clip.Height());
    cairo_clip(cr);
    cairo_translate(cr, dc->origin.x, dc->origin.y);
    PaintIcon(cr, *image, x, y);
    cairo_destroy(cr);
    Record(dc, [image = *image, x, y](cairo_t* cr) { PaintIcon(cr, image, x, y); });
    int size = GetSystemMetrics(SM_CXICON);
    CRect rc(x + dc->origin.x, y + dc->origin.y, x + dc->origin.x + size, y + dc->origin.y + size);
    // An icon is taken to cover its full square, transparent parts included.
    Invalidate(dc->top, Intersect(rc, dc->clip));
    return TRUE;
}

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    Open(pWnd);
}

CClientDC::~CClientDC() = default;

// The clip can only be emptied once Open has succeeded, hence the test of m_hDC. Cairo and Raster
// alike then draw nothing.
CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    Open(pWnd);
    // A minimised window shows only its icon, which the window manager draws
    // here; painting it must leave no mark in the retained client picture.
    if (m_hDC && pWnd->IsIconic())
        m_hDC->clip = CRect();
}

CPaintDC::~CPaintDC() = default;
