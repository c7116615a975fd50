// Dialog templates, plain and extended (DLGTEMPLATE, DLGTEMPLATEEX), with
// their controls.
#include "res_cursor.h"
#include "res_decoders.h"

#include <algorithm>
#include <cstring>

namespace fw::res {

namespace {

// Turns the bytes of a dialog resource into a DialogTemplate through one Cursor. The first two
// words decide between the plain and the extended layout, and that choice then steers the order
// and width of the fields in the header, the font and each control. Since a Cursor failure sticks
// and later reads give zero, success is tested once after the header and once per control, not at
// each field.
constexpr std::uint32_t kDsSetFont = 0x40;

// Folds only a to z, so the result does not depend on the locale. Lengths are compared first,
// which keeps the index inside both strings.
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
        // Atoms follow the order of kPredefined: 0x82 gives index 2, "Static".
        if (n.ordinal >= 0x80 && n.ordinal <= 0x85) return kPredefined[n.ordinal - 0x80];
        return NameText(n);
    }
    for (const char* name : kPredefined)
        if (EqualsIgnoreCase(n.name, name)) return name;
    return n.name;
}

}  // namespace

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
        // The plain form has no signature; the four bytes just read were its style, so they are
        // read again.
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
    // With 240 bytes left, a count of 65535 reserves only 11 entries.
    t.controls.reserve(std::min<std::size_t>(count, c.left() / 24 + 1));
    for (int i = 0; i < count; ++i) {
        ControlTemplate ct;
        // Controls start on a 4-byte boundary counted from the start of the resource, so one that
        // would follow at offset 50 starts at 52.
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
            // Widens the 16-bit 0xFFFF to the -1 that the extended form stores in 32 bits.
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
        // Tested before the push, so a control cut short is never stored.
        if (!c.ok()) return false;
        t.controls.push_back(std::move(ct));
    }
    return true;
}

}  // namespace fw::res
