// The system driver on POSIX: case folding from strcasecmp. The program's
// path and what a path is come from the system layer, as the defaults have them.
#include <fw/posix_system.h>

#include <strings.h>

namespace fw {

namespace {

class PosixSystem : public SystemDriver {
public:
    int CompareNoCase(const std::string& a, const std::string& b) override
    {
        return strcasecmp(a.c_str(), b.c_str());
    }
};

}  // namespace

std::unique_ptr<SystemDriver> MakePosixSystem()
{
    return std::make_unique<PosixSystem>();
}

}  // namespace fw
