#include "gdi_native.h"

#include <fw/win32_dib.h>
#include <windows.h>

#include <algorithm>
#include <cstring>

namespace fw::gdi {

namespace {

// The dialogs' own face, in its Cyrillic cut: its digits fit the 10 x 14
// weight boxes, and the window's texts read like its controls.
HFONT TextFont()
{
    static HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
    return font;
}

}  // namespace

int DrawTextInto(const TextJob& job)
{
    Box c = job.clip;
    c.left = std::max(c.left, 0);
    c.top = std::max(c.top, 0);
    c.right = std::min(c.right, job.width);
    c.bottom = std::min(c.bottom, job.height);
    int w = c.right - c.left, h = c.bottom - c.top;

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, TextFont());
    int height = 0;
    if (w <= 0 || h <= 0) {
        // Nothing shows; the height is still the caller's to know.
        RECT r{job.rect.left, job.rect.top, job.rect.right, job.rect.bottom};
        height = DrawTextW(dc, job.text.c_str(), static_cast<int>(job.text.size()), &r, job.format | DT_CALCRECT);
    } else {
        // A top-down 32-bit section over the clip: the picture's own pixel layout.
        BITMAPINFO bi = fw::win32::TopDownBitmap(w, h);
        void* bits = nullptr;
        HBITMAP section = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (section && bits) {
            auto* dst = static_cast<std::uint32_t*>(bits);
            for (int y = 0; y < h; ++y)
                std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * w,
                            job.pixels + static_cast<std::ptrdiff_t>(c.top + y) * job.width + c.left,
                            static_cast<std::size_t>(w) * 4);
            HGDIOBJ oldBitmap = SelectObject(dc, section);
            SetTextColor(dc, job.color);
            SetBkColor(dc, job.bkColor);
            SetBkMode(dc, job.opaque ? OPAQUE : TRANSPARENT);
            RECT r{job.rect.left - c.left, job.rect.top - c.top, job.rect.right - c.left, job.rect.bottom - c.top};
            height = DrawTextW(dc, job.text.c_str(), static_cast<int>(job.text.size()), &r, job.format);
            GdiFlush();
            for (int y = 0; y < h; ++y) {
                std::uint32_t* row = job.pixels + static_cast<std::ptrdiff_t>(c.top + y) * job.width + c.left;
                const std::uint32_t* src = dst + static_cast<std::ptrdiff_t>(y) * w;
                for (int x = 0; x < w; ++x)
                    row[x] = src[x] & 0xFFFFFFu;
            }
            SelectObject(dc, oldBitmap);
        }
        if (section)
            DeleteObject(section);
    }
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return height;
}

}  // namespace fw::gdi
