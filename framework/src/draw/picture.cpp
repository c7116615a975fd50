// Retained pictures: created with their background, and the frames the
// core paints into them.
#include "core.h"
#include "raster.h"

#include <algorithm>

namespace fw {

void CreatePicture(FwWindow* w, COLORREF background, bool recordVectors)
{
    Picture& pic = w->picture;
    pic.width = std::max(0, w->rect.Width());
    pic.height = std::max(0, w->rect.Height());
    pic.pixels.assign(static_cast<std::size_t>(pic.width) * static_cast<std::size_t>(pic.height), ToPixel(background));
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
    if (dlg->picture.Empty())
        return;
    Raster r(dlg->picture, CRect(0, 0, dlg->picture.width, dlg->picture.height));
    const std::uint32_t white = ToPixel(RGB(255, 255, 255));
    const std::uint32_t shadow = ToPixel(RGB(160, 160, 160));
    for (auto& c : dlg->children) {
        if (c->control != FwWindow::Control::Frame || (c->style & SS_TYPEMASK) != SS_WHITERECT || !c->visible)
            continue;
        const CRect& rc = c->rect;
        r.Fill(rc, white);
        if (c->style & SS_SUNKEN) {
            // Shadow above and to the left; the lit edges below and right stay white.
            r.Span(rc.left, rc.right - 1, rc.top, shadow);
            for (int y = rc.top; y < rc.bottom - 1; y++)
                r.Span(rc.left, rc.left + 1, y, shadow);
        }
    }
}

}  // namespace fw
