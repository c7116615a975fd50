// The bounds-checked reader that every decoder of a .res image reads
// through: little-endian numbers, UTF-16 strings and name-or-ordinal
// fields. A failure is sticky, so a malformed or truncated image ends in a
// false result instead of a read past its end.
#pragma once

#include <fw/sys.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace fw::res {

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

inline NameOrOrdinal ReadNameOrOrdinal(Cursor& c)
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

// "#n" for an ordinal, else the name.
inline std::string NameText(const NameOrOrdinal& n)
{
    return n.isOrdinal ? "#" + std::to_string(n.ordinal) : n.name;
}

}  // namespace fw::res
