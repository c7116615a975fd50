// Device contexts on a window's retained picture: pens, brushes and the
// drawing calls. Shapes are rasterised by the core; text goes through the
// painter. Offscreen canvases keep every operation as vectors too, for SVG.
#include "core.h"
#include "raster.h"

#include <fw/gdi.h>

#include <algorithm>
#include <cstdlib>

// The state behind an open CDC. Callers' coordinates and pos count from the drawn window's client
// area; origin is added only on the way to the picture.
struct FwDC {
    FwWindow* top = nullptr;   // the window whose picture is drawn on
    CPoint origin;             // the drawn window's client origin in that picture
    CRect clip;                // the drawn window's client area, in picture pixels
    // Open sets pen and brush to the stock objects, and neither is null afterwards, so the drawing
    // calls use them unchecked.
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CPoint pos;
    long long dashPlace = 0;   // how far along the current polyline, for the next dash
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

namespace {

// Lets a pen or brush that is being destroyed find the contexts that still have it selected.
std::vector<FwDC*> g_liveDCs;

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

CRect Intersect(const CRect& a, const CRect& b)
{
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom));
    // Rectangles that don't meet give crossed edges: 0 to 10 against 20 to 30 makes left 20 and
    // right 10. These become the plain empty rectangle.
    if (r.IsRectEmpty())
        return CRect();
    return r;
}

CRect PictureBounds(FwWindow* top)
{
    return CRect(0, 0, top->picture.width, top->picture.height);
}

void Invalidate(FwWindow* top, const CRect& rc)
{
    if (rc.IsRectEmpty())
        return;
    // An offscreen canvas has no port window, so there is nothing to repaint.
    if (fw::HasPortWindow(top))
        fw::Windows().Invalidate(top, rc);
}

// The pen's dashes at its width, the gaps as the background mode has them.
fw::Dash DashOf(const FwDC* dc, const CPen& pen)
{
    // Lengths for a pen one pixel wide, dash and gap in turn. A PS_DASH pen of width 2 draws 36
    // pixels and leaves 12.
    static const int kDash[] = {18, 6}, kDot[] = {3, 3}, kDashDot[] = {9, 6, 3, 6};
    fw::Dash dash;
    const int* lengths = nullptr;
    switch (pen.m_nStyle) {
    case PS_DASH:
        lengths = kDash;
        dash.count = 2;
        break;
    case PS_DOT:
        lengths = kDot;
        dash.count = 2;
        break;
    case PS_DASHDOT:
        lengths = kDashDot;
        dash.count = 4;
        break;
    default:
        // A solid pen keeps count 0, which RecordDash reads as no dashes.
        return dash;
    }
    for (int i = 0; i < dash.count; i++)
        dash.lengths[i] = lengths[i] * pen.m_nWidth;
    dash.fillGaps = dc->bkMode == OPAQUE;
    dash.gap = fw::ToPixel(dc->bkColor);
    return dash;
}

// The dashes of a recorded line or rim, as the raster drew them.
void RecordDash(fw::VectorOp& op, const FwDC* dc, const fw::Dash& dash)
{
    op.dashes.assign(dash.lengths, dash.lengths + dash.count);
    // The running phase can grow with a long polyline, so it is cut to one period before it is
    // narrowed to int. A solid pen has no period to divide by and skips this.
    if (dash.count > 0)
        op.dashPhase = static_cast<int>(dash.phase % dash.Period());
    op.fillGaps = dash.count > 0 && dash.fillGaps;
    op.gapColor = dc->bkColor;
}

// Keeps a drawing operation of a canvas as vectors, with the DC's clip and origin.
void Record(FwDC* dc, fw::VectorOp op)
{
    if (!dc->top->recordVectors)
        return;
    // The shape's own coordinates stay relative to the client area, so the origin has to be kept
    // with them.
    op.clip = dc->clip;
    op.origin = dc->origin;
    dc->top->vectors.push_back(std::move(op));
}

}  // namespace

// ---------------------------------------------------------------------------

CGdiObject::~CGdiObject()
{
    // Never leave a device context pointing at a destroyed object.
    if (m_nSelected <= 0)
        return;
    // One object can be selected into several contexts, so the search doesn't stop at the first
    // match.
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
    const bool known = nPenStyle == PS_SOLID || nPenStyle == PS_DASH || nPenStyle == PS_DOT || nPenStyle == PS_DASHDOT;
    // An unknown style still gives a usable solid pen, though the return value is FALSE. Widths
    // below 1 become 1, so dash lengths scaled by the width don't fall to zero.
    m_nStyle = known ? nPenStyle : PS_SOLID;
    m_nWidth = nWidth < 1 ? 1 : nWidth;
    m_crColor = crColor;
    return known ? TRUE : FALSE;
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
    if (!m_hDC)
        return;
    // The selected objects still exist here: a destroyed one was replaced by the stock object in
    // ~CGdiObject.
    m_hDC->pen->m_nSelected--;
    m_hDC->brush->m_nSelected--;
    g_liveDCs.erase(std::find(g_liveDCs.begin(), g_liveDCs.end(), m_hDC));
    delete m_hDC;
    m_hDC = nullptr;
}

void CDC::Open(CWnd* pWnd)
{
    // A context opens once. On failure m_hDC stays null, and the drawing and selecting calls then
    // return without doing anything.
    if (m_hDC || !pWnd || !pWnd->m_hWnd)
        return;
    FwWindow* w = pWnd->m_hWnd;
    FwWindow* top = w->TopLevel();
    if (top->picture.Empty())
        return;
    auto* dc = new FwDC;
    dc->top = top;
    if (w != top) {
        // A control draws on its dialog's picture. With the dialog at left 100 and the control at
        // left 110, origin.x is 10.
        CRect rc;
        pWnd->GetWindowRect(&rc);
        dc->origin = CPoint(rc.left - top->rect.left, rc.top - top->rect.top);
    }
    // Drawing is held to the window's own area and to the picture, so a control reaching past its
    // dialog's edge can't write outside the pixels.
    dc->clip = Intersect(CRect(dc->origin.x, dc->origin.y, dc->origin.x + w->rect.Width(),
                               dc->origin.y + w->rect.Height()),
                         PictureBounds(top));
    dc->pen = &StockPen();
    dc->brush = &StockBrush();
    // The stock objects are counted like others, to match the decrements in SelectObject and ~CDC.
    dc->pen->m_nSelected++;
    dc->brush->m_nSelected++;
    g_liveDCs.push_back(dc);
    m_hDC = dc;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    if (!m_hDC || !pPen)
        return nullptr;
    // The old pen is returned so that the caller can select it back. Selecting the current pen
    // again leaves its count as it was.
    CPen* old = m_hDC->pen;
    old->m_nSelected--;
    pPen->m_nSelected++;
    m_hDC->pen = pPen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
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
    CPoint old = m_hDC->pos;
    m_hDC->pos = CPoint(x, y);
    // A move starts a new polyline, so the dash pattern begins afresh.
    m_hDC->dashPlace = 0;
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_hDC)
        return FALSE;
    FwDC* dc = m_hDC;
    const CPen& pen = *dc->pen;
    CPoint from(dc->pos.x + dc->origin.x, dc->pos.y + dc->origin.y);
    CPoint to(x + dc->origin.x, y + dc->origin.y);
    fw::Dash dash = DashOf(dc, pen);
    // Carries the pattern over from the line before. After a line from (0, 0) to (10, 4), the
    // longer side, 10, is added and the next line starts 10 pixels into the pattern.
    dash.phase = dc->dashPlace;
    fw::Raster r(dc->top->picture, dc->clip);
    r.Line(from, to, pen.m_nWidth, fw::ToPixel(pen.m_crColor), dash);
    fw::VectorOp op;
    op.kind = fw::VectorOp::Kind::Line;
    // Recorded without the origin, which Record stores separately. This must come before pos moves
    // on to the new end.
    op.from = dc->pos;
    op.to = CPoint(x, y);
    op.width = pen.m_nWidth;
    op.color = pen.m_crColor;
    RecordDash(op, dc, dash);
    Record(dc, std::move(op));
    // Dashes go on where this line ends, counted as the raster counts them.
    dc->dashPlace += std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    dc->pos = CPoint(x, y);
    Invalidate(dc->top, r.Dirty());
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_hDC)
        return FALSE;
    FwDC* dc = m_hDC;
    // Corners may come in either order; they are put right before both the raster and the record
    // use them.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // An ellipse without width or height draws and records nothing, yet counts as success.
    if (x2 - x1 < 1 || y2 - y1 < 1)
        return TRUE;
    const CPen& pen = *dc->pen;
    const CBrush& brush = *dc->brush;
    // The phase is not taken from dashPlace, so a rim neither continues nor disturbs the dashes of
    // a polyline.
    const fw::Dash dash = DashOf(dc, pen);
    fw::Raster r(dc->top->picture, dc->clip);
    r.Ellipse(x1, y1, x2, y2, dc->origin, pen.m_nWidth, fw::ToPixel(pen.m_crColor), fw::ToPixel(brush.m_crColor), dash);
    fw::VectorOp op;
    op.kind = fw::VectorOp::Kind::Ellipse;
    op.rect = CRect(x1, y1, x2, y2);
    op.width = pen.m_nWidth;
    op.color = pen.m_crColor;
    op.fill = brush.m_crColor;
    RecordDash(op, dc, dash);
    Record(dc, std::move(op));
    Invalidate(dc->top, r.Dirty());
    return TRUE;
}

BOOL CDC::Ellipse(const CRect* lpRect)
{
    return lpRect ? Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

void CDC::FillRect(const CRect* lpRect, CBrush* pBrush)
{
    if (!m_hDC || !lpRect || !pBrush)
        return;
    FwDC* dc = m_hDC;
    CRect rc = *lpRect;
    rc.OffsetRect(dc->origin.x, dc->origin.y);
    fw::Raster r(dc->top->picture, dc->clip);
    // Uses the brush passed in; the selected brush and pen play no part. Only the raster gets the
    // shifted rectangle, while the record keeps the caller's.
    r.Fill(rc, fw::ToPixel(pBrush->m_crColor));
    fw::VectorOp op;
    op.kind = fw::VectorOp::Kind::Rect;
    op.rect = *lpRect;
    op.color = pBrush->m_crColor;
    Record(dc, std::move(op));
    Invalidate(dc->top, r.Dirty());
}

int CDC::SetBkMode(int nBkMode)
{
    if (!m_hDC)
        return 0;
    int old = m_hDC->bkMode;
    // The mode decides both whether the gaps of dashed pens are filled and whether text is drawn
    // opaque.
    m_hDC->bkMode = nBkMode;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    if (!m_hDC)
        return 0;
    COLORREF old = m_hDC->bkColor;
    // Used for the gaps of dashed lines as well as behind text.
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

int CDC::DrawText(const CString& str, CRect* lpRect, UINT nFormat)
{
    if (!m_hDC || !lpRect)
        return 0;
    FwDC* dc = m_hDC;
    fw::TextRequest req;
    req.text = str.str();
    // Stays in client coordinates, as the painter is given the origin separately.
    req.rect = *lpRect;
    req.format = nFormat;
    req.color = dc->textColor;
    req.bkColor = dc->bkColor;
    req.opaque = dc->bkMode == OPAQUE;
    // The painter works on the pixels directly, so they must be made first. With an empty clip
    // nothing can show, and the picture is spared the memory; the painter is still called for the
    // height.
    if (!dc->clip.IsRectEmpty())
        dc->top->picture.Realise();
    int height = fw::CurrentPainter().DrawText(dc->top->picture, dc->clip, dc->origin, req);
    CRect rc = *lpRect;
    rc.OffsetRect(dc->origin.x, dc->origin.y);
    fw::VectorOp op;
    op.kind = fw::VectorOp::Kind::Text;
    // Moved only now that the painter has finished with the request.
    op.text = std::move(req);
    Record(dc, std::move(op));
    // With DT_NOCLIP the text may run past its rectangle, so the whole clip area is repainted.
    Invalidate(dc->top, (nFormat & DT_NOCLIP) ? dc->clip : Intersect(rc, dc->clip));
    return height;
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    if (!m_hDC || !hIcon)
        return FALSE;
    // The icon is drawn as a square of the system's icon width, whatever the size of the image
    // chosen.
    int size = GetSystemMetrics(SM_CXICON);
    const fw::IconImage* best = hIcon->Best(size);
    if (!best || best->width <= 0 || best->height <= 0)
        return FALSE;
    FwDC* dc = m_hDC;
    fw::Raster r(dc->top->picture, dc->clip);
    r.Image(*best, x + dc->origin.x, y + dc->origin.y, size);
    fw::VectorOp op;
    op.kind = fw::VectorOp::Kind::Icon;
    op.rect = CRect(x, y, x + size, y + size);
    // Best gives a bare pointer. The matching entry of the icon's list is looked up so that the
    // record shares ownership of the image.
    for (const auto& image : hIcon->images)
        if (image.get() == best)
            op.image = image;
    Record(dc, std::move(op));
    CRect rc(x + dc->origin.x, y + dc->origin.y, x + dc->origin.x + size, y + dc->origin.y + size);
    Invalidate(dc->top, Intersect(rc, dc->clip));
    return TRUE;
}

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    Open(pWnd);
}

CClientDC::~CClientDC() = default;

// An open m_hDC implies that pWnd was not null, so IsIconic can be called on it. The emptied clip
// also keeps DrawText from making the pixels.
CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd)
{
    Open(pWnd);
    // A minimised window shows only its icon, which the window manager draws
    // here; painting it must leave no mark in the retained client picture.
    if (m_hDC && pWnd->IsIconic())
        m_hDC->clip = CRect();
}

CPaintDC::~CPaintDC() = default;
