// sarv-cli on POSIX: permissions, device files, names that are not UTF-8,
// and the formats of the build that has every writer.
#include "cli_expect.h"
#include "scratch.h"

#include <gtest/gtest.h>

namespace {

TEST(Check, AFileNotToBeReadIsSaidSo)
{
    ScratchDir dir;
    const std::string locked = dir.Write("locked.in", "0 1 5");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    RunOptions nobody;
    nobody.asNobody = true;  // root would read it all the same
    ExpectCannotOpen(locked, "нет прав на чтение файла", nobody);
}

TEST(Cli, AnOutputOnADeviceIsRefused)
{
    ExpectOutputRefused({"gen", "--vertices", "3", "--edges", "2", "--seed", "1", "--out", "/dev/null"}, "/dev/null",
                        kDevice, "");
}

TEST(Cli, HelpOffersEveryFormat)
{
    EXPECT_NE(RunCli({"--help"}).out.find("--all --out ИМЯ.png|.svg|.gif|.pdf"), std::string::npos);
    ScratchDir dir;
    const std::string g = dir.Write("g.in", "0 1 5");
    CliRun r = RunCli({"render", g, "--all", "--out", (dir.path() / "k.gif").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// File names are bytes here; on Windows they are UTF-16 and every name is
// UTF-8 to the program.
TEST(Cli, PathsAndBytesThatAreNotUtf8)
{
    ScratchDir dir;
    const std::string bad = dir.Write("\xFF\xFE.in", "0 1 \xE0\xFF");
    const std::string good = dir.Write("\xC0.in", "0 1 5");
    CliRun r = RunCli({"check", bad});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, bad + ":1:5: не цифра на месте веса: байт 0xE0" + kWeight + "\n");
    EXPECT_EQ(RunCli({"check", good}).exitCode, 0);
    EXPECT_EQ(RunCli({"trace", good}).exitCode, 0);

    nlohmann::json doc = TraceJson(bad, 1);
    EXPECT_EQ(doc["error"]["column"], 5);
    EXPECT_EQ(TraceJson(good, 0)["total_weight"], 5);
    // A missing file whose name is not UTF-8.
    EXPECT_EQ(TraceJson((dir.path() / "\xFF").string(), 1)["loaded"], false);
}

// The language from the environment as the window takes it: LANGUAGE's list
// unless the locale is C, then LC_ALL, LC_MESSAGES, LANG; --lang over all.
TEST(Cli, LanguageFromTheEnvironment)
{
    struct Case {
        std::vector<std::string> environment;
        std::vector<std::string> options;
        bool english;
    };
    ScratchDir dir;
    const std::string path = dir.Write("g.in", "0 1 5");
    for (const Case& c : std::vector<Case>{
             {{"LANG=en_US.UTF-8"}, {}, true},
             {{"LC_ALL=en_GB.UTF-8", "LANG=ru_RU.UTF-8"}, {}, true},
             {{"LC_MESSAGES=en_US.UTF-8", "LANG=ru_RU.UTF-8"}, {}, true},
             {{"LANGUAGE=de:en", "LANG=ru_RU.UTF-8"}, {}, true},
             {{"LANGUAGE=en", "LC_ALL=C"}, {}, false},
             {{"LANG=de_DE.UTF-8"}, {}, false},
             {{}, {}, false},
             {{"LANG=en_US.UTF-8"}, {"--lang", "ru"}, false},
             {{"LANG=ru_RU.UTF-8"}, {"--lang", "en"}, true},
         }) {
        RunOptions options;
        // Nothing inherited from the runner's own settings.
        options.environment = {"LANGUAGE=", "LC_ALL=", "LC_MESSAGES=", "LANG="};
        options.environment.insert(options.environment.end(), c.environment.begin(), c.environment.end());
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"check", path});
        const ProcessRun r = RunProcess(SARV_CLI, args, options);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, path + (c.english ? ": the file is sound: 2 vertices, 1 edge\n"
                                           : ": файл верный: 2 вершины, 1 ребро\n"))
            << testing::PrintToString(c.environment);
    }
}

// The C library's own reasons (here for a name too long) in the language
// sarv-cli speaks, whatever LANGUAGE the user's catalogues would pick.
TEST(Cli, TheSystemsReasonsInTheLanguageSpoken)
{
    const std::string path = "/tmp/" + std::string(300, 'a') + ".in";
    struct Case {
        const char* language;  // the user's LANGUAGE
        const char* option;
        const char* said;
    } cases[] = {
        {"ru", "en", ": cannot open the file: File name too long\n"},
        {"en", "ru", ": не удаётся открыть файл: Слишком длинное имя файла\n"},
    };
    for (const Case& c : cases) {
        RunOptions options;
        // A locale whose messages LANGUAGE chooses (in C it would not).
        options.environment = {"LC_ALL=", "LC_MESSAGES=", "LANG=C.UTF-8", std::string("LANGUAGE=") + c.language};
        const ProcessRun r = RunProcess(SARV_CLI, {"--lang", c.option, "check", path}, options);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, path + c.said) << c.language;
    }
}

}  // namespace
