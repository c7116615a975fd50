// The program file from GetModuleFileNameW, file status from the file's own
// handle, case folding by the system, '\' paths.
#include <fw/win32_system.h>

#include "win32_native.h"

namespace fw {

namespace {

class Win32System : public SystemDriver {
public:
    std::string ProgramPath(int argc, char** argv) override
    {
        std::string path = win32::ModulePath();
        return path.empty() ? SystemDriver::ProgramPath(argc, argv) : path;
    }

    FileKind FileStatus(const std::string& path) override
    {
        switch (win32::FileKindOf(path)) {
        case 0: return FileKind::Missing;
        case 1: return FileKind::Regular;
        default: return FileKind::Other;
        }
    }

    int CompareNoCase(const std::string& a, const std::string& b) override { return win32::CompareFolded(a, b); }
    char Separator() override { return '\\'; }
};

}  // namespace

std::unique_ptr<SystemDriver> MakeWin32System()
{
    return std::make_unique<Win32System>();
}

}  // namespace fw
