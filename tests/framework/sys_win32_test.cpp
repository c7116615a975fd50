// The system layer on Windows: reserved device names and files another
// program holds open.
#include "held_file_win32.h"
#include "scratch.h"
#include "sys_test_files.h"

#include <fw/sys.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

namespace {

using fw::sys::PathKind;
using fw::sys::WriteCause;

// Reserved names are devices in every folder and with any extension.
TEST(Sys, ReservedNamesAreDevicesInAnyFolder)
{
    ScratchDir dir;
    struct Case {
        std::string path;
        PathKind kind;
        int error;
    };
    std::vector<Case> cases;
    for (const char* name : {"NUL", "CON", "com1", "nul.in", "Aux.txt", "LPT9"})
        cases.push_back({name, PathKind::Device, 0});
    cases.push_back({(dir.path() / "nul.in").string(), PathKind::Device, 0});
    cases.push_back({(dir.path() / "con").string(), PathKind::Device, 0});
    cases.push_back({(dir.path() / "console.in").string(), PathKind::Missing, ENOENT});
    for (const Case& c : cases) {
        const fw::sys::PathStatus s = fw::sys::StatusOf(c.path);
        EXPECT_EQ(s.kind, c.kind) << c.path;
        EXPECT_EQ(s.error, c.error) << c.path;
    }
}

// Another program holds it and shares nothing: busy, not forbidden.
TEST(Sys, InputFileTellsAFileAnotherProgramHolds)
{
    ScratchDir dir;
    const std::string file = dir.Write("g.in", "0 1 5");
    const HeldFile held(file, 0);
    ASSERT_TRUE(held.Held());
    fw::sys::InputFile in;
    EXPECT_FALSE(in.Open(file));
    EXPECT_EQ(fw::sys::ReadCauseOf(in.Error()), fw::sys::ReadCause::InUse);
}

// A name Windows forbids is said to be one, not taken for a missing folder;
// a drive's letter alone begins a path.
TEST(Sys, OutputFileRefusesDevicesNamesWindowsForbidsAndAFileAnotherProgramHolds)
{
    ScratchDir dir;
    const std::string heldPath = dir.Write("held.png", "earlier");
    const std::string folder = dir.path().string();
    const struct {
        std::string path;
        WriteCause cause;
        std::string folder;
    } cases[] = {
        {"NUL", WriteCause::Device, "."},
        {"COM1.png", WriteCause::Device, "."},
        {heldPath, WriteCause::InUse, folder},
        {"k<1.png", WriteCause::ForbiddenName, "."},
        {"k?.png", WriteCause::ForbiddenName, "."},
        {"a:b.png", WriteCause::ForbiddenName, "."},
        {folder + "\\k>1.png", WriteCause::ForbiddenName, folder},
        {folder + "/k|1.png", WriteCause::ForbiddenName, folder},
        {folder + "\\k*.png", WriteCause::ForbiddenName, folder},
        {folder + "\\\"k\".png", WriteCause::ForbiddenName, folder},
        {folder + "\\k\x01.png", WriteCause::ForbiddenName, folder},
        {folder + "\\d?\\k.png", WriteCause::ForbiddenName, folder + "\\d?"},
        {folder + "\\none\\k.png", WriteCause::NoFolder, folder + "\\none"},
    };
    {
        // Open for reading and writing alike, as an editor would.
        const HeldFile held(heldPath, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(held.Held());
        for (const auto& c : cases) {
            const fw::sys::WriteFailure f = fw::sys::WriteWhole(c.path, "bytes");
            EXPECT_EQ(f.cause, c.cause) << c.path;
            EXPECT_EQ(f.folder, c.folder) << c.path;
        }
    }
    EXPECT_EQ(ReadAllOf(heldPath), "earlier");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
