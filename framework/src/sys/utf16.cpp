// UTF-8 and UTF-16, written once for every system: Windows takes its text as
// UTF-16, everything else here is UTF-8. What is not valid becomes U+FFFD,
// one for each maximal invalid part, as the Unicode standard recommends.
#include <fw/sys.h>

namespace fw::sys {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at s[i], advancing i past it (or past the
// longest start of a sequence that cannot be completed).
char32_t NextCodePoint(std::string_view s, std::size_t& i)
{
    const unsigned char lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;   // the bounds of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;   // overlong
        else if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;   // overlong
        else if (lead == 0xF4)
            high = 0x8F;  // above U+10FFFF
    } else {
        return kReplacement;
    }
    for (int k = 0; k < more; k++) {
        if (i >= s.size())
            return kReplacement;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < low || c > high)
            return kReplacement;
        low = 0x80;
        high = 0xBF;
        cp = (cp << 6) | (c & 0x3F);
        i++;
    }
    return cp;
}

// Units of UTF-16, in whichever type holds them, to UTF-8.
template <class Unit>
std::string Utf8Of(const Unit* units, std::size_t size)
{
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < size; i++) {
        const char32_t unit = static_cast<char32_t>(units[i]);
        char32_t cp = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < size) {
            const char32_t next = static_cast<char32_t>(units[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                cp = 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
                i++;
            }
        }
        AppendUtf8(out, cp);   // a surrogate without its other half: U+FFFD
    }
    return out;
}

}  // namespace

std::wstring Utf16(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x10000) {
            out += static_cast<wchar_t>(cp);
        } else {
            out += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf8(std::wstring_view utf16)
{
    return Utf8Of(utf16.data(), utf16.size());
}

std::string Utf8(std::u16string_view utf16)
{
    return Utf8Of(utf16.data(), utf16.size());
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
        cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace fw::sys
