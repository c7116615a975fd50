// The program file from /proc, file status from stat, case folding from strcasecmp.
#include <fw/posix_system.h>

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

namespace {

class PosixSystem : public SystemDriver {
public:
    std::string ProgramPath(int argc, char** argv) override
    {
        char buf[4096];
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0)
            return std::string(buf, static_cast<std::size_t>(n));
        return SystemDriver::ProgramPath(argc, argv);
    }

    FileKind FileStatus(const std::string& path) override
    {
        struct stat st;
        if (path.empty() || stat(path.c_str(), &st) != 0)
            return FileKind::Missing;
        return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
    }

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
