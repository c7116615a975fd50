// Reader of compiled resource images. Every read goes through a bounds-checked
// cursor whose failure is sticky, so a malformed or truncated image ends in a
// false result instead of a read past its end.
#include "resources.h"

#include <fw/sys.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace fw::res {

namespace {

constexpr std::uint32_t kDsSetFont = 0x40;
constexpr std::uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
constexpr std::size_t kFixedFileInfoSize = 52;
constexpr int kMaxIconSide = 256;

class Cursor {
public:
    Cursor(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    bool ok() const { return m_ok; }
    std::size_t pos() const { return m_pos; }
    std::size_t size() const { return m_size; }
    std::size_t left() const { return m_ok ? m_size - m_pos : 0; }
    const unsigned char* here() const { return m_data + m_pos; }
    // The same bytes cut short at end, at the same position.
    Cursor until(std::size_t end) const
    {
        Cursor c(m_data, std::min(end, m_size));
        c.m_ok = m_ok;
        c.seek(m_pos);
        return c;
    }

    bool fail() { m_ok = false; return false; }

    bool seek(std::size_t pos)
    {
        if (!m_ok || pos > m_size) return fail();
        m_pos = pos;
        return true;
    }
    bool skip(std::size_t n) { return n <= left() ? seek(m_pos + n) : fail(); }
    // Offsets are aligned relative to the start of the cursor's bytes, which
    // is how the compiler pads them within a resource.
    bool align4() { return seek((m_pos + 3) & ~std::size_t(3)); }

    std::uint8_t u8()
    {
        if (left() < 1) { fail(); return 0; }
        return m_data[m_pos++];
    }
    std::uint16_t u16()
    {
        if (left() < 2) { fail(); return 0; }
        std::uint16_t v = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
        m_pos += 2;
        return v;
    }
    std::uint32_t u32()
    {
        std::uint32_t lo = u16();
        std::uint32_t hi = u16();
        return lo | (hi << 16);
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

    // A NUL-terminated UTF-16 string; fails when the NUL is missing.
    std::u16string sz()
    {
        std::u16string s;
        for (;;) {
            std::uint16_t c = u16();
            if (!m_ok || c == 0) return s;
            s.push_back(static_cast<char16_t>(c));
        }
    }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

// A name or ordinal field: 0x0000 none, 0xFFFF followed by a number, or a string.
struct NameOrOrdinal {
    bool isOrdinal = false;
    int ordinal = 0;
    std::string name;
};

NameOrOrdinal ReadNameOrOrdinal(Cursor& c)
{
    NameOrOrdinal r;
    std::size_t start = c.pos();
    std::uint16_t first = c.u16();
    if (!c.ok() || first == 0) return r;
    if (first == 0xFFFF) {
        r.isOrdinal = true;
        r.ordinal = c.u16();
        return r;
    }
    c.seek(start);
    r.name = sys::Utf8(c.sz());
    return r;
}

std::string NameText(const NameOrOrdinal& n)
{
    return n.isOrdinal ? "#" + std::to_string(n.ordinal) : n.name;
}

bool EqualsIgnoreCase(const std::string& a, const char* b)
{
    std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// The predefined control classes come as atoms or as names in any case;
// users of the template see one spelling for each.
std::string ControlClass(const NameOrOrdinal& n)
{
    static const char* const kPredefined[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
    if (n.isOrdinal) {
        if (n.ordinal >= 0x80 && n.ordinal <= 0x85) return kPredefined[n.ordinal - 0x80];
        return NameText(n);
    }
    for (const char* name : kPredefined)
        if (EqualsIgnoreCase(n.name, name)) return name;
    return n.name;
}

bool DecodeDialog(const std::vector<unsigned char>& data, DialogTemplate& t)
{
    Cursor c(data.data(), data.size());
    std::uint16_t version = c.u16();
    std::uint16_t signature = c.u16();
    t.extended = c.ok() && version == 1 && signature == 0xFFFF;
    if (t.extended) {
        t.helpId = c.u32();
        t.exStyle = c.u32();
        t.style = c.u32();
    } else {
        c.seek(0);
        t.style = c.u32();
        t.exStyle = c.u32();
    }
    std::uint16_t count = c.u16();
    t.x = c.i16();
    t.y = c.i16();
    t.cx = c.i16();
    t.cy = c.i16();
    t.menu = NameText(ReadNameOrOrdinal(c));
    t.windowClass = NameText(ReadNameOrOrdinal(c));
    t.caption = sys::Utf8(c.sz());
    if (t.style & kDsSetFont) {
        t.pointSize = c.u16();
        if (t.extended) {
            t.weight = c.u16();
            t.italic = c.u8() != 0;
            t.charset = c.u8();
        } else {
            t.charset = 1;
        }
        t.typeface = sys::Utf8(c.sz());
    }
    if (!c.ok()) return false;

    // Each control takes at least 24 bytes, which bounds what a bad count can reserve.
    t.controls.clear();
    t.controls.reserve(std::min<std::size_t>(count, c.left() / 24 + 1));
    for (int i = 0; i < count; ++i) {
        ControlTemplate ct;
        c.align4();
        if (t.extended) {
            ct.helpId = c.u32();
            ct.exStyle = c.u32();
            ct.style = c.u32();
        } else {
            ct.style = c.u32();
            ct.exStyle = c.u32();
        }
        ct.x = c.i16();
        ct.y = c.i16();
        ct.cx = c.i16();
        ct.cy = c.i16();
        if (t.extended) {
            ct.id = c.i32();
        } else {
            std::uint16_t id = c.u16();
            ct.id = id == 0xFFFF ? -1 : id;
        }
        ct.className = ControlClass(ReadNameOrOrdinal(c));
        NameOrOrdinal text = ReadNameOrOrdinal(c);
        if (text.isOrdinal)
            ct.textOrdinal = text.ordinal;
        else
            ct.text = text.name;
        // Creation data: a byte count, then the bytes, which nothing here uses.
        std::uint16_t extra = c.u16();
        c.skip(extra);
        if (!c.ok()) return false;
        t.controls.push_back(std::move(ct));
    }
    return true;
}

// Decodes one icon image: a bitmap header, the palette, the colour bits and
// the transparency mask, both bottom-up. False for what is not such an image.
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
    if (!c.ok() || headerSize < 40 || !c.seek(headerSize)) return false;
    if (planes != 1 || compression != 0) return false;
    if (width < 1 || width > kMaxIconSide || height2 < 2 || height2 % 2 != 0 || height2 / 2 > kMaxIconSide)
        return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
    const int w = width, h = height2 / 2;

    std::vector<std::uint32_t> palette;
    if (bpp <= 8) {
        std::uint32_t maxColors = 1u << bpp;
        std::uint32_t n = colorsUsed ? colorsUsed : maxColors;
        if (n > maxColors || n * 4 > c.left()) return false;
        palette.resize(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            std::uint32_t b = c.u8(), g = c.u8(), r = c.u8();
            c.u8();
            palette[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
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
        const unsigned char* row = bits + stride * (h - 1 - y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t px = 0;
            if (bpp <= 8) {
                int perByte = 8 / bpp;
                int shift = (perByte - 1 - x % perByte) * bpp;
                std::uint32_t index = (row[x / perByte] >> shift) & ((1u << bpp) - 1);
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
    n.key = sys::Utf8(key.sz());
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
    return sys::Utf8(s);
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

// The string at index (0-15) of a table's bundle of 16; false when it is
// empty or the bundle is malformed up to it.
bool StringOfBundle(const std::vector<unsigned char>& data, int index, std::string& out)
{
    Cursor c(data.data(), data.size());
    std::u16string s;
    for (int i = 0; i <= index; ++i) {
        std::uint16_t length = c.u16();
        if (!c.ok() || length > c.left() / 2) return false;
        s.clear();
        for (std::uint16_t k = 0; k < length; ++k) s.push_back(static_cast<char16_t>(c.u16()));
    }
    // Some compilers store a terminating NUL inside the counted length.
    while (!s.empty() && s.back() == 0) s.pop_back();
    if (s.empty()) return false;
    out = sys::Utf8(s);
    return true;
}

}  // namespace

bool ResourceFile::Parse(const unsigned char* data, std::size_t size, std::string* error)
{
    m_entries.clear();
    auto failWith = [&](const char* reason, std::size_t offset) {
        m_entries.clear();
        if (error) *error = std::string(reason) + " at offset " + std::to_string(offset);
        return false;
    };
    if (!data || size == 0) return failWith("empty resource image", 0);

    Cursor c(data, size);
    bool first = true;
    while (c.pos() < size) {
        const std::size_t start = c.pos();
        std::uint32_t dataSize = c.u32();
        std::uint32_t headerSize = c.u32();
        if (!c.ok()) return failWith("truncated entry header", start);
        if (headerSize > size - start || dataSize > size - start - headerSize)
            return failWith("entry larger than the image", start);

        Cursor h(data + start, headerSize);
        h.skip(8);
        NameOrOrdinal type = ReadNameOrOrdinal(h);
        NameOrOrdinal name = ReadNameOrOrdinal(h);
        h.align4();
        h.skip(6);  // data version, memory flags
        std::uint16_t language = h.u16();
        h.skip(8);  // version, characteristics
        if (!h.ok()) return failWith("malformed entry header", start);

        // A 32-bit image opens with an empty entry of type 0; that is what
        // tells it apart from anything else.
        if (first) {
            if (dataSize != 0 || !type.isOrdinal || type.ordinal != 0)
                return failWith("not a 32-bit resource image", start);
            first = false;
        } else if (!(type.isOrdinal && type.ordinal == 0)) {
            Entry e;
            e.typeId = type.isOrdinal ? type.ordinal : -1;
            e.typeName = type.name;
            e.nameId = name.isOrdinal ? name.ordinal : -1;
            e.name = name.name;
            e.language = language;
            const unsigned char* p = data + start + headerSize;
            e.data.assign(p, p + dataSize);
            m_entries.push_back(std::move(e));
        }
        // The padding after the last entry may be missing.
        std::size_t next = (start + headerSize + dataSize + 3) & ~std::size_t(3);
        c.seek(std::min(next, size));
    }
    return true;
}

const ResourceFile::Entry* ResourceFile::Find(int typeId, int nameId) const
{
    for (const Entry& e : m_entries)
        if (e.typeId == typeId && e.nameId == nameId) return &e;
    return nullptr;
}

const ResourceFile::Entry* ResourceFile::Find(int typeId, int nameId, std::uint16_t language) const
{
    for (const Entry& e : m_entries)
        if (e.typeId == typeId && e.nameId == nameId && e.language == language) return &e;
    return Find(typeId, nameId);
}

std::vector<const ResourceFile::Entry*> ResourceFile::Candidates(int typeId, int nameId) const
{
    const std::uint16_t chosen = Language(), base = BaseLanguage();
    auto rank = [&](std::uint16_t language) {
        if (language == chosen) return 0;
        if (PrimaryLanguage(language) == PrimaryLanguage(chosen)) return 1;
        if (language == base) return 2;
        if (PrimaryLanguage(language) == PrimaryLanguage(base)) return 3;
        return 4;
    };
    std::vector<const Entry*> found;
    for (const Entry& e : m_entries)
        if (e.typeId == typeId && e.nameId == nameId) found.push_back(&e);
    std::stable_sort(found.begin(), found.end(),
                     [&](const Entry* a, const Entry* b) { return rank(a->language) < rank(b->language); });
    return found;
}

std::vector<std::uint16_t> ResourceFile::Languages() const
{
    std::vector<std::uint16_t> languages;
    for (const Entry& e : m_entries)
        if ((e.typeId == TypeDialog || e.typeId == TypeString) && e.language == BaseLanguage()) {
            languages.push_back(e.language);
            break;
        }
    for (const Entry& e : m_entries)
        if ((e.typeId == TypeDialog || e.typeId == TypeString) &&
            std::find(languages.begin(), languages.end(), e.language) == languages.end())
            languages.push_back(e.language);
    return languages;
}

std::vector<int> ResourceFile::DialogIds(std::uint16_t language) const
{
    std::vector<int> ids;
    for (const Entry& e : m_entries)
        if (e.typeId == TypeDialog && e.nameId >= 0 && e.language == language) ids.push_back(e.nameId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> ResourceFile::StringIds(std::uint16_t language) const
{
    std::vector<int> ids;
    for (const Entry& e : m_entries) {
        if (e.typeId != TypeString || e.nameId < 1 || e.language != language) continue;
        for (int k = 0; k < 16; ++k) {
            std::string s;
            const int id = (e.nameId - 1) * 16 + k;
            if (StringOfBundle(e.data, k, s)) ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

const std::vector<unsigned char>* ResourceFile::FindData(int typeId, int nameId) const
{
    const Entry* e = Find(typeId, nameId);
    return e ? &e->data : nullptr;
}

bool ResourceFile::FindDialog(int id, DialogTemplate& out) const
{
    const std::vector<const Entry*> found = Candidates(TypeDialog, id);
    if (found.empty()) return false;
    const Entry* e = found.front();
    DialogTemplate t;
    t.id = id;
    t.language = e->language;
    if (!DecodeDialog(e->data, t)) return false;
    out = std::move(t);
    return true;
}

bool ResourceFile::FindString(int id, std::string& out) const
{
    if (id < 0 || id > 0xFFFF) return false;
    for (const Entry* e : Candidates(TypeString, id / 16 + 1))
        if (StringOfBundle(e->data, id % 16, out)) return true;
    return false;
}

bool ResourceFile::FindIcon(int groupId, std::vector<IconImage>& out) const
{
    const std::vector<const Entry*> groups = Candidates(TypeGroupIcon, groupId);
    if (groups.empty()) return false;
    const Entry* group = groups.front();
    Cursor c(group->data.data(), group->data.size());
    std::uint16_t reserved = c.u16();
    std::uint16_t kind = c.u16();
    std::uint16_t count = c.u16();
    if (!c.ok() || reserved != 0 || kind != 1 || count == 0) return false;

    std::vector<IconImage> images;
    for (int i = 0; i < count; ++i) {
        c.skip(12);  // size, colours, planes, bit count, byte count: the image says it again
        std::uint16_t imageId = c.u16();
        if (!c.ok()) return false;
        const Entry* e = Find(TypeIcon, imageId, group->language);
        if (!e) return false;
        // Compressed images are not decoded here; the group's others still are.
        if (IsPng(e->data)) continue;
        IconImage img;
        if (!DecodeIconImage(e->data, img)) return false;
        images.push_back(std::move(img));
    }
    if (images.empty()) return false;
    out = std::move(images);
    return true;
}

bool ResourceFile::FindVersion(VersionInfo& out) const
{
    const Entry* e = nullptr;
    for (const Entry& candidate : m_entries)
        if (candidate.typeId == TypeVersion) {
            const std::vector<const Entry*> found = Candidates(TypeVersion, candidate.nameId);
            e = found.empty() ? &candidate : found.front();
            break;
        }
    if (!e) return false;
    VersionInfo v;
    if (!DecodeVersion(e->data, v)) return false;
    out = std::move(v);
    return true;
}

namespace {
ResourceFile& ProgramResourceStorage()
{
    // Constructed on first use, so registration from another file's static
    // initializer cannot come before it.
    static ResourceFile file;
    return file;
}
}  // namespace

void SetProgramLanguage(std::uint16_t language)
{
    ProgramResourceStorage().SetLanguage(language);
}

std::string LanguageCode(std::uint16_t language)
{
    static const struct {
        std::uint16_t primary;
        const char* code;
    } kCodes[] = {{0x07, "de"}, {0x09, "en"}, {0x0A, "es"}, {0x0C, "fr"}, {0x10, "it"},
                  {0x15, "pl"}, {0x19, "ru"}, {0x22, "uk"}, {0x23, "be"}, {0x3F, "kk"}};
    for (const auto& c : kCodes)
        if (c.primary == PrimaryLanguage(language)) return c.code;
    return {};
}

void RegisterProgramResources(const unsigned char* data, std::size_t size)
{
    std::string error;
    if (!ProgramResourceStorage().Parse(data, size, &error))
        std::fprintf(stderr, "program resources are unusable: %s\n", error.c_str());
}

const ResourceFile& ProgramResources()
{
    return ProgramResourceStorage();
}

}  // namespace fw::res
