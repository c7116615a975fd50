// sarv-cli in English: the same verdicts and exit codes as in Russian, every
// text translated, and how the language is chosen.
#include "cli_expect.h"
#include "scratch.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The printf conversions of a format, in order ("%%" is none).
std::vector<std::string> Conversions(const std::string& format)
{
    static const std::regex conversion("%(%|[-+ #0]*[0-9]*(hh|h|ll|l|z)?[a-zA-Z])");
    std::vector<std::string> found;
    for (std::sregex_iterator i(format.begin(), format.end(), conversion), end; i != end; ++i)
        if ((*i)[1] != "%")
            found.push_back((*i)[0]);
    return found;
}

TEST(Texts, EveryTextHasAnEnglishOneTakingTheSameArguments)
{
    using sarvcli::Language;
    const std::regex cyrillic("\xD0|\xD1");
    std::size_t i = 0;
    for (; sarvcli::TextIn(Language::Russian, i); i++) {
        const std::string ru = sarvcli::TextIn(Language::Russian, i), en = sarvcli::TextIn(Language::English, i);
        EXPECT_FALSE(en.empty()) << ru;
        EXPECT_FALSE(std::regex_search(en, cyrillic)) << "untranslated: " << en;
        EXPECT_EQ(Conversions(ru), Conversions(en)) << ru << "\n" << en;
    }
    EXPECT_GT(i, 50u);
    EXPECT_EQ(Conversions("%s: %02X %zu %% %llu %c"),
              (std::vector<std::string>{"%s", "%02X", "%zu", "%llu", "%c"}));
}

struct EnglishCase {
    const char* name;
    std::vector<std::string> args;   // "{G}" stands for the graph file, "{D}" for the scratch folder
    std::string graph;
    int exitCode;
    std::string out, err;            // {G} and {D} as in args; "..." ends a prefix
    std::string answers = "";        // grade's answers, in {D}/a.txt
};

void PrintTo(const EnglishCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string Fill(std::string text, const std::string& graph, const std::string& dir)
{
    for (const auto& [name, with] : {std::pair<std::string, std::string>{"{G}", graph}, {"{D}", dir}})
        for (std::size_t at = 0; (at = text.find(name, at)) != std::string::npos; at += with.size())
            text.replace(at, name.size(), with);
    return text;
}

void ExpectText(const std::string& actual, const std::string& expected)
{
    const std::size_t dots = expected.find("...");
    if (dots == std::string::npos)
        EXPECT_EQ(actual, expected);
    else
        EXPECT_EQ(actual.substr(0, dots), expected.substr(0, dots)) << actual;
}

class EnglishTest : public testing::TestWithParam<EnglishCase> {};

TEST_P(EnglishTest, SaysItInEnglishAndExitsAsInRussian)
{
    const EnglishCase& c = GetParam();
    ScratchDir dir;
    const std::string graph = dir.Write("g.in", c.graph);
    if (!c.answers.empty())
        dir.Write("a.txt", c.answers);
    std::vector<std::string> args;
    for (const std::string& a : c.args)
        args.push_back(Fill(a, graph, dir.path().u8string()));
    const CliRun russian = RunCli(args);
    args.insert(args.begin(), "--lang=en");
    const CliRun english = RunCli(args);
    EXPECT_EQ(english.exitCode, c.exitCode);
    EXPECT_EQ(russian.exitCode, c.exitCode);
    ExpectText(english.out, Fill(c.out, graph, dir.path().u8string()));
    ExpectText(english.err, Fill(c.err, graph, dir.path().u8string()));
    EXPECT_NE(russian.out + russian.err, english.out + english.err);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnglishTest,
    testing::Values(
        EnglishCase{"SoundFile", {"check", "{G}"}, "0 1 5 0 1 3 1 2 4", 0,
                    "{G}: the file is sound: 3 vertices, 3 edges (distinct pairs of vertices: 2)\n", ""},
        EnglishCase{"OneOfEach", {"check", "{G}"}, "3 5 7", 0, "{G}: the file is sound: 2 vertices, 1 edge\n", ""},
        EnglishCase{"DiagnosisWithPosition", {"check", "{G}"}, "0 1 5\n1 2 x\n", 1,
                    "{G}:2:5: not a digit where the weight goes: \"x\" (a digit from 1 to 9 is needed)\n", ""},
        EnglishCase{"IncompleteTriple", {"check", "{G}"}, "0 1 5 7", 1,
                    "{G}:1:7: incomplete last triple: 1 field of 3 (each number is written as one digit)\n", ""},
        EnglishCase{"InvisibleCharacter", {"check", "{G}"}, "0 1\xE2\x80\x8B" "5", 1,
                    "{G}:1:4: not a digit where the weight goes: invisible character U+200B (a digit from 1 to 9 "
                    "is needed)\n",
                    ""},
        EnglishCase{"MissingFile", {"check", "{D}/none.in"}, "", 1, "{D}/none.in: cannot open the file: no such file\n",
                    ""},
        EnglishCase{"TraceText", {"trace", "{G}"}, "4 7 1\n2 3 5\n7 9 2\n0 1 3 0 1 5\n", 0,
                    "Graph: 7 vertices (0, 1, 2, 3, 4, 7, 9), 5 edges.\n"
                    "Edges by increasing weight: 4–7 (1), 7–9 (2), 0–1 (3), 2–3 (5), 0–1 (5).\n"
                    "Step 1: the construction starts at vertex 0.\n"
                    "Step 2: vertex 1 joins vertex 0 by an edge of weight 3. (The file gives this pair more than "
                    "once; the picture labels the edge with the last weight, 5.)\n"
                    "The graph is disconnected: from vertex 0, vertices 2, 3, 4, 7, 9 cannot be reached.\n"
                    "Part of the tree is built: 2 vertices, 1 edge, total weight 3.\n",
                    ""},
        EnglishCase{"TraceOfARejectedFile", {"trace", "{G}"}, "2 2 1", 1, "",
                    "{G}:1:3: vertex 2 is joined to itself\n"},
        EnglishCase{"GradeEveryKind", {"grade", "{G}", "{D}/a.txt"}, "0 1 2\n0 2 2\n1 3 1\n0 3 2\n2 4 5\n2 4 3\n", 1,
                    "The tree grows from vertex 0.\n"
                    "1. Right: 0–2 (weight 2); 0–1, 0–3 (weight 2) would do too — each gives a minimum spanning tree.\n"
                    "2. Right: 0–1 (weight 2); 0–3 (weight 2) would do too — both give a minimum spanning tree.\n"
                    "3. Not that one: 2–4 leaves the tree, but a lighter edge exists (weight 1) (the file gives this "
                    "pair more than once with different weights; the lowest, 3, counts).\n"
                    "4. Not that one: vertices 0 and 2 are in the tree already — the edge would close a cycle.\n"
                    "5. Not that one: the file has no edge 1–4.\n"
                    "6. Right: 1–3 (weight 1) is the lightest edge leaving the tree; vertex 3 joins.\n"
                    "7. Right: 4–2 (weight 3) is the lightest edge leaving the tree; vertex 4 joins (the file gives "
                    "this pair more than once with different weights; the lowest, 3, counts).\n"
                    "8. One move too many: 3–4 — no edge leaves the tree any more; the construction is over.\n"
                    "Done: a spanning tree of 4 edges, weight 8. Mistakes: 4.\n",
                    "", "0-2 0-1 2-4 0-2 1-4 1-3 4-2 3-4"},
        EnglishCase{"GradeOutsideAndUnfinished", {"grade", "{G}", "{D}/a.txt", "--start", "3"}, "0 1 1\n2 3 1\n3 4 2\n",
                    1,
                    "The tree grows from vertex 3.\n"
                    "1. Not that one: edge 0–1 does not touch the tree — the tree grows only from its own vertices.\n"
                    "2. Right: 2–3 (weight 1) is the lightest edge leaving the tree; vertex 2 joins.\n"
                    "3. Not that one: the file has no edge 1–4.\n"
                    "4. Not that one: vertices 3 and 2 are in the tree already — the edge would close a cycle.\n"
                    "Not finished: a tree of 1 edge, weight 1; vertex 4 has yet to join. Mistakes: 3.\n"
                    "The graph is disconnected: from vertex 3, vertices 0, 1 cannot be reached.\n",
                    "", "01 23 14 32"},
        EnglishCase{"GradeAnswersThatAreNoPairs", {"grade", "{G}", "{D}/a.txt"}, "0 1 1", 2, "",
                    "{D}/a.txt:2:3: neither a digit nor a separator: \"x\" (a pair of vertices is two digits from 0 "
                    "to 9, such as 0-2; blanks, commas and dashes between them mean nothing)\n",
                    "0-1\n0 x"},
        EnglishCase{"GradeLoneDigit", {"grade", "{G}", "{D}/a.txt"}, "0 1 1", 2, "",
                    "{D}/a.txt:1:5: vertex 1 has no partner: its line holds an odd number of digits (a pair is two "
                    "digits on one line, such as 0-2)\n",
                    "0-1 1"},
        EnglishCase{"GradeStartNotInTheGraph", {"grade", "{G}", "{G}", "--start", "5"}, "0 1 1", 2, "",
                    "sarv-cli: vertex 5 is not in the graph; its vertices: 0, 1\nUsage:\n..."},
        EnglishCase{"WriteFailure", {"render", "{G}", "--out", "{D}/none/a.png"}, "0 1 5", 3, "",
                    "sarv-cli: could not write \"{D}/none/a.png\": the folder \"{D}/none\" does not exist\n"},
        EnglishCase{"Help", {"--help"}, "", 0, "Usage:\n  sarv-cli check FILE\n      check a graph file...", ""},
        EnglishCase{"UnknownOption", {"trace", "--xml", "{G}"}, "0 1 5", 2, "",
                    "sarv-cli: unknown option \"--xml\"\nUsage:\n..."},
        EnglishCase{"UnknownCommand", {"frobnicate"}, "", 2, "", "sarv-cli: unknown command \"frobnicate\"\nUsage:\n..."},
        EnglishCase{"ImpossibleGraph", {"gen", "--vertices", "4", "--edges", "1", "--connected", "--seed", "1"}, "",
                    2, "", "sarv-cli: a connected graph on 4 vertices needs at least 3 edges\n"},
        EnglishCase{"CountPastEveryLimit", {"gen", "--vertices", "2147483648", "--edges", "3"}, "", 2, "",
                    "sarv-cli: the number of vertices must be from 2 to 10, not 2147483648\n"}),
    [](const testing::TestParamInfo<EnglishCase>& info) { return std::string(info.param.name); });

TEST(Language, JsonKeysStayAndTheReasonFollowsTheLanguage)
{
    ScratchDir dir;
    const std::string path = dir.Write("g.in", "0 1 5\n1 2 0\n");
    const CliRun russian = RunCli({"trace", "--json", path});
    const CliRun english = RunCli({"trace", "--json", path, "--lang", "en"});
    EXPECT_EQ(english.exitCode, 1);
    EXPECT_EQ(russian.exitCode, 1);
    nlohmann::json ru = nlohmann::json::parse(russian.out), en = nlohmann::json::parse(english.out);
    EXPECT_EQ(en["error"]["reason"], "weight 0 (a digit from 1 to 9 is needed)");
    ru["error"].erase("reason");
    en["error"].erase("reason");
    EXPECT_EQ(ru, en);
}

TEST(Language, OptionBeforeOrAfterTheCommandInEitherForm)
{
    ScratchDir dir;
    const std::string path = dir.Write("g.in", "0 1 5");
    const std::string english = path + ": the file is sound: 2 vertices, 1 edge\n";
    const std::string russian = path + ": файл верный: 2 вершины, 1 ребро\n";
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--lang", "en", "check", path}, {"check", path, "--lang=en"}, {"check", "--lang", "EN", path}})
        EXPECT_EQ(RunCli(args).out, english);
    EXPECT_EQ(RunCli({"--lang", "ru", "check", path}).out, russian);
    EXPECT_EQ(RunCli({"check", path}).out, russian);   // LC_ALL=C
    // After "--" it is a file's name.
    EXPECT_EQ(RunCli({"check", "--", "--lang"}).out, "--lang: не удаётся открыть файл: такого файла нет\n");
}

// Refused in the user's language (the runner's settings; Russian in the C
// locale), before any command runs.
TEST(Language, BadOptionIsAUsageError)
{
    struct Case {
        std::vector<std::string> args;
        std::string russian, english;
    };
    for (const Case& c : std::vector<Case>{
             {{"--lang", "de", "check", "g.in"}, "язык должен быть en или ru: «de»", "the language must be en or ru: \"de\""},
             {{"--lang=", "check", "g.in"}, "язык должен быть en или ru: «»", "the language must be en or ru: \"\""},
             {{"check", "g.in", "--lang"}, "после «--lang» нужно значение", "\"--lang\" needs a value"},
             {{"--lang", "en", "check", "g.in", "--lang", "ru"}, "ключ «--lang» указан дважды",
              "option \"--lang\" given twice"},
         }) {
        const CliRun r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 2);
        const std::string first = r.err.substr(0, r.err.find('\n'));
        if (kRunnerSetsEnvironment)
            EXPECT_EQ(first, "sarv-cli: " + c.russian);
        else
            EXPECT_TRUE(first == "sarv-cli: " + c.russian || first == "sarv-cli: " + c.english) << first;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
