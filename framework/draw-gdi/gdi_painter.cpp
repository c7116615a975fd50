// Text by GDI into the core's pictures. Shapes stay the core's own pixels.
#include <fw/gdi_painter.h>
#include <fw/sys.h>

#include "gdi_native.h"
#include "picture_files.h"

namespace fw {

namespace {

class GdiPainter : public Painter {
public:
    int DrawText(Picture& pic, const CRect& clip, CPoint origin, const TextRequest& text) override
    {
        if (pic.Empty())
            return 0;
        gdi::TextJob job;
        job.pixels = pic.pixels.data();
        job.width = pic.width;
        job.height = pic.height;
        job.clip = {clip.left, clip.top, clip.right, clip.bottom};
        job.rect = {text.rect.left + origin.x, text.rect.top + origin.y, text.rect.right + origin.x,
                    text.rect.bottom + origin.y};
        job.text = sys::Utf16(text.text);
        // Lines are never wrapped, '&' is drawn as it is.
        job.format = (text.format & (DT_CENTER | DT_RIGHT | DT_NOCLIP)) | 0x0800 /* DT_NOPREFIX */;
        job.color = text.color;
        job.bkColor = text.bkColor;
        job.opaque = text.opaque;
        return gdi::DrawTextInto(job);
    }

    bool EncodePng(const Picture& pic, const CRect& rc, std::string& png, std::string* error) override
    {
        return gdi::EncodePng(pic, rc, png, error);
    }

    bool EncodeSvg(const std::vector<VectorOp>& ops, const CRect& rc, std::string& svg, std::string* error) override
    {
        (void)error;
        svg = gdi::EncodeSvg(ops, rc);
        return true;
    }
};

}  // namespace

std::unique_ptr<Painter> MakeGdiPainter()
{
    return std::make_unique<GdiPainter>();
}

}  // namespace fw
