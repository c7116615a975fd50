// sarv-cli end to end: exit codes, check's messages and positions, trace's
// text and JSON, bad arguments.
#include "run_process.h"
#include "scratch.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "cli_expect.h"
#include "odd_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct CheckCase {
    const char* name;
    std::string bytes;
    int exitCode;
    std::string message;  // after "FILE"
};

void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.bytes);
}

class CheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckTest, VerdictAndMessage)
{
    const CheckCase& c = GetParam();
    ScratchDir dir;
    const std::string path = dir.Write("g.in", c.bytes);
    CliRun r = RunCli({"check", path});
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, path + c.message + "\n");
    EXPECT_EQ(r.err, "");
}

const char* const kOneDigit = " из 3 (каждое число записывается одной цифрой)";

INSTANTIATE_TEST_SUITE_P(
    Files, CheckTest,
    testing::Values(
        CheckCase{"Triangle", "0 1 5\n1 2 3\n0 2 4\n", 0, ": файл верный: 3 вершины, 3 ребра"},
        CheckCase{"Path", "0 1 1 1 2 1 2 3 1 3 4 1 4 5 1", 0, ": файл верный: 6 вершин, 5 рёбер"},
        CheckCase{"OneEdge", "3 5 7", 0, ": файл верный: 2 вершины, 1 ребро"},
        CheckCase{"RepeatedPair", "0 1 3 0 1 5 1 2 4 2 1 4", 0,
                  ": файл верный: 3 вершины, 4 ребра (различных пар вершин: 2)"},
        CheckCase{"TwoDigitWeight", "0 1 12", 1, ":1:6: неполная последняя тройка: 1 поле" + std::string(kOneDigit)},
        CheckCase{"TwoFieldsLeftOver", "0 1 5 7 8", 1,
                  ":1:7: неполная последняя тройка: 2 поля" + std::string(kOneDigit)},
        CheckCase{"IncompleteBeatsBadField", "x 1", 1, ":1:1: неполная последняя тройка: 2 поля" + std::string(kOneDigit)},
        CheckCase{"WeightZero", "0 1 0\n", 1, ":1:5: вес 0" + std::string(kWeight)},
        CheckCase{"SelfLoop", "0 0 5", 1, ":1:3: вершина 0 соединена сама с собой"},
        CheckCase{"SelfLoopBeforeWeight", "4 4 0", 1, ":1:3: вершина 4 соединена сама с собой"},
        CheckCase{"FirstVertexFirst", "a 0 0", 1, ":1:1: не цифра на месте номера вершины: «a»" + std::string(kVertex)},
        CheckCase{"SecondVertex", "0 a 0", 1, ":1:3: не цифра на месте номера вершины: «a»" + std::string(kVertex)},
        CheckCase{"LetterWeight", "0 1 x", 1, ":1:5: не цифра на месте веса: «x»" + std::string(kWeight)},
        CheckCase{"Commas", "0,1,5", 1, ":1:2: не цифра на месте номера вершины: «,»" + std::string(kVertex)},
        CheckCase{"CrLfLines", "0 1 5\r\n1 2 3\r\n2 x 1\r\n", 1,
                  ":3:3: не цифра на месте номера вершины: «x»" + std::string(kVertex)},
        CheckCase{"LoneCrEndsALine", "0 1 5\r2 x 1", 1,
                  ":2:3: не цифра на месте номера вершины: «x»" + std::string(kVertex)},
        CheckCase{"TabIsOneColumn", "\t0 1 5\n\t\t7 7 1", 1, ":2:5: вершина 7 соединена сама с собой"},
        CheckCase{"AfterBlankLines", "\n\n   0 1 5 1 2 0", 1, ":3:14: вес 0" + std::string(kWeight)},
        CheckCase{"IncompleteOnALaterLine", "0 1 5\n\n  7", 1,
                  ":3:3: неполная последняя тройка: 1 поле" + std::string(kOneDigit)},
        CheckCase{"Cyrillic", "0 1 а", 1, ":1:5: не цифра на месте веса: «а»" + std::string(kWeight)},
        CheckCase{"Cp1251Byte", "0 1 \xE0", 1, ":1:5: не цифра на месте веса: байт 0xE0" + std::string(kWeight)},
        CheckCase{"NulByte", std::string("0 \0 5", 5), 1,
                  ":1:3: не цифра на месте номера вершины: байт 0x00" + std::string(kVertex)},
        CheckCase{"NoBreakSpace", "0 1\xC2\xA0" "5", 1,
                  ":1:4: не цифра на месте веса: невидимый символ U+00A0" + std::string(kWeight)},
        CheckCase{"ByteOrderMark", "\xEF\xBB\xBF" "0 1 5", 1,
                  ":1:1: не цифра на месте номера вершины: метка порядка байтов U+FEFF" + std::string(kVertex)},
        CheckCase{"Empty", "", 1, ": файл пуст: в нём нет ни одной тройки"},
        CheckCase{"OnlyBlanks", " \n\t\r\n", 1, ": файл пуст: в нём нет ни одной тройки"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Why a file cannot be opened, in Russian on every system, and no position.
// render says the same and draws the window's error picture, as for any
// rejected file; an empty name is a file that cannot be opened too.
TEST(Check, CannotOpenNamesTheCauseAndNoPosition)
{
    ScratchDir dir;
    const std::string errorPicture = (dir.path() / "error.png").string();
    ASSERT_EQ(RunCli({"render", dir.Write("bad.in", "0 0 5"), "--out", errorPicture}).exitCode, 1);
    for (const std::string& path :
         {(dir.path() / "missing.in").string(), (dir.path() / "none" / "g.in").string(), std::string()}) {
        ExpectCannotOpen(path, "такого файла нет");
        const std::string out = (dir.path() / "o.png").string();
        CliRun r = RunCli({"render", path, "--out", out});
        EXPECT_EQ(r.exitCode, 1) << path;
        EXPECT_EQ(r.err, path + ": не удаётся открыть файл: такого файла нет\n");
        EXPECT_EQ(ReadAll(out), ReadAll(errorPicture)) << path;
        std::filesystem::remove(out);
    }
    // A file not to be read, or held by another program: cli_*_test.cpp.
}

// Each is refused at once, without reading: a FIFO with no writer would
// otherwise wait for one for good, /dev/zero or CON never ends.
TEST(Cli, WhatIsNotARegularFileIsRefusedSayingWhatItIs)
{
    ScratchDir dir;
    ExpectRefusedSaying(dir.path().string(), "это каталог, а не файл");
    for (const OddFile& f : OddFiles(dir.path()))
        ExpectRefusedSaying(f.path, f.kind == fw::sys::PathKind::Fifo ? kFifo : kDevice);
}

// Standard input is read once: the position of an error comes from the bytes
// that were loaded, not from a second read that finds the pipe drained.
TEST(Cli, StandardInputIsReadOnce)
{
    const Input bad{"0 1 5\n1 2 x\n"}, good{"0 1 5\n1 2 3\n"}, empty{""};
    CliRun r = RunCli({"check", "-"}, &bad);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "-:2:5: не цифра на месте веса: «x»" + std::string(kWeight) + "\n");
    r = RunCli({"check", "-"}, &good);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "-: файл верный: 3 вершины, 2 ребра\n");
    r = RunCli({"trace", "--json", "-"}, &good);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out, nullptr, false)["total_weight"], 8) << r.out;
    r = RunCli({"trace", "-"}, &bad);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "-:2:5: не цифра на месте веса: «x»" + std::string(kWeight) + "\n");
    r = RunCli({"check", "-"}, &empty);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "-: файл пуст: в нём нет ни одной тройки\n");
}

// Standard input is bytes on every system: a Ctrl+Z byte is a field like any
// other (a text-mode read would end the input there and pass the file), and
// CR LF line ends are blanks.
TEST(Cli, StandardInputKeepsEveryByte)
{
    const struct {
        Input in;
        int exitCode;
        std::string out;
    } cases[] = {
        {{"0 1 5 \x1a 1 2 3\n"}, 1, "-:1:7: не цифра на месте номера вершины: байт 0x1A" + std::string(kVertex)},
        {{"0 1 5\r\n1 2 x\r\n"}, 1, "-:2:5: не цифра на месте веса: «x»" + std::string(kWeight)},
        {{"0 1 5\r\n1 2 3\r\n"}, 0, "-: файл верный: 3 вершины, 2 ребра"},
    };
    for (const auto& c : cases) {
        CliRun r = RunCli({"check", "-"}, &c.in);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.out;
        EXPECT_EQ(r.out, c.out + "\n");
    }
}

// An endless stream of valid triples ends at the limit, while it is read.
TEST(Cli, EndlessInputStopsAtTheRecordLimit)
{
    Input endless{"", true};
    for (int i = 0; i < 1000; i++)
        endless.bytes += "0 1 5\n";
    CliRun r = RunCli({"check", "-"}, &endless);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "-: в файле больше 10 000 000 троек — это наибольшее число рёбер, которое принимает "
                     "программа\n");
}

TEST(Check, FileNameThatLooksLikeAnOption)
{
    ScratchDir dir;
    dir.Write("-g.in", "0 1 5");
    const std::string cwd = std::filesystem::current_path().string();
    std::filesystem::current_path(dir.path());
    CliRun r = RunCli({"check", "--", "-g.in"});
    std::filesystem::current_path(cwd);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "-g.in: файл верный: 2 вершины, 1 ребро\n");
}

TEST(Trace, TextOfACompleteConstruction)
{
    ScratchDir dir;
    CliRun r = RunCli({"trace", dir.Write("g.in", "0 1 5\n1 2 3\n0 2 4\n")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "Граф: 3 вершины (0, 1, 2), 3 ребра.\n"
              "Рёбра по возрастанию веса: 1–2 (3), 0–2 (4), 0–1 (5).\n"
              "Шаг 1: построение начинается с вершины 0.\n"
              "Шаг 2: вершина 2 присоединяется к вершине 0 по ребру с весом 4.\n"
              "Шаг 3: вершина 1 присоединяется к вершине 2 по ребру с весом 3.\n"
              "Остовное дерево построено: 3 вершины, 2 ребра, общий вес 7.\n");
    EXPECT_EQ(r.err, "");
}

TEST(Trace, TextOfADisconnectedGraphNamesTheUnreachedVertices)
{
    ScratchDir dir;
    CliRun r = RunCli({"trace", dir.Write("g.in", "4 7 1\n2 3 5\n7 9 2\n")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "Граф: 5 вершин (2, 3, 4, 7, 9), 3 ребра.\n"
              "Рёбра по возрастанию веса: 4–7 (1), 7–9 (2), 2–3 (5).\n"
              "Шаг 1: построение начинается с вершины 2.\n"
              "Шаг 2: вершина 3 присоединяется к вершине 2 по ребру с весом 5.\n"
              "Граф несвязный: из вершины 2 не достижимы вершины 4, 7, 9.\n"
              "Построена часть дерева: 2 вершины, 1 ребро, общий вес 5.\n");
}

TEST(Trace, TextPointsOutALabelThatDiffersFromTheStepWeight)
{
    ScratchDir dir;
    CliRun r = RunCli({"trace", dir.Write("g.in", "0 1 3 0 1 5")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("Шаг 2: вершина 1 присоединяется к вершине 0 по ребру с весом 3. (Эта пара задана в файле "
                         "несколько раз; на рисунке ребро подписано последним весом, 5.)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("общий вес 3."), std::string::npos) << r.out;
}

TEST(Trace, TextOfARejectedFileIsTheDiagnosisOnStderr)
{
    ScratchDir dir;
    const std::string path = dir.Write("g.in", "0 1 5\n1 2 12\n");
    CliRun r = RunCli({"trace", path});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, path + ":2:6: неполная последняя тройка: 1 поле" + kOneDigit + "\n");
}


TEST(TraceJson, CompleteConstruction)
{
    ScratchDir dir;
    EXPECT_EQ(TraceJson(dir.Write("g.in", "0 1 5\n1 2 3\n0 2 4\n"), 0), nlohmann::json::parse(R"({
        "loaded": true, "vertices": [0,1,2], "edges": [[3,1,2],[4,0,2],[5,0,1]],
        "steps": [{"step":1,"vertex":0,"edge":null},{"step":2,"vertex":2,"edge":[4,0,2]},
                  {"step":3,"vertex":1,"edge":[3,1,2]}],
        "complete": true, "total_weight": 7})"));
}

TEST(TraceJson, DisconnectedAndRepeatedPair)
{
    ScratchDir dir;
    // The step takes the cheaper of the two records of 0–1; 2–3 is never reached.
    EXPECT_EQ(TraceJson(dir.Write("g.in", "0 1 5 2 3 1 1 0 3"), 0), nlohmann::json::parse(R"({
        "loaded": true, "vertices": [0,1,2,3], "edges": [[1,2,3],[3,1,0],[5,0,1]],
        "steps": [{"step":1,"vertex":0,"edge":null},{"step":2,"vertex":1,"edge":[3,1,0]}],
        "complete": false, "total_weight": 3})"));
}

TEST(TraceJson, RejectedFileKeepsStoredRecordsInFileOrder)
{
    ScratchDir dir;
    EXPECT_EQ(TraceJson(dir.Write("g.in", "0 1 5\n2 1 3\n2 2 4\n"), 1), nlohmann::json::parse(R"({
        "loaded": false, "stored": [[5,0,1],[3,2,1]],
        "error": {"reason": "вершина 2 соединена сама с собой", "line": 3, "column": 3}})"));

    const std::string missing = (dir.path() / "missing.in").string();
    EXPECT_EQ(TraceJson(missing, 1), (nlohmann::json{
        {"loaded", false}, {"stored", nlohmann::json::array()},
        {"error", {{"reason", "не удаётся открыть файл: такого файла нет"}}}}));

    EXPECT_EQ(TraceJson(dir.Write("e.in", "\n"), 1), nlohmann::json::parse(R"({
        "loaded": false, "stored": [], "error": {"reason": "файл пуст: в нём нет ни одной тройки"}})"));
}

// A file marked read-only, one another program holds, or a device where the
// output would go: refused with exit code 3 and the cause named; a file
// already there stays as it was (the shell's ">" and cp refuse a read-only
// file too).
TEST(Cli, AnOutputThatMayNotBeWrittenIsRefusedNamingTheCause)
{
    ScratchDir dir;
    const std::string g = dir.Write("g.in", "0 1 5\n1 2 3\n0 2 4\n");
    const std::string earlier = "an earlier file";
    const std::string readOnly = dir.Write("ro.png", earlier), readOnlyIn = dir.Write("ro.in", earlier);
    // The last picture of a run: none of the others is replaced either.
    const std::string readOnlyLast = dir.Write("all-03.svg", earlier);
    std::vector<std::string> others;
    for (const char* name : {"all-00.svg", "all-01.svg", "all-02.svg"})
        others.push_back(dir.Write(name, earlier));
    const struct {
        std::vector<std::string> args;
        std::string out, cause;
    } cases[] = {
        {{"render", g, "--out", readOnly}, readOnly, kReadOnly},
        {{"render", g, "--all", "--out", (dir.path() / "all.svg").string()}, readOnlyLast, kReadOnly},
        {{"gen", "--vertices", "3", "--edges", "2", "--seed", "1", "--out", readOnlyIn}, readOnlyIn, kReadOnly},
    };   // devices and a file another program holds: cli_*_test.cpp
    const auto readOnlyPerms = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                               std::filesystem::perms::others_read;
    for (const std::string& path : {readOnly, readOnlyIn, readOnlyLast})
        std::filesystem::permissions(path, readOnlyPerms);
    for (const auto& c : cases)
        ExpectOutputRefused(c.args, c.out, c.cause, earlier);
    for (const std::string& path : others)
        EXPECT_EQ(ReadAll(path), earlier) << path;
    // Nothing else was written, no temporary file is left.
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        entries++;
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    }
    EXPECT_EQ(entries, 7u);
    // Writable again, so that the folder can be removed.
    for (const std::string& path : {readOnly, readOnlyIn, readOnlyLast})
        std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// A run shorter than an earlier one of the same name leaves that one's
// later pictures: they are not removed (they are the user's files), but
// named, so that no one takes them for steps of this graph.
TEST(Cli, RenderAllNamesThePicturesOfALongerEarlierRunThatStay)
{
    ScratchDir dir;
    const std::string chain = dir.Write("chain.in", "0 1 1\n1 2 1\n2 3 1\n3 4 1\n4 5 1\n");   // 7 states
    const std::string triangle = dir.Write("triangle.in", "0 1 5\n1 2 3\n0 2 4\n");        // 4 states
    const std::string run = (dir.path() / "run.png").string();
    const auto picture = [&](int k) { return (dir.path() / ("run-0" + std::to_string(k) + ".png")).string(); };
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"render", triangle, "--all", "--out", run},
         "sarv-cli: остались от прежнего построения (не этого графа): «" + picture(4) + "» … «" + picture(6) + "»\n"},
        {{"--lang", "en", "render", triangle, "--all", "--out", run},
         "sarv-cli: left from an earlier run (not this graph): \"" + picture(4) + "\" … \"" + picture(6) + "\"\n"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(RunCli({"render", chain, "--all", "--out", run}).exitCode, 0);
        const std::string earlier = ReadAll(picture(5));
        CliRun r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(ReadAll(picture(5)), earlier);
    }
    // One left over, and none once the runs are as long.
    std::filesystem::remove(picture(5));
    std::filesystem::remove(picture(6));
    CliRun r = RunCli({"render", triangle, "--all", "--out", run});
    EXPECT_EQ(r.err, "sarv-cli: остался от прежнего построения (не этого графа): «" + picture(4) + "»\n");
    std::filesystem::remove(picture(4));
    r = RunCli({"render", triangle, "--all", "--out", run});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
}

TEST(Cli, BadArgumentsGiveUsageAndExitTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"check"},
        {"check", "a.in", "b.in"},
        {"check", "--json", "a.in"},
        {"trace"},
        {"trace", "--json"},
        {"trace", "--xml", "a.in"},
        {"trace", "--json", "--json", "a.in"},
        {"--json", "trace", "a.in"},
    };
    for (const auto& args : cases) {
        CliRun r = RunCli(args);
        std::string shown;
        for (const std::string& a : args)
            shown += a + " ";
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_EQ(r.err.rfind("sarv-cli: ", 0), 0u) << shown << r.err;
        EXPECT_NE(r.err.find("Использование:\n  sarv-cli check ФАЙЛ"), std::string::npos) << shown;
        EXPECT_NE(r.err.find("sarv-cli trace [--json] ФАЙЛ"), std::string::npos) << shown;
    }

    CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Использование:"), std::string::npos);
    EXPECT_EQ(help.err, "");
    // The language option is told in either language.
    for (const char* lang : {"ru", "en"})
        EXPECT_NE(RunCli({"--lang", lang, "--help"}).out.find("--lang ru|en"), std::string::npos) << lang;
}

}  // namespace
