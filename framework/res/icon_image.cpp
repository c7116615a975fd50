// The images of an icon group: palette and true-colour bitmaps with their
// transparency masks.
#include "res_cursor.h"
#include "res_decoders.h"

#include <cstring>

namespace fw::res {

namespace {

// Decodes one uncompressed icon image into top-down pixels. DecodeIconImage checks the header, the
// palette and the room for colour bits and mask before it reads those through raw pointers; one
// pass then fills in the colours and a second applies the mask. The output is first written after
// the last check, so a false result leaves it untouched. FindIcon asks IsPng first, because a
// compressed image would otherwise count as malformed.
constexpr int kMaxIconSide = 256;

}  // namespace

bool DecodeIconImage(const std::vector<unsigned char>& data, IconImage& img)
{
    Cursor c(data.data(), data.size());
    std::uint32_t headerSize = c.u32();
    std::int32_t width = c.i32();
    std::int32_t height2 = c.i32();
    std::uint16_t planes = c.u16();
    std::uint16_t bpp = c.u16();
    std::uint32_t compression = c.u32();
    c.skip(12);  // image size, resolution
    std::uint32_t colorsUsed = c.u32();
    // The 40 bytes are the fields read above; a longer header is skipped by seeking to its end,
    // where the palette starts.
    if (!c.ok() || headerSize < 40 || !c.seek(headerSize)) return false;
    if (planes != 1 || compression != 0) return false;
    // The stored height counts colour and mask rows together, so a 32-pixel icon says 64. The
    // limits also keep the size arithmetic below small.
    if (width < 1 || width > kMaxIconSide || height2 < 2 || height2 % 2 != 0 || height2 / 2 > kMaxIconSide)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    const int w = width, h = height2 / 2;

    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        std::uint32_t maxColors = 1u << bpp;
        std::uint32_t n = colorsUsed ? colorsUsed : maxColors;
        // Checking n against maxColors first keeps n * 4 from overflowing.
        if (n > maxColors || n * 4 > c.left()) return false;
        palette.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t b = c.u8(), g = c.u8(), r = c.u8();
            c.u8();
            palette[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    // Rows are padded to 32 bits: 17 pixels at 4 bits are 68 bits, hence 12 bytes, and their mask
    // row takes 4.
    const std::size_t stride = (static_cast<std::size_t>(w) * bpp + 31) / 32 * 4;
    const std::size_t maskStride = (static_cast<std::size_t>(w) + 31) / 32 * 4;
    if (!c.ok() || c.left() < stride * h + maskStride * h) return false;
    const unsigned char* bits = c.here();
    const unsigned char* mask = bits + stride * h;

    img.width = w;
    img.height = h;
    img.bitCount = bpp;
    img.argb.assign(static_cast<std::size_t>(w) * h, 0);
    bool anyAlpha = false;
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up, so y = 0 reads the last one.
        const unsigned char* row = bits + stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = 0;
            if (bpp <= 8) {
                int perByte = 8 / bpp;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                int shift = (perByte - 1 - x % perByte) * bpp;
                std::uint32_t index = (row[x / perByte] >> shift) & ((1u << bpp) - 1);
                // A palette may hold fewer colours than the index can express; an index beyond it
                // becomes opaque black.
                px = index < palette.size() ? palette[index] : 0xFF000000u;
            } else if (bpp == 24) {
                const unsigned char* p = row + x * 3;
                px = 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
            } else {
                const unsigned char* p = row + x * 4;
                px = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
                anyAlpha = anyAlpha || p[3] != 0;
            }
            img.argb[static_cast<std::size_t>(y) * w + x] = px;
        }
    }
    // The mask decides transparency, except for 32-bit images that carry
    // their own alpha; those with an all-zero alpha channel are old-style
    // and use the mask too.
    if (bpp == 32 && anyAlpha) return true;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = mask + maskStride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t& px = img.argb[static_cast<std::size_t>(y) * w + x];
            // A set bit means transparent and clears the colour too; a clear bit forces full
            // alpha, which old-style 32-bit pixels lack.
            if ((row[x / 8] >> (7 - x % 8)) & 1)
                px = 0;
            else
                px |= 0xFF000000u;
        }
    }
    return true;
}

bool IsPng(const std::vector<unsigned char>& data)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data.size() >= 8 && std::memcmp(data.data(), kSignature, 8) == 0;
}

}  // namespace fw::res
