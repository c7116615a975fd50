// One parsed .res image (ResourceFile): its entries, found by type, name and
// language, each decoded when asked (res_decoders.h).
#include "res_cursor.h"
#include "res_decoders.h"

#include <algorithm>

namespace fw::res {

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

}  // namespace fw::res
