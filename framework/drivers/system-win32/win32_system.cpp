// The system driver on Windows: case folding by the system, '\' paths. The
// program's path and what a path is come from the system layer, as the
// defaults have them.
#include <fw/win32_system.h>

#include "win32_native.h"

namespace fw {

namespace {

class Win32System : public SystemDriver {
public:
    int CompareNoCase(const std::string& a, const std::string& b) override { return win32::CompareFolded(a, b); }
    char Separator() override { return '\\'; }
};

}  // namespace

std::unique_ptr<SystemDriver> MakeWin32System()
{
    return std::make_unique<Win32System>();
}

}  // namespace fw
