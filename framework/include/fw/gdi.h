// Device contexts, pens and brushes. Every device context paints into the
// retained picture of a window's client area.
#pragma once

#include <fw/wnd.h>

// Pen styles. A dashed pen repeats its pattern along the line: PS_DASH 18
// pixels drawn, 6 left; PS_DOT 3 and 3; PS_DASHDOT 9, 6, 3, 6; a pen of
// width w has each length w times over. Where a line starts in the pattern
// carries on from the end of the one before it (LineTo after LineTo) and
// starts again at MoveTo. Between the dashes the background mode decides:
// OPAQUE, the DC's default, fills the gaps with the background colour,
// TRANSPARENT leaves them as they are.
enum : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
};

// Background modes: what text and the gaps of a dashed pen leave behind them.
enum : int {
    TRANSPARENT = 1,
    OPAQUE = 2,
};

enum : UINT {
    DT_TOP = 0x0000,
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_NOCLIP = 0x0100,
};

class CGdiObject {
public:
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

protected:
    CGdiObject() = default;
    friend class CDC;
    int m_nSelected = 0;   // device contexts this object is selected into
};

// A pen of width w draws a line as a w x w square stamped at each of its
// pixels (the top left one nearer the pixel when w is even); the line's end
// pixel is left out, where the next LineTo starts. A dashed pen draws the
// pixels of that band whose place along the line's longer axis, counted from
// the band's first pixels, falls on a dash. The rim of an Ellipse is dashed
// along its middle line from the rightmost point clockwise: by length on a
// circle, by angle times the mean radius on an ellipse.
class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    // FALSE for a style other than the ones above: the pen then draws solid.
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);

    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = RGB(0, 0, 0);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    BOOL CreateSolidBrush(COLORREF crColor);

    COLORREF m_crColor = RGB(255, 255, 255);
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC GetSafeHdc() const { return m_hDC; }

    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);

    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    // The ellipse inscribed in (x1, y1)-(x2, y2): outlined with the current
    // pen, filled with the current brush, covering x1..x2-1 and y1..y2-1.
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(const CRect* lpRect);
    void FillRect(const CRect* lpRect, CBrush* pBrush);

    int SetBkMode(int nBkMode);
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF SetTextColor(COLORREF crColor);
    // The text from the rectangle's top edge, lines aligned by DT_CENTER,
    // DT_RIGHT or left, never wrapped, clipped unless DT_NOCLIP.
    int DrawText(const CString& str, CRect* lpRect, UINT nFormat);
    BOOL DrawIcon(int x, int y, HICON hIcon);

protected:
    // Starts drawing on pWnd's client area; no window, no drawing.
    void Open(CWnd* pWnd);
};

// The client area of a window, for drawing outside painting.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    CWnd* m_pWnd;
};

// The client area of a window, inside its WM_PAINT handler.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

protected:
    CWnd* m_pWnd;
};
