#include "picture_files.h"

#include <zlib.h>

#include <cstdio>
#include <sstream>

namespace fw::gdi {

namespace {

void Be32(std::string& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(std::string& out, const char* type, const std::string& data)
{
    Be32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    Be32(out, static_cast<std::uint32_t>(
                  crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

std::string Hex(COLORREF c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

std::string Escaped(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A shape's stroke in the pen's colour and width, dashed as the pen is.
std::string Stroke(COLORREF color, int width, const std::vector<double>& dashes, double offset)
{
    std::ostringstream out;
    out << " stroke=\"" << Hex(color) << "\" stroke-width=\"" << width << "\"";
    if (dashes.empty())
        return out.str();
    out << " stroke-dasharray=\"";
    for (std::size_t i = 0; i < dashes.size(); i++)
        out << (i ? " " : "") << dashes[i];
    out << "\" stroke-dashoffset=\"" << offset << "\"";
    return out.str();
}

}  // namespace

bool EncodePng(const Picture& pic, const CRect& rc, std::string& png, std::string* error)
{
    int w = rc.Width(), h = rc.Height();
    if (w <= 0 || h <= 0) {
        if (error)
            *error = "empty picture";
        return false;
    }
    // Rows of 8-bit RGB, each after filter byte 0.
    std::string raw;
    raw.reserve(static_cast<std::size_t>(h) * (1 + 3 * static_cast<std::size_t>(w)));
    for (int y = rc.top; y < rc.bottom; ++y) {
        raw += '\0';
        for (int x = rc.left; x < rc.right; ++x) {
            std::uint32_t p = pic.At(x, y);
            raw += static_cast<char>((p >> 16) & 0xFF);
            raw += static_cast<char>((p >> 8) & 0xFF);
            raw += static_cast<char>(p & 0xFF);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        if (error)
            *error = "compression failed";
        return false;
    }
    packed.resize(packedSize);

    png.assign("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    Be32(header, static_cast<std::uint32_t>(w));
    Be32(header, static_cast<std::uint32_t>(h));
    header += std::string("\x08\x02\x00\x00\x00", 5);   // 8 bits, RGB, deflate, no filter choice, not interlaced
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", std::string());
    return true;
}

std::string EncodeSvg(const std::vector<VectorOp>& ops, const CRect& rc)
{
    std::ostringstream svg;
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << rc.Width() << "px\" height=\"" << rc.Height()
        << "px\" viewBox=\"0 0 " << rc.Width() << ' ' << rc.Height() << "\">\n";
    int clipId = 0;
    for (const VectorOp& op : ops) {
        if (op.kind == VectorOp::Kind::Background || op.kind == VectorOp::Kind::Icon)
            continue;
        ++clipId;
        // Each operation in its clip, shifted by its origin, in the rectangle's coordinates.
        svg << "<clipPath id=\"c" << clipId << "\"><rect x=\"" << op.clip.left - rc.left << "\" y=\""
            << op.clip.top - rc.top << "\" width=\"" << op.clip.Width() << "\" height=\"" << op.clip.Height()
            << "\"/></clipPath>\n<g clip-path=\"url(#c" << clipId << ")\"><g transform=\"translate("
            << op.origin.x - rc.left << ' ' << op.origin.y - rc.top << ")\">";
        switch (op.kind) {
        case VectorOp::Kind::Line: {
            // Filled gaps: the same line solid in the background colour under the dashes.
            const LineStroke st = StrokeOf(op);
            std::ostringstream line;
            line << "<line x1=\"" << st.x0 << "\" y1=\"" << st.y0 << "\" x2=\"" << st.x1 << "\" y2=\"" << st.y1 << "\"";
            if (op.fillGaps)
                svg << line.str() << Stroke(op.gapColor, op.width, {}, 0) << "/>";
            svg << line.str() << Stroke(op.color, op.width, st.dashes, st.offset) << "/>";
            break;
        }
        case VectorOp::Kind::Ellipse: {
            // Its path starts at the rightmost point and runs clockwise, as the raster's dashes do.
            const CRect& r = op.rect;
            std::ostringstream shape;
            shape << "<ellipse cx=\"" << (r.left + r.right) / 2.0 << "\" cy=\"" << (r.top + r.bottom) / 2.0
                  << "\" rx=\"" << r.Width() / 2.0 - op.width / 2.0 << "\" ry=\"" << r.Height() / 2.0 - op.width / 2.0
                  << "\" fill=\"" << Hex(op.fill) << "\"";
            if (op.fillGaps)
                svg << shape.str() << Stroke(op.gapColor, op.width, {}, 0) << "/>";
            svg << shape.str() << Stroke(op.color, op.width, std::vector<double>(op.dashes.begin(), op.dashes.end()), 0)
                << "/>";
            break;
        }
        case VectorOp::Kind::Rect:
            svg << "<rect x=\"" << op.rect.left << "\" y=\"" << op.rect.top << "\" width=\"" << op.rect.Width()
                << "\" height=\"" << op.rect.Height() << "\" fill=\"" << Hex(op.color) << "\"/>";
            break;
        case VectorOp::Kind::Text: {
            const TextRequest& t = op.text;
            const char* anchor = (t.format & DT_CENTER) ? "middle" : (t.format & DT_RIGHT) ? "end" : "start";
            double x = (t.format & DT_CENTER) ? (t.rect.left + t.rect.right) / 2.0
                     : (t.format & DT_RIGHT)  ? t.rect.right
                                              : t.rect.left;
            svg << "<text x=\"" << x << "\" y=\"" << t.rect.top << "\" dominant-baseline=\"hanging\" text-anchor=\""
                << anchor << "\" font-family=\"MS Sans Serif, Microsoft Sans Serif, sans-serif\" font-size=\"11px\" "
                << "fill=\"" << Hex(t.color) << "\">" << Escaped(t.text) << "</text>";
            break;
        }
        case VectorOp::Kind::Background:
        case VectorOp::Kind::Icon:
            break;
        }
        svg << "</g></g>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace fw::gdi
