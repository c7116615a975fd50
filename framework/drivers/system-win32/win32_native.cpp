#include "win32_native.h"

#include <fw/sys.h>

#include <windows.h>

namespace fw::win32 {

int CompareFolded(const std::string& a, const std::string& b)
{
    std::wstring wa = sys::Utf16(a), wb = sys::Utf16(b);
    int r = CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()), TRUE);
    return r == CSTR_LESS_THAN ? -1 : r == CSTR_GREATER_THAN ? 1 : 0;
}

}  // namespace fw::win32
