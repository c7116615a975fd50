// Retained pictures: created with their background, and the frames the
// core paints into them. The pixels are made at the first drawing, so that a
// window nobody draws on costs neither the memory nor the filling.
#include "core.h"
#include "raster.h"

#include <algorithm>

namespace fw {

namespace {

// The frame's pixel at (x, y) if the frame covers it; 0 if not.
std::uint32_t FrameAt(const Picture::Frame& f, int x, int y)
{
    const CRect& rc = f.rect;
    if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom)
        return 0;
    if (f.sunken && ((y == rc.top && x < rc.right - 1) || (x == rc.left && y < rc.bottom - 1)))
        return kFrameShadowPixel;
    return kFramePixel;
}

void PaintFrame(Raster& r, const Picture::Frame& f)
{
    const CRect& rc = f.rect;
    r.Fill(rc, kFramePixel);
    if (f.sunken) {
        // Shadow above and to the left; the lit edges below and right stay white.
        r.Span(rc.left, rc.right - 1, rc.top, kFrameShadowPixel);
        for (int y = rc.top; y < rc.bottom - 1; y++)
            r.Span(rc.left, rc.left + 1, y, kFrameShadowPixel);
    }
}

}  // namespace

void Picture::Realise()
{
    if (Empty() || Realised())
        return;
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
    Raster r(*this, CRect(0, 0, width, height));
    for (const Frame& f : frames)
        PaintFrame(r, f);
    frames.clear();
    frames.shrink_to_fit();
}

std::uint32_t Picture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    if (Realised())
        return Row(y)[x] & 0xFFFFFFu;
    for (auto f = frames.rbegin(); f != frames.rend(); ++f)
        if (std::uint32_t px = FrameAt(*f, x, y))
            return px & 0xFFFFFFu;
    return background & 0xFFFFFFu;
}

void CreatePicture(FwWindow* w, COLORREF background, bool recordVectors)
{
    Picture& pic = w->picture;
    pic.width = std::max(0, w->rect.Width());
    pic.height = std::max(0, w->rect.Height());
    std::vector<std::uint32_t>().swap(pic.pixels);
    pic.background = ToPixel(background);
    pic.frames.clear();
    w->vectors.clear();
    w->recordVectors = recordVectors;
    if (recordVectors) {
        VectorOp op;
        op.kind = VectorOp::Kind::Background;
        op.color = background;
        w->vectors.push_back(op);
    }
}

void PaintStaticFrames(FwWindow* dlg)
{
    Picture& pic = dlg->picture;
    if (pic.Empty())
        return;
    for (auto& c : dlg->children) {
        if (c->control != FwWindow::Control::Frame || (c->style & SS_TYPEMASK) != SS_WHITERECT || !c->visible)
            continue;
        Picture::Frame f{c->rect, (c->style & SS_SUNKEN) != 0};
        if (pic.Realised()) {
            Raster r(pic, CRect(0, 0, pic.width, pic.height));
            PaintFrame(r, f);
        } else {
            pic.frames.push_back(f);
        }
    }
}

}  // namespace fw
