// sarv-cli grade: a table of answer files judged against graphs, the JSON
// it gives, answer files that are no pairs of digits, bad arguments.
#include "cli_expect.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 0-1 (4), 1-2 (2), 0-2 (3), 2-3 (1), 1-3 (5): from 0 the tree takes 0-2, 2-3, 2-1.
const char* const kFour = "0 1 4\n1 2 2\n0 2 3\n2 3 1\n1 3 5\n";
// Three edges of weight 2 leave vertex 0.
const char* const kFan = "0 1 2\n0 2 2\n1 3 1\n0 3 2\n";
// 0-1-4 and, apart, 2-3.
const char* const kTwoParts = "0 1 1\n1 4 2\n2 3 1\n";

const char* const kRight = " — самое лёгкое из рёбер, выходящих из дерева; вершина ";

struct GradeCase {
    const char* name;
    std::string graph;
    std::string answers;
    std::vector<std::string> options;
    int exitCode;
    std::string out;
};

void PrintTo(const GradeCase& c, std::ostream* os)
{
    *os << c.name;
}

class GradeTest : public testing::TestWithParam<GradeCase> {};

TEST_P(GradeTest, JudgesEachPairAndSumsUp)
{
    const GradeCase& c = GetParam();
    ScratchDir dir;
    std::vector<std::string> args = {"grade", dir.Write("g.in", c.graph), dir.Write("answers.txt", c.answers)};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun r = RunCli(args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, GradeTest,
    testing::Values(
        GradeCase{"AllRight", kFour, "0-2 2-3 2-1\n", {}, 0,
                  "Дерево растёт от вершины 0.\n"
                  "1. Верно: 0–2 (вес 3)" + std::string(kRight) + "2 присоединена.\n"
                  "2. Верно: 2–3 (вес 1)" + kRight + "3 присоединена.\n"
                  "3. Верно: 2–1 (вес 2)" + kRight + "1 присоединена.\n"
                  "Готово: каркас из 3 рёбер, вес 6. Ошибок: 0.\n"},
        // Each wrong kind, and a pair after the end; a wrong pair changes nothing.
        GradeCase{"EveryWrongKind", kFour, "0-1\n1-3\n2-3\n0-3\n0-2\n0-2\n2-3\n2-1\n1-2\n", {}, 1,
                  "Дерево растёт от вершины 0.\n"
                  "1. Не то: 0–1 выходит из дерева, но есть ребро легче (вес 3).\n"
                  "2. Не то: ребро 1–3 не касается дерева — дерево растёт только от своих вершин.\n"
                  "3. Не то: ребро 2–3 не касается дерева — дерево растёт только от своих вершин.\n"
                  "4. Не то: в файле нет ребра 0–3.\n"
                  "5. Верно: 0–2 (вес 3)" + std::string(kRight) + "2 присоединена.\n"
                  "6. Не то: вершины 0 и 2 уже в дереве — ребро замкнуло бы цикл.\n"
                  "7. Верно: 2–3 (вес 1)" + kRight + "3 присоединена.\n"
                  "8. Верно: 2–1 (вес 2)" + kRight + "1 присоединена.\n"
                  "9. Лишний ход: 1–2 — из дерева больше не выходит ни одного ребра, построение закончено.\n"
                  "Готово: каркас из 3 рёбер, вес 6. Ошибок: 6.\n"},
        GradeCase{"SameVertexTwiceIsNoEdge", kFour, "0-0 0-2 2-3 2-1", {}, 1,
                  "Дерево растёт от вершины 0.\n"
                  "1. Не то: в файле нет ребра 0–0.\n"
                  "2. Верно: 0–2 (вес 3)" + std::string(kRight) + "2 присоединена.\n"
                  "3. Верно: 2–3 (вес 1)" + kRight + "3 присоединена.\n"
                  "4. Верно: 2–1 (вес 2)" + kRight + "1 присоединена.\n"
                  "Готово: каркас из 3 рёбер, вес 6. Ошибок: 1.\n"},
        // A tie is right: the others are named, once two, then one.
        GradeCase{"Ties", kFan, "0-2 0-1 1-3", {}, 0,
                  "Дерево растёт от вершины 0.\n"
                  "1. Верно: 0–2 (вес 2); 0–1, 0–3 (вес 2) подошли бы тоже — каждое даёт минимальный каркас.\n"
                  "2. Верно: 0–1 (вес 2); 0–3 (вес 2) подошло бы тоже — оба дают минимальный каркас.\n"
                  "3. Верно: 1–3 (вес 1)" + std::string(kRight) + "3 присоединена.\n"
                  "Готово: каркас из 3 рёбер, вес 5. Ошибок: 0.\n"},
        GradeCase{"StartGiven", kFour, "3-2 2-1 2-0", {"--start", "3"}, 0,
                  "Дерево растёт от вершины 3.\n"
                  "1. Верно: 3–2 (вес 1)" + std::string(kRight) + "2 присоединена.\n"
                  "2. Верно: 2–1 (вес 2)" + kRight + "1 присоединена.\n"
                  "3. Верно: 2–0 (вес 3)" + kRight + "0 присоединена.\n"
                  "Готово: каркас из 3 рёбер, вес 6. Ошибок: 0.\n"},
        GradeCase{"WindowsStartIsNotThereWithAnother", kFour, "0-2", {"--start", "3"}, 1,
                  "Дерево растёт от вершины 3.\n"
                  "1. Не то: ребро 0–2 не касается дерева — дерево растёт только от своих вершин.\n"
                  "Не закончено: каркас из 0 рёбер, вес 0; ещё не присоединены вершины 0, 1, 2. Ошибок: 1.\n"},
        GradeCase{"Unfinished", kFour, "0-2 2-3", {}, 1,
                  "Дерево растёт от вершины 0.\n"
                  "1. Верно: 0–2 (вес 3)" + std::string(kRight) + "2 присоединена.\n"
                  "2. Верно: 2–3 (вес 1)" + kRight + "3 присоединена.\n"
                  "Не закончено: каркас из 2 рёбер, вес 4; ещё не присоединена вершина 1. Ошибок: 0.\n"},
        GradeCase{"NoPairs", kFour, "\n  \n", {}, 1,
                  "Дерево растёт от вершины 0.\n"
                  "Не закончено: каркас из 0 рёбер, вес 0; ещё не присоединены вершины 1, 2, 3. Ошибок: 0.\n"},
        // The part the start reaches is the whole task; the rest is said once.
        GradeCase{"DisconnectedComplete", kTwoParts, "0-1 1-4", {}, 0,
                  "Дерево растёт от вершины 0.\n"
                  "1. Верно: 0–1 (вес 1)" + std::string(kRight) + "1 присоединена.\n"
                  "2. Верно: 1–4 (вес 2)" + kRight + "4 присоединена.\n"
                  "Готово: каркас из 2 рёбер, вес 3. Ошибок: 0.\n"
                  "Граф несвязный: из вершины 0 не достижимы вершины 2, 3.\n"},
        GradeCase{"DisconnectedPairAfterTheEnd", kTwoParts, "0-1 1-4 2-3", {}, 1,
                  "Дерево растёт от вершины 0.\n"
                  "1. Верно: 0–1 (вес 1)" + std::string(kRight) + "1 присоединена.\n"
                  "2. Верно: 1–4 (вес 2)" + kRight + "4 присоединена.\n"
                  "3. Лишний ход: 2–3 — из дерева больше не выходит ни одного ребра, построение закончено.\n"
                  "Готово: каркас из 2 рёбер, вес 3. Ошибок: 1.\n"
                  "Граф несвязный: из вершины 0 не достижимы вершины 2, 3.\n"},
        GradeCase{"DisconnectedUnfinished", kTwoParts, "2-3", {}, 1,
                  "Дерево растёт от вершины 0.\n"
                  "1. Не то: ребро 2–3 не касается дерева — дерево растёт только от своих вершин.\n"
                  "Не закончено: каркас из 0 рёбер, вес 0; ещё не присоединены вершины 1, 4. Ошибок: 1.\n"
                  "Граф несвязный: из вершины 0 не достижимы вершины 2, 3.\n"},
        GradeCase{"DisconnectedFromTheOtherPart", kTwoParts, "3-2", {"--start", "3"}, 0,
                  "Дерево растёт от вершины 3.\n"
                  "1. Верно: 3–2 (вес 1)" + std::string(kRight) + "2 присоединена.\n"
                  "Готово: каркас из 1 ребра, вес 1. Ошибок: 0.\n"
                  "Граф несвязный: из вершины 3 не достижимы вершины 0, 1, 4.\n"},
        // The picture labels 0-1 with 5, the file's last weight; the construction takes 2.
        GradeCase{"RepeatedPair", "0 1 2\n0 2 3\n0 1 5\n", "0-2 0-1 0-2", {}, 1,
                  "Дерево растёт от вершины 0.\n"
                  "1. Не то: 0–2 выходит из дерева, но есть ребро легче (вес 2).\n"
                  "2. Верно: 0–1 (вес 2)" + std::string(kRight) +
                      "1 присоединена (в файле эта пара задана несколько раз с разными весами; считается наименьший, "
                      "2).\n"
                      "3. Верно: 0–2 (вес 3)" + kRight + "2 присоединена.\n"
                  "Готово: каркас из 2 рёбер, вес 5. Ошибок: 1.\n"}),
    [](const testing::TestParamInfo<GradeCase>& info) { return std::string(info.param.name); });

// However the pairs are written, they are the same pairs.
TEST(Grade, WaysOfWritingPairs)
{
    ScratchDir dir;
    const std::string graph = dir.Write("g.in", kFour);
    const std::string expected = RunCli({"grade", graph, dir.Write("plain.txt", "0-2 2-3 2-1")}).out;
    ASSERT_NE(expected.find("Ошибок: 0."), std::string::npos) << expected;
    for (const char* answers :
         {"02 23 21", "0 2\n2 3\n2 1\n", "0,2, 2,3, 2,1", "0–2 2—3 2−1", "\t0-2\r\n2-3\r\n\r\n2-1\r\n", "0-2\r2-3\r2-1",
          "022321", "-0-2-,2-3,-2-1-"}) {
        const CliRun r = RunCli({"grade", graph, dir.Write("a.txt", answers)});
        EXPECT_EQ(r.exitCode, 0) << answers;
        EXPECT_EQ(r.out, expected) << answers;
    }
}

TEST(Grade, Json)
{
    ScratchDir dir;
    const std::string four = dir.Write("four.in", kFour), fan = dir.Write("fan.in", kFan);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string json;
    };
    for (const Case& c : std::vector<Case>{
             {{four, dir.Write("a1.txt", "0-1 1-3 0-3 0-2 2-0 2-3 2-1 1-2")},
              1,
              R"({"start":0,"steps":[{"pair":[0,1],"verdict":"heavier","weight":4,"lighter":3},
                  {"pair":[1,3],"verdict":"outside","weight":5},{"pair":[0,3],"verdict":"not-an-edge"},
                  {"pair":[0,2],"verdict":"right","joins":2,"weight":3},{"pair":[2,0],"verdict":"cycle","weight":3},
                  {"pair":[2,3],"verdict":"right","joins":3,"weight":1},{"pair":[2,1],"verdict":"right","joins":1,"weight":2},
                  {"pair":[1,2],"verdict":"done","weight":2}],
                  "right":3,"wrong":5,"complete":true,"weight":6})"},
             {{fan, dir.Write("a2.txt", "2-0 3-1"), "--start", "0"},
              1,
              R"({"start":0,"steps":[{"pair":[2,0],"verdict":"tie","joins":2,"weight":2,"also":[[0,1],[0,3]]},
                  {"pair":[3,1],"verdict":"outside","weight":1}],
                  "right":1,"wrong":1,"complete":false,"weight":2})"},
             {{four, dir.Write("a3.txt", "3-2 2-1 0-2"), "--start", "3"},
              0,
              R"({"start":3,"steps":[{"pair":[3,2],"verdict":"right","joins":2,"weight":1},
                  {"pair":[2,1],"verdict":"right","joins":1,"weight":2},{"pair":[0,2],"verdict":"right","joins":0,"weight":3}],
                  "right":3,"wrong":0,"complete":true,"weight":6})"},
             {{four, dir.Write("a4.txt", "")}, 1, R"({"start":0,"steps":[],"right":0,"wrong":0,"complete":false,"weight":0})"},
         }) {
        std::vector<std::string> args = {"grade", "--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun r = RunCli(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.json;
        EXPECT_EQ(r.err, "");
        ASSERT_TRUE(nlohmann::json::accept(r.out)) << r.out;
        EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::parse(c.json));
        EXPECT_EQ(r.out.back(), '\n');
    }
}

// An answer file that is no pairs of digits is named with the line and
// column of the fault, and nothing is judged.
TEST(Grade, AnswersThatAreNoPairs)
{
    const std::string kPairs = " (пара вершин — две цифры от 0 до 9, например 0-2; пробелы, запятые и тире между ними "
                               "ничего не значат)";
    const std::string kOdd = ": в строке нечётное число цифр (пара — две цифры в одной строке, например 0-2)";
    const struct {
        std::string answers;
        std::string message;   // after "ANSWERS:"
    } cases[] = {
        {"0-2;2-3", "1:4: не цифра и не разделитель: «;»" + kPairs},
        {"0-2\n2-x", "2:3: не цифра и не разделитель: «x»" + kPairs},
        {"0 2 1\n2 3", "1:5: у вершины 1 нет пары" + kOdd},
        {"0 2\r\n2 3 1\r\n", "2:5: у вершины 1 нет пары" + kOdd},
        {"0 2\n\n  7", "3:3: у вершины 7 нет пары" + kOdd},
        {"0 2 -1", "1:6: у вершины 1 нет пары" + kOdd},
        {"\xEF\xBB\xBF" "0-2", "1:1: не цифра и не разделитель: метка порядка байтов U+FEFF" + kPairs},
        {"0–2 а-б", "1:7: не цифра и не разделитель: «а»" + kPairs},
        {"0\xC2\xA0" "2", "1:2: не цифра и не разделитель: невидимый символ U+00A0" + kPairs},
        {"0 \xE2\x80" "2", "1:3: не цифра и не разделитель: байт 0xE2" + kPairs},
        {"0 2 1\xE2\x80\x93", "1:5: у вершины 1 нет пары" + kOdd},
        {"0 2;", "1:4: не цифра и не разделитель: «;»" + kPairs},
    };
    ScratchDir dir;
    const std::string graph = dir.Write("g.in", kFour);
    for (const auto& c : cases) {
        const std::string answers = dir.Write("a.txt", c.answers);
        for (const char* json : {"", "--json"}) {
            std::vector<std::string> args = {"grade", graph, answers};
            if (*json)
                args.push_back(json);
            const CliRun r = RunCli(args);
            EXPECT_EQ(r.exitCode, 2) << c.answers;
            EXPECT_EQ(r.out, "") << c.answers;
            EXPECT_EQ(r.err, answers + ":" + c.message + "\n");
        }
    }
}

TEST(Grade, FilesThatCannotBeRead)
{
    ScratchDir dir;
    const std::string graph = dir.Write("g.in", kFour), answers = dir.Write("a.txt", "0-2");
    const std::string folder = dir.path().u8string();
    CliRun r = RunCli({"grade", graph, folder + "/none.txt"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, folder + "/none.txt: не удаётся открыть файл: такого файла нет\n");
    r = RunCli({"grade", graph, folder});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, folder + ": это каталог, а не файл\n");
    // A rejected graph is a rejected file, as for every command.
    const std::string bad = dir.Write("bad.in", "0 1 5\n1 2 x\n");
    r = RunCli({"grade", bad, answers});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, bad + ":2:5: не цифра на месте веса: «x»" + std::string(kWeight) + "\n");
}

TEST(Grade, StandardInputForEitherFile)
{
    ScratchDir dir;
    const std::string graph = dir.Write("g.in", kFour), answers = dir.Write("a.txt", "0-2 2-3 2-1");
    const std::string expected = RunCli({"grade", graph, answers}).out;
    const Input pairs{"0-2\n2-3\n2-1\n"}, edges{kFour}, bad{"0-2\n2-3 1\n"};
    CliRun r = RunCli({"grade", graph, "-"}, &pairs);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, expected);
    r = RunCli({"grade", "-", answers}, &edges);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, expected);
    r = RunCli({"grade", graph, "-"}, &bad);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "-:2:5: у вершины 1 нет пары: в строке нечётное число цифр (пара — две цифры в одной строке, "
                     "например 0-2)\n");
}

// An endless stream of pairs stops at the limit while it is read.
TEST(Grade, EndlessAnswersStopAtTheLimit)
{
    ScratchDir dir;
    Input endless{"", true};
    for (int i = 0; i < 1000; i++)
        endless.bytes += "0-2\n";
    const CliRun r = RunCli({"grade", dir.Write("g.in", kFour), "-"}, &endless);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "-:1000001:1: в ответах больше 1 000 000 пар\n");
}

TEST(Grade, BadArguments)
{
    ScratchDir dir;
    const std::string graph = dir.Write("g.in", kFour), answers = dir.Write("a.txt", "0-2");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"grade", graph}, "нужны два файла: граф и ответы"},
        {{"grade", graph, answers, answers}, "нужны два файла: граф и ответы"},
        {{"grade", "-", "-"}, "стандартным вводом («-») может быть только один из двух файлов"},
        {{"grade", graph, answers, "--start", "7"}, "вершины 7 нет в графе; его вершины: 0, 1, 2, 3"},
        {{"grade", graph, answers, "--start", "12"}, "начальная вершина должна быть цифрой от 0 до 9: «12»"},
        {{"grade", graph, answers, "--start", "-1"}, "начальная вершина должна быть цифрой от 0 до 9: «-1»"},
        {{"grade", graph, answers, "--start"}, "после «--start» нужно значение"},
        {{"grade", graph, answers, "--json", "--json"}, "ключ «--json» указан дважды"},
        {{"grade", graph, answers, "--svg"}, "неизвестный ключ «--svg»"},
    };
    for (const auto& c : cases) {
        const CliRun r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "sarv-cli: " + c.message);
        EXPECT_NE(r.err.find("sarv-cli grade ФАЙЛ ОТВЕТЫ [--start V] [--json]"), std::string::npos);
    }
}

}  // namespace
