// The system layer on POSIX: permissions and the device files.
#include "scratch.h"
#include "sys_test_files.h"

#include <fw/sys.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// Message catalogues (the C library's reasons, GTK's dialogs) follow the
// process's LANGUAGE: it names the language spoken unless that is the
// user's first, whose list then stays whole.
TEST(Sys, SystemTextsFollowTheLanguageSpoken)
{
    struct Case {
        const char* what;
        const char* code;
        std::vector<std::string> preferred;
        const char* before;   // LANGUAGE before; null when unset
        const char* after;
    } cases[] = {
        {"English on a Russian system", "en", {"ru_RU.UTF-8"}, nullptr, "en"},
        {"over the user's list", "en", {"ru", "uk", "ru_RU.UTF-8"}, "ru:uk", "en"},
        {"Russian on an English system", "ru", {"en_GB.UTF-8"}, "en_GB:en", "ru"},
        {"the user's first keeps the list", "en", {"en_GB", "de", "de_DE.UTF-8"}, "en_GB:de", "en_GB:de"},
        {"the program's first language", "", {"de_DE.UTF-8"}, nullptr, nullptr},
    };
    const char* saved = std::getenv("LANGUAGE");
    const std::string kept = saved ? saved : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before)
            ::setenv("LANGUAGE", c.before, 1);
        else
            ::unsetenv("LANGUAGE");
        fw::sys::SpeakSystemTextsIn(c.code, c.preferred);
        const char* now = std::getenv("LANGUAGE");
        EXPECT_EQ(now ? std::string(now) : "(unset)", c.after ? std::string(c.after) : "(unset)");
    }
    if (saved)
        ::setenv("LANGUAGE", kept.c_str(), 1);
    else
        ::unsetenv("LANGUAGE");
}

}  // namespace
