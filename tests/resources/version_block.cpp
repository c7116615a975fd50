// The version block's tree: nodes of length, value length, type and key,
// each value and child on a 4-byte boundary.
#include "version_block.h"

#include "res_cursor.h"

#include <algorithm>

using fw::res::Cursor;

namespace {

constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
constexpr std::size_t kFixedFileInfoSize = 52;

// A node of the version tree: length, value length, type, key, then the
// value and the children, each starting on a 4-byte boundary.
struct VersionNode {
    std::size_t end = 0;          // one past the node
    std::size_t valueStart = 0;   // aligned
    std::uint16_t valueLength = 0;
    std::uint16_t type = 0;
    std::string key;
};

bool ReadVersionNode(Cursor& c, std::size_t limit, VersionNode& n)
{
    std::size_t start = c.pos();
    if (start > limit || limit - start < 6) return false;
    std::uint16_t length = c.u16();
    n.valueLength = c.u16();
    n.type = c.u16();
    if (!c.ok() || length < 6 || length > limit - start) return false;
    n.end = start + length;
    Cursor key = c.until(n.end);
    n.key = fw::sys::Utf8(key.sz());
    if (!key.ok()) return false;
    // The padding after the key may run past a node that has no value.
    n.valueStart = std::min((key.pos() + 3) & ~std::size_t(3), n.end);
    return c.seek(n.valueStart);
}

// Moves to where the next child would start; false when the parent has no more.
bool NextChild(Cursor& c, std::size_t end)
{
    std::size_t pos = (c.pos() + 3) & ~std::size_t(3);
    if (pos >= end) return false;
    return c.seek(pos);
}

// Where the children of a node begin: after its value, on a 4-byte boundary.
bool SeekChildren(Cursor& c, const VersionNode& n, std::size_t valueBytes)
{
    if (valueBytes > n.end - n.valueStart) return false;
    std::size_t pos = std::min((n.valueStart + valueBytes + 3) & ~std::size_t(3), n.end);
    return c.seek(pos);
}

// A text value runs to its NUL or to the end of its node: compilers disagree
// on whether its length counts characters or bytes.
std::string VersionText(const std::vector<unsigned char>& data, const VersionNode& n)
{
    Cursor v(data.data(), n.end);
    v.seek(n.valueStart);
    std::u16string s;
    while (v.left() >= 2) {
        std::uint16_t ch = v.u16();
        if (ch == 0) break;
        s.push_back(static_cast<char16_t>(ch));
    }
    return fw::sys::Utf8(s);
}

bool DecodeVersion(const std::vector<unsigned char>& data, VersionInfo& out)
{
    Cursor c(data.data(), data.size());
    VersionNode root;
    if (!ReadVersionNode(c, data.size(), root) || root.key != "VS_VERSION_INFO") return false;
    if (root.valueLength != 0) {
        if (root.valueLength < kFixedFileInfoSize || root.valueLength > root.end - root.valueStart) return false;
        std::uint32_t signature = c.u32();
        c.u32();  // structure version
        std::uint32_t fileMS = c.u32(), fileLS = c.u32();
        std::uint32_t productMS = c.u32(), productLS = c.u32();
        c.skip(8);  // flags mask, flags
        out.fileOS = c.u32();
        out.fileType = c.u32();
        if (!c.ok() || signature != kFixedFileInfoSignature) return false;
        const std::uint32_t parts[4] = {fileMS, fileLS, productMS, productLS};
        for (int i = 0; i < 2; ++i) {
            out.fileVersion[2 * i] = static_cast<std::uint16_t>(parts[i] >> 16);
            out.fileVersion[2 * i + 1] = static_cast<std::uint16_t>(parts[i]);
            out.productVersion[2 * i] = static_cast<std::uint16_t>(parts[2 + i] >> 16);
            out.productVersion[2 * i + 1] = static_cast<std::uint16_t>(parts[2 + i]);
        }
    }
    if (!SeekChildren(c, root, root.valueLength)) return false;

    while (NextChild(c, root.end)) {
        VersionNode block;
        if (!ReadVersionNode(c, root.end, block)) return false;
        if (block.key == "StringFileInfo") {
            while (NextChild(c, block.end)) {
                VersionNode table;
                if (!ReadVersionNode(c, block.end, table)) return false;
                bool first = out.blockName.empty();
                if (first) out.blockName = table.key;
                while (NextChild(c, table.end)) {
                    VersionNode entry;
                    if (!ReadVersionNode(c, table.end, entry)) return false;
                    if (first) out.strings.emplace_back(entry.key, VersionText(data, entry));
                    if (!c.seek(entry.end)) return false;
                }
                if (!c.seek(table.end)) return false;
            }
        } else if (block.key == "VarFileInfo") {
            while (NextChild(c, block.end)) {
                VersionNode var;
                if (!ReadVersionNode(c, block.end, var)) return false;
                if (var.valueLength > var.end - var.valueStart) return false;
                if (var.key == "Translation") {
                    for (std::size_t i = 0; i + 4 <= var.valueLength; i += 4) {
                        std::uint16_t language = c.u16();
                        std::uint16_t codePage = c.u16();
                        out.translations.emplace_back(language, codePage);
                    }
                }
                if (!c.seek(var.end)) return false;
            }
        }
        if (!c.seek(block.end)) return false;
    }
    return c.ok();
}

}  // namespace

bool FindVersion(const fw::res::ResourceFile& f, VersionInfo& out)
{
    const std::vector<unsigned char>* data = f.FindData(fw::res::TypeVersion, 1);
    if (!data)
        return false;
    VersionInfo v;
    if (!DecodeVersion(*data, v))
        return false;
    out = std::move(v);
    return true;
}
