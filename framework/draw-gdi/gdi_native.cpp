#include "gdi_native.h"

#include <fw/gdi_dib.h>
#include <windows.h>

#include <algorithm>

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

TextMask RasteriseText(const std::wstring& text, unsigned format)
{
    TextMask mask;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, TextFont());
    const UINT flags = (format & (DT_CENTER | DT_RIGHT)) | DT_NOPREFIX | DT_NOCLIP;
    RECT extent{0, 0, 0, 0};
    mask.extentHeight = DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &extent, flags | DT_CALCRECT);
    mask.extentWidth = extent.right - extent.left;

    // Over the extent with a margin for overhangs: white on black, whose
    // channels are then the coverage, and black on white, whose inverse is.
    const int margin = 4 + mask.extentHeight / 2;
    const int w = mask.extentWidth + 2 * margin, h = mask.extentHeight + 2 * margin;
    BITMAPINFO bi = TopDownBitmap(w, h);
    void* bits = nullptr;
    HBITMAP section = text.empty() ? nullptr : CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section && bits) {
        HGDIOBJ oldBitmap = SelectObject(dc, section);
        SetBkMode(dc, TRANSPARENT);
        auto* px = static_cast<std::uint32_t*>(bits);
        const std::size_t count = static_cast<std::size_t>(w) * h;
        auto draw = [&](COLORREF ink, std::uint32_t paper, std::vector<std::uint32_t>& out) {
            std::fill(px, px + count, paper);
            SetTextColor(dc, ink);
            RECT r{margin, margin, margin + mask.extentWidth, margin + mask.extentHeight};
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
            GdiFlush();
            out.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                out[i] = (px[i] ^ paper) & 0xFFFFFFu;
        };
        std::vector<std::uint32_t> light, dark;
        draw(RGB(255, 255, 255), 0, light);
        draw(RGB(0, 0, 0), 0xFFFFFFu, dark);
        int left = w, top = h, right = -1, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * w + x;
                if (light[i] | dark[i]) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        if (right >= left) {
            mask.left = left - margin;
            mask.top = top - margin;
            mask.width = right - left + 1;
            mask.height = bottom - top + 1;
            for (int y = top; y <= bottom; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * w;
                mask.light.insert(mask.light.end(), light.begin() + row + left, light.begin() + row + right + 1);
                mask.dark.insert(mask.dark.end(), dark.begin() + row + left, dark.begin() + row + right + 1);
            }
        }
        SelectObject(dc, oldBitmap);
    }
    if (section)
        DeleteObject(section);
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    return mask;
}

}  // namespace fw::gdi
