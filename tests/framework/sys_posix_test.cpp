// The system layer on POSIX: permissions and the device files.
#include "scratch.h"
#include "sys_test_files.h"

#include <fw/sys.h>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(Sys, InputFileTellsAFileItMayNotRead)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    ScratchDir dir;
    const std::string file = dir.Write("g.in", "0 1 5");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    fw::sys::InputFile in;
    EXPECT_FALSE(in.Open(file));
    EXPECT_EQ(fw::sys::ReadCauseOf(in.Error()), fw::sys::ReadCause::NoPermission);
}

TEST(Sys, OutputFileRefusesADevice)
{
    const fw::sys::WriteFailure f = fw::sys::WriteWhole("/dev/null", "bytes");
    EXPECT_EQ(f.cause, fw::sys::WriteCause::Device);
    EXPECT_EQ(f.folder, "/dev");
}

}  // namespace
