// Reads back an 8-bit RGB or RGBA PNG, as our own writers make them on every
// platform, into 0xRRGGBB pixels (alpha dropped). Tests compare them with a
// window's pixels; an image of another kind reads as empty.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct PngPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;   // row by row

    bool Empty() const { return pixels.empty(); }
    // Does no bounds check: x must lie in 0..width-1 and y in 0..height-1. With width 4, (1, 2)
    // reads index 2 * 4 + 1 = 9.
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline PngPixels DecodePng(const std::string& bytes)
{
    const std::vector<unsigned char> file(bytes.begin(), bytes.end());
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin()))
        return {};
    // Big-endian, as PNG stores its integers; the caller makes sure that four bytes are there.
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(file[at]) << 24 | std::uint32_t(file[at + 1]) << 16 | std::uint32_t(file[at + 2]) << 8 |
               file[at + 3];
    };
    int width = 0, height = 0, channels = 0;
    std::vector<unsigned char> packed;
    // 12 bytes are the smallest chunk (length, type, CRC, no data), so the reads of length and
    // type below stay inside the file.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        std::uint32_t length = be32(at);
        std::string type(file.begin() + at + 4, file.begin() + at + 8);
        std::size_t data = at + 8;
        // Compared by subtraction so that a huge length cannot overflow a sum. The loop condition
        // keeps the right side from going below zero: size 57 and at 33 give data 41 and room for
        // 12 bytes.
        if (length > file.size() - data - 4)
            return {};
        if (type == "IHDR" && length >= 13) {
            width = static_cast<int>(be32(data));
            height = static_cast<int>(be32(data + 4));
            int depth = file[data + 8], colour = file[data + 9], interlace = file[data + 12];
            channels = colour == 2 ? 3 : colour == 6 ? 4 : 0;
            // A dimension with its top bit set turns negative in the cast and is refused here. The
            // upper limit keeps the raw buffer near 1 GiB at most.
            if (depth != 8 || channels == 0 || interlace != 0 || width <= 0 || height <= 0 || width > 1 << 14 ||
                height > 1 << 14)
                return {};
        } else if (type == "IDAT") {
            // The IDAT chunks together hold one zlib stream, so they are joined before inflating.
            packed.insert(packed.end(), file.begin() + data, file.begin() + data + length);
        } else if (type == "IEND") {
            break;
        }
        // Steps over the CRC, which is not checked.
        at = data + length + 4;
    }
    if (channels == 0)
        return {};
    std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    // One filter byte leads each row: 2 x 2 RGB needs (6 + 1) * 2 = 14 bytes.
    std::vector<unsigned char> raw((rowBytes + 1) * height);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return {};

    // Undo each row's filter in place; rows then hold plain samples.
    for (int y = 0; y < height; y++) {
        unsigned char* row = &raw[y * (rowBytes + 1)];
        // First sample of the row above, past its filter byte.
        const unsigned char* up = y > 0 ? row - (rowBytes + 1) + 1 : nullptr;
        unsigned char filter = row[0];
        unsigned char* s = row + 1;
        for (std::size_t i = 0; i < rowBytes; i++) {
            // Left, above and above-left samples, zero outside the image. They are already
            // unfiltered, which is why rows and bytes must go in ascending order.
            int a = i >= static_cast<std::size_t>(channels) ? s[i - channels] : 0;
            int b = up ? up[i] : 0;
            int c = up && i >= static_cast<std::size_t>(channels) ? up[i - channels] : 0;
            int add;
            switch (filter) {
            case 0: add = 0; break;
            case 1: add = a; break;
            case 2: add = b; break;
            case 3: add = (a + b) / 2; break;
            case 4: {
                int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                // The neighbour nearest to p wins, ties going to a, then b. With a = 10, b = 20, c
                // = 12, p is 18 and the distances are 8, 2 and 6, so b is added.
                add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default: return {};
            }
            // Wraps modulo 256, as the filters require: 250 + 10 gives 4.
            s[i] = static_cast<unsigned char>(s[i] + add);
        }
    }
    PngPixels png;
    png.width = width;
    png.height = height;
    png.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; y++) {
        const unsigned char* s = &raw[y * (rowBytes + 1) + 1];
        for (int x = 0; x < width; x++, s += channels)
            png.pixels.push_back(std::uint32_t(s[0]) << 16 | std::uint32_t(s[1]) << 8 | s[2]);
    }
    return png;
}

inline PngPixels ReadPng(const std::string& path)
{
    // A file that cannot be opened yields no bytes, which fail the signature check and give an
    // empty image.
    std::ifstream in(path, std::ios::binary);
    return DecodePng(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}
