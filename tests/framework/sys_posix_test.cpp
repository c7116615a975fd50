// The system layer on POSIX: permissions and the device files.
#include "scratch.h"
#include "sys_test_files.h"

#include <fw/sys.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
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

// The permissions of a regular file replaced, never more: no set-uid,
// set-gid or sticky bit (a file planted by another user must not give a
// privileged writer a set-uid file of its own), and nothing through a
// symbolic link, which the output replaces as it stands.
TEST(Sys, OutputFileKeepsAtMostAReplacedFilesPermissions)
{
    const mode_t savedMask = ::umask(022);
    ScratchDir dir;
    const std::string pointedTo = dir.Write("pointed-to.png", "another file");
    ASSERT_EQ(::chmod(pointedTo.c_str(), 06755), 0);
    struct Case {
        const char* what;
        std::string name;
        mode_t before;  // 0: no file there before
        mode_t after;
    } cases[] = {
        {"set-uid, set-gid and sticky", "all.png", 07777, 0777},
        {"set-uid", "uid.png", 04755, 0755},
        {"set-gid and sticky", "gid.png", 03640, 0640},
        {"plain", "plain.png", 0600, 0600},
        {"new", "new.png", 0, 0644},
    };
    for (const Case& c : cases) {
        const std::string path = (dir.path() / c.name).string();
        if (c.before != 0) {
            dir.Write(c.name, "earlier");
            // Planted by someone else, when this test may say so (a change
            // of owner clears the set-uid bit: the mode comes after).
            if (geteuid() == 0) {
                ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0) << c.what;
            }
            ASSERT_EQ(::chmod(path.c_str(), c.before), 0) << c.what;
        }
        EXPECT_EQ(fw::sys::WriteWhole(path, "bytes").cause, fw::sys::WriteCause::None) << c.what;
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_mode & 07777, c.after) << c.what;
    }

    // A link is replaced by the file; what it points to stays as it was.
    const std::string link = (dir.path() / "link.png").string();
    ASSERT_EQ(::symlink(pointedTo.c_str(), link.c_str()), 0);
    EXPECT_EQ(fw::sys::WriteWhole(link, "bytes").cause, fw::sys::WriteCause::None);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(ReadAllOf(link), "bytes");
    ASSERT_EQ(::lstat(pointedTo.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 06755u);
    EXPECT_EQ(ReadAllOf(pointedTo), "another file");
    ::umask(savedMask);
}

// Ctrl+C or kill while files are being written removes every temporary
// file, of a set and of a file on its own alike.
TEST(Sys, ASignalRemovesEveryTemporaryFile)
{
    ScratchDir dir;
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        fw::sys::OutputSet set;
        for (const char* name : {"s-0.png", "s-1.png"}) {
            fw::sys::OutputFile& out = set.Add();
            if (!out.Begin((dir.path() / name).string()) || !out.Write("bytes", 5) || !out.Commit())
                ::_exit(1);
        }
        fw::sys::OutputFile single;
        if (!single.Begin((dir.path() / "o.png").string()) || !single.Write("bytes", 5))
            ::_exit(1);
        ::raise(SIGTERM);
        ::_exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(EntriesIn(dir.path()), 0u);
}

// Where the file system gives a file no second name (FAT, some network
// shares; here another user's file that the system's link protection
// guards), a set moves each earlier file aside instead, and back when the
// set cannot be placed.
TEST(Sys, OutputSetMovesEarlierFilesAsideWhereNoSecondNameIsGiven)
{
    if (geteuid() != 0 || ReadAllOf("/proc/sys/fs/protected_hardlinks") != "1\n")
        GTEST_SKIP() << "needs root, to be another user, and protected hard links";
    ScratchDir dir;
    ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
    std::vector<std::string> paths;
    for (const char* name : {"s-0.png", "s-1.png", "s-2.png"})
        paths.push_back((dir.path() / name).string());
    // root's, which the other user may write but not read, so not link.
    for (std::size_t i : {0u, 1u}) {
        dir.Write("s-" + std::to_string(i) + ".png", "earlier " + std::to_string(i));
        ASSERT_EQ(::chmod(paths[i].c_str(), 0602), 0);
    }
    // The set written as the other user; s-2 turns into a folder on the first run.
    const auto writeSet = [&](bool folderInTheWay) {
        struct AsNobody {
            AsNobody() { ok = ::setegid(65534) == 0 && ::seteuid(65534) == 0; }
            ~AsNobody() { (void)(::seteuid(0) == 0 && ::setegid(0) == 0); }
            bool ok;
        } nobody;
        EXPECT_TRUE(nobody.ok);
        fw::sys::OutputSet set;
        for (std::size_t i = 0; i < paths.size(); i++) {
            fw::sys::OutputFile& out = set.Add();
            EXPECT_TRUE(out.Begin(paths[i]) && out.Write("new", 3) && out.Commit()) << i;
        }
        if (folderInTheWay)
            std::filesystem::create_directory(paths[2]);
        return set.Commit();
    };
    EXPECT_FALSE(writeSet(true));
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(ReadAllOf(paths[i]), "earlier " + std::to_string(i));
        struct stat st {};
        ASSERT_EQ(::stat(paths[i].c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 0u) << "the very file, put back";
    }
    EXPECT_EQ(EntriesIn(dir.path()), 3u);

    std::filesystem::remove(paths[2]);
    EXPECT_TRUE(writeSet(false));
    for (const std::string& path : paths) {
        EXPECT_EQ(ReadAllOf(path), "new");
    }
    struct stat st {};
    ASSERT_EQ(::stat(paths[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_mode & 07777, 0602u);
    EXPECT_EQ(EntriesIn(dir.path()), 3u);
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
        const char* before;  // LANGUAGE before; null when unset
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
