// sarv-cli end to end: exit codes, check's messages and positions, trace's
// text and JSON, bad arguments.
#include "run_process.h"
#include "scratch.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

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

const char* const kVertex = " (нужна цифра от 0 до 9)";
const char* const kWeight = " (нужна цифра от 1 до 9)";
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

#ifdef _WIN32
// A file held open by another program (this one), sharing only what share allows.
class HeldFile {
public:
    HeldFile(const std::string& path, DWORD share)
        : m_handle(CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_READ, share, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool Held() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle;
};
#endif

// Why a file cannot be opened, in Russian on every system, and no position.
TEST(Check, CannotOpenNamesTheCauseAndNoPosition)
{
    ScratchDir dir;
    const std::string locked = dir.Write("locked.in", "0 1 5");
    struct Case {
        std::string path, cause;
        RunOptions options;
    };
    RunOptions nobody;
    nobody.asNobody = true;
    const Case cases[] = {
        {(dir.path() / "missing.in").string(), "такого файла нет", {}},
        {(dir.path() / "none" / "g.in").string(), "такого файла нет", {}},
#ifndef _WIN32
        {locked, "нет прав на чтение файла", nobody},
#else
        {locked, "файл занят другой программой", {}},
#endif
    };
#ifndef _WIN32
    std::filesystem::permissions(locked, std::filesystem::perms::none);
#else
    const HeldFile held(locked, 0);
    ASSERT_TRUE(held.Held());
#endif
    for (const Case& c : cases) {
        CliRun r = RunCli({"check", c.path}, c.options);
        EXPECT_EQ(r.exitCode, 1) << c.path;
        EXPECT_EQ(r.out, c.path + ": не удаётся открыть файл: " + c.cause + "\n");
    }
}

// Each is refused at once, without reading: a FIFO with no writer would
// otherwise wait for one for good, /dev/zero or CON never ends.
TEST(Cli, WhatIsNotARegularFileIsRefusedSayingWhatItIs)
{
    ScratchDir dir;
#ifndef _WIN32
    const std::string fifo = (dir.path() / "fifo.in").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
#endif
    const struct {
        std::string path, reason;
    } cases[] = {
#ifndef _WIN32
        {fifo, "это канал (FIFO), а не обычный файл; поток можно подать на стандартный ввод и указать вместо "
               "файла «-»"},
        {"/dev/zero", "это устройство, а не обычный файл"},
#else
        // Reserved names are devices in any folder and with any extension.
        {"NUL", "это устройство, а не обычный файл"},
        {"CON", "это устройство, а не обычный файл"},   // would wait for the keyboard
        {"COM1", "это устройство, а не обычный файл"},
        {"nul.in", "это устройство, а не обычный файл"},
        {(dir.path() / "Aux.in").string(), "это устройство, а не обычный файл"},
#endif
        {dir.path().string(), "это каталог, а не файл"},
    };
    for (const auto& c : cases) {
        CliRun r = RunCli({"check", c.path});
        EXPECT_EQ(r.exitCode, 1) << c.path;
        EXPECT_EQ(r.out, c.path + ": " + c.reason + "\n");
        r = RunCli({"trace", c.path});
        EXPECT_EQ(r.exitCode, 1) << c.path;
        EXPECT_EQ(r.err, c.path + ": " + c.reason + "\n");
        r = RunCli({"trace", "--json", c.path});
        EXPECT_EQ(r.exitCode, 1) << c.path;
        EXPECT_EQ(nlohmann::json::parse(r.out, nullptr, false)["error"]["reason"], c.reason) << r.out;
    }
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

nlohmann::json TraceJson(const std::string& path, int expectedExit)
{
    CliRun r = RunCli({"trace", "--json", path});
    EXPECT_EQ(r.exitCode, expectedExit);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(nlohmann::json::accept(r.out)) << r.out;
    return nlohmann::json::parse(r.out, nullptr, false);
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
    const std::string readOnlyFirst = dir.Write("all-00.svg", earlier);
    const std::string kReadOnly = "файл защищён от записи (только для чтения)";
    const std::string kDevice = "это устройство, а не обычный файл";
    const struct {
        std::vector<std::string> args;
        std::string out, cause;
    } cases[] = {
        {{"render", g, "--out", readOnly}, readOnly, kReadOnly},
        {{"render", g, "--all", "--out", (dir.path() / "all.svg").string()}, readOnlyFirst, kReadOnly},
        {{"gen", "--vertices", "3", "--edges", "2", "--seed", "1", "--out", readOnlyIn}, readOnlyIn, kReadOnly},
#ifdef _WIN32
        {{"render", g, "--out", "COM1.png"}, "COM1.png", kDevice},
        {{"gen", "--vertices", "3", "--edges", "2", "--seed", "1", "--out", "NUL"}, "NUL", kDevice},
        {{"render", g, "--out", (dir.path() / "held.png").string()}, (dir.path() / "held.png").string(),
         "файл занят другой программой"},
#else
        {{"gen", "--vertices", "3", "--edges", "2", "--seed", "1", "--out", "/dev/null"}, "/dev/null", kDevice},
#endif
    };
    const auto readOnlyPerms = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                               std::filesystem::perms::others_read;
    for (const std::string& path : {readOnly, readOnlyIn, readOnlyFirst})
        std::filesystem::permissions(path, readOnlyPerms);
#ifdef _WIN32
    const HeldFile held(dir.Write("held.png", earlier), FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(held.Held());
#endif
    for (const auto& c : cases) {
        CliRun r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 3) << c.out << r.err;
        EXPECT_EQ(r.err, "sarv-cli: не удалось записать «" + c.out + "»: " + c.cause + "\n");
        if (std::filesystem::is_regular_file(c.out)) {
            EXPECT_EQ(ReadAll(c.out), earlier) << c.out;
        }
    }
    // Nothing else was written, no temporary file is left.
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        entries++;
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    }
#ifdef _WIN32
    EXPECT_EQ(entries, 5u);
#else
    EXPECT_EQ(entries, 4u);
#endif
    // Writable again, so that the folder can be removed.
    for (const std::string& path : {readOnly, readOnlyIn, readOnlyFirst})
        std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

// Only the formats this build writes are offered: GIF and PDF need writers
// the Windows build lacks, and there it says so when asked for them.
TEST(Cli, HelpOffersTheFormatsThisBuildWrites)
{
    const std::string help = RunCli({"--help"}).out;
    ScratchDir dir;
    const std::string g = dir.Write("g.in", "0 1 5");
#ifdef _WIN32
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
#else
    EXPECT_NE(help.find("--all --out ИМЯ.png|.svg|.gif|.pdf"), std::string::npos) << help;
    CliRun r = RunCli({"render", g, "--all", "--out", (dir.path() / "k.gif").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
#endif
}

TEST(Cli, PathsAndBytesThatAreNotUtf8)
{
#ifdef _WIN32
    GTEST_SKIP() << "file names are UTF-16 on Windows: there is no name that is not UTF-8 to give";
#endif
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
}

}  // namespace
