// Offscreen windows for drawing without a display.
#include "core.h"

#include <fw/canvas.h>

#include <cairo-svg.h>

#include <algorithm>

namespace fw {

namespace {

CRect ClipTo(const CRect& rc, int width, int height)
{
    // On a 100 x 80 picture, -5, 10, 50, 200 becomes 0, 10, 50, 80. A rectangle wholly outside
    // comes out inverted and is returned as the empty one, which the save functions report as an
    // error.
    CRect r(std::max(rc.left, 0), std::max(rc.top, 0), std::min(rc.right, width), std::min(rc.bottom, height));
    return r.IsRectEmpty() ? CRect() : r;
}

bool Check(cairo_status_t status, const std::string& path, std::string* error)
{
    if (status == CAIRO_STATUS_SUCCESS)
        return true;
    if (error)
        *error = path + ": " + cairo_status_to_string(status);
    return false;
}

}  // namespace

// The window poses as a dialog so that a walk up the tree ends at it, while the offscreen mark
// keeps it from being taken for one a backend shows. Negative sizes become 0.
Canvas::Canvas(int width, int height) : m_window(std::make_unique<FwWindow>())
{
    m_window->kind = FwWindow::Kind::Dialog;
    m_window->offscreen = true;
    m_window->rect = CRect(0, 0, std::max(width, 0), std::max(height, 0));
    // The last argument turns on the recording of drawing operations, which SaveSvg replays.
    CreatePicture(m_window.get(), RGB(255, 255, 255), true);
    m_window->pWnd = this;
    m_hWnd = m_window.get();
}

Canvas::~Canvas()
{
    // Objects still pointing at the window are detached first, since m_window is freed right after
    // this body and the base class destructor runs later still.
    if (m_window->pTempWnd)
        m_window->pTempWnd->m_hWnd = nullptr;
    m_window->pWnd = nullptr;
    m_hWnd = nullptr;
}

bool Canvas::SavePng(const std::string& path, const CRect& rc, std::string* error) const
{
    CRect r = ClipTo(rc, m_window->rect.Width(), m_window->rect.Height());
    if (r.IsRectEmpty()) {
        if (error)
            *error = path + ": the rectangle lies outside the picture";
        return false;
    }
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, r.Width(), r.Height());
    cairo_t* cr = cairo_create(out);
    // The negative offset puts the corner of the clipped rectangle at 0, 0 of the output. The
    // source operator then copies pixels instead of blending them.
    cairo_set_source_surface(cr, m_window->picture, -r.left, -r.top);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(out, path.c_str());
    cairo_surface_destroy(out);
    return Check(status, path, error);
}

bool Canvas::SaveSvg(const std::string& path, const CRect& rc, std::string* error) const
{
    CRect r = ClipTo(rc, m_window->rect.Width(), m_window->rect.Height());
    if (r.IsRectEmpty()) {
        if (error)
            *error = path + ": the rectangle lies outside the picture";
        return false;
    }
    cairo_surface_t* out = cairo_svg_surface_create(path.c_str(), r.Width(), r.Height());
    // Cairo returns an error surface rather than null, for instance when the file cannot be
    // opened, and that surface must be released too.
    if (!Check(cairo_surface_status(out), path, error)) {
        cairo_surface_destroy(out);
        return false;
    }
    cairo_svg_surface_set_document_unit(out, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(out);
    cairo_translate(cr, -r.left, -r.top);
    for (const auto& op : m_window->vectors)
        op(cr);
    // The context's status has to be read before the context goes. Finishing the surface writes
    // the rest of the file, so its own status is asked only afterwards.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(out);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(out);
    cairo_surface_destroy(out);
    return Check(status, path, error);
}

// A position outside the picture gives 0, the same as a black pixel.
std::uint32_t Canvas::Pixel(int x, int y) const
{
    cairo_surface_t* s = m_window->picture;
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
        return 0;
    // Cairo may hold drawing back, so it must be flushed before the memory is read directly. The
    // stride counts bytes, hence the row is found through a byte pointer and only then indexed as
    // 32-bit pixels.
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

}  // namespace fw
