// String tables: bundles of 16 counted UTF-16 strings.
#include "res_cursor.h"
#include "res_decoders.h"

namespace fw::res {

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

}  // namespace fw::res
