// sarv-cli.exe: reserved device names, files another program holds, and the
// formats this build writes.
#include "cli_expect.h"
#include "held_file_win32.h"
#include "scratch.h"

#include <gtest/gtest.h>

namespace {

TEST(Check, AFileAnotherProgramHoldsIsSaidSo)
{
    ScratchDir dir;
    const std::string locked = dir.Write("locked.in", "0 1 5");
    const HeldFile held(locked, 0);
    ASSERT_TRUE(held.Held());
    ExpectCannotOpen(locked, kInUse);
}

// Reserved names are devices in any folder and with any extension.
TEST(Cli, ReservedNamesAreRefusedAsDevices)
{
    ScratchDir dir;
    for (const std::string& path : {std::string("COM1"), std::string("nul.in"), (dir.path() / "Aux.in").string()})
        ExpectRefusedSaying(path, kDevice);
}

TEST(Cli, AnOutputOnADeviceOrHeldByAnotherProgramIsRefused)
{
    ScratchDir dir;
    const std::string g = dir.Write("g.in", "0 1 5\n1 2 3\n0 2 4\n");
    const std::string earlier = "an earlier file";
    const std::string heldPath = dir.Write("held.png", earlier);
    const HeldFile held(heldPath, FILE_SHARE_READ | FILE_SHARE_WRITE);  // as an editor keeps it
    ASSERT_TRUE(held.Held());
    ExpectOutputRefused({"render", g, "--out", "COM1.png"}, "COM1.png", kDevice, earlier);
    ExpectOutputRefused({"gen", "--vertices", "3", "--edges", "2", "--seed", "1", "--out", "NUL"}, "NUL", kDevice,
                        earlier);
    ExpectOutputRefused({"render", g, "--out", heldPath}, heldPath, kInUse, earlier);
    // Names Windows forbids are said to be such, not a missing folder.
    for (const char* name : {"k<1.png", "k?.png", "a:b.png"}) {
        const std::string out = (dir.path() / name).string();
        ExpectOutputRefused({"render", g, "--out", out}, out,
                            "система не допускает такое имя файла (в нём нельзя < > : \" | ? *)", earlier);
    }
    // Nothing else was written, no temporary file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// GIF and PDF need writers this build lacks: it offers neither and says so
// when asked for them.
TEST(Cli, HelpOffersTheFormatsThisBuildWrites)
{
    const std::string help = RunCli({"--help"}).out;
    ScratchDir dir;
    const std::string g = dir.Write("g.in", "0 1 5");
    EXPECT_NE(help.find("--all --out ИМЯ.png|.svg\n"), std::string::npos) << help;
    for (const char* word : {"gif", "GIF", "pdf", "PDF"})
        EXPECT_EQ(help.find(word), std::string::npos) << word;
    for (const char* out : {"k.gif", "k.pdf"}) {
        CliRun r = RunCli({"render", g, "--all", "--out", (dir.path() / out).string()});
        EXPECT_EQ(r.exitCode, 2) << out;
        EXPECT_EQ(r.err.rfind("sarv-cli: эта сборка не пишет GIF и PDF (их пишет sarv-cli в Linux): используйте .png "
                              "или .svg\n",
                              0),
                  0u)
            << r.err;
    }
    CliRun r = RunCli({"render", g});
    EXPECT_EQ(r.err.rfind("sarv-cli: не указан выходной файл («--out КАРТИНКА.png» или «.svg»)\n", 0), 0u) << r.err;
}

}  // namespace
