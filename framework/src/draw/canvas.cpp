// Offscreen windows for drawing without a display.
#include "core.h"

#include <fw/canvas.h>

#include <algorithm>

namespace fw {

namespace {

// The overlap of rc with a picture of width x height; (-5, 2, 20, 8) on a 10 x 10 picture gives
// (0, 2, 10, 8). Without overlap the result is all zero, which both encoders test for.
CRect ClipTo(const CRect& rc, int width, int height)
{
    CRect r(std::max(rc.left, 0), std::max(rc.top, 0), std::min(rc.right, width), std::min(rc.bottom, height));
    return r.IsRectEmpty() ? CRect() : r;
}

}  // namespace

Canvas::Canvas(int width, int height) : m_window(std::make_unique<FwWindow>())
{
    m_window->kind = FwWindow::Kind::Dialog;
    m_window->offscreen = true;
    // Set before CreatePicture, which takes the picture's size from this rectangle. Negative sizes
    // become 0 and give an empty picture.
    m_window->rect = CRect(0, 0, std::max(width, 0), std::max(height, 0));
    CreatePicture(m_window.get(), RGB(255, 255, 255), true);
    m_window->pWnd = this;
    m_hWnd = m_window.get();
}

Canvas::~Canvas()
{
    // m_window is freed after this body has run, so the links to and from it are cut first;
    // otherwise m_hWnd here and in the temporary wrapper would point at freed memory.
    if (m_window->pTempWnd)
        m_window->pTempWnd->m_hWnd = nullptr;
    m_window->pWnd = nullptr;
    m_hWnd = nullptr;
}

bool Canvas::EncodePng(const CRect& rc, std::string& png, std::string* error) const
{
    CRect r = ClipTo(rc, m_window->rect.Width(), m_window->rect.Height());
    if (r.IsRectEmpty()) {
        if (error)
            *error = "the rectangle lies outside the picture";
        return false;
    }
    m_window->picture.Realise();   // a canvas never drawn on is still its background
    return CurrentPainter().EncodePng(m_window->picture, r, png, error);
}

bool Canvas::EncodeSvg(const CRect& rc, std::string& svg, std::string* error) const
{
    CRect r = ClipTo(rc, m_window->rect.Width(), m_window->rect.Height());
    if (r.IsRectEmpty()) {
        if (error)
            *error = "the rectangle lies outside the picture";
        return false;
    }
    // Works from the recorded operations alone, so the pixels need not exist.
    return CurrentPainter().EncodeSvg(m_window->vectors, r, svg, error);
}

std::uint32_t Canvas::Pixel(int x, int y) const
{
    return m_window->picture.At(x, y);
}

const std::vector<VectorOp>& Canvas::Vectors() const
{
    return m_window->vectors;
}

}  // namespace fw
