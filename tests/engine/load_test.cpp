// Loading a graph file, listing its vertices, ordering its edges, Reset.
#include "edges.h"
#include "invariants.h"
#include "scratch.h"

#include <SarvTree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct LoadCase {
    const char* name;
    std::string bytes;
    bool loads;
    std::vector<Edge> stored;     // read before the verdict, in file order
    std::vector<int> vertices;    // after BuildVertexList, when it loads
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.bytes);
}

class LoadTest : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, VerdictRecordsWeightsAndVertices)
{
    const LoadCase& c = GetParam();
    ScratchDir dir;
    CSarvTree t;
    t.Reset();
    EXPECT_EQ(t.Load(CString(dir.Write("g.in", c.bytes))), c.loads);
    // A refused file's records are given back at once, memory and all.
    if (c.loads)
        EXPECT_EQ(t.m_vEdges, c.stored);
    else
        EXPECT_EQ(t.m_vEdges.capacity(), 0u);

    // Both cells of a pair hold the weight given last, of a refused file
    // too; every other cell is 0.
    int expected[10][10] = {};
    for (const Edge& e : c.stored)
        expected[e.nFirst][e.nSecond] = expected[e.nSecond][e.nFirst] = e.nWeight;
    for (int i = 0; i < 10; i++)
        for (int j = 0; j < 10; j++)
            EXPECT_EQ(t.m_nWeight[i][j], expected[i][j]) << "cell " << i << ", " << j;

    if (c.loads) {
        t.BuildVertexList();
        EXPECT_EQ(t.m_vVertices, c.vertices);
        t.SortEdges();
        EXPECT_EQ(CheckInvariants(t), "");
    } else {
        EXPECT_TRUE(t.m_vVertices.empty());
        EXPECT_EQ(t.m_nStep, 0);
    }
}

const std::vector<Edge> k501 = {{5, 0, 1}};

INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    testing::Values(
        LoadCase{"NoSeparators", "015", true, k501, {0, 1}},
        LoadCase{"Blanks", "0 1 5", true, k501, {0, 1}},
        LoadCase{"OneFieldPerLine", "0\n1\n5\n", true, k501, {0, 1}},
        LoadCase{"EveryKindOfWhitespace", " \t\v\f\r\n0\t1\v\f5\r\n \t", true, k501, {0, 1}},
        LoadCase{"CrLf", "0 1 5\r\n1 2 3\r\n", true, {{5, 0, 1}, {3, 1, 2}}, {0, 1, 2}},
        LoadCase{"NoFinalLineBreak", "0 1 5\n1 2 3", true, {{5, 0, 1}, {3, 1, 2}}, {0, 1, 2}},
        LoadCase{"HighestDigits", "9 8 9", true, {{9, 9, 8}}, {8, 9}},
        LoadCase{"StartVertexIsLowestListed", "3 7 2 7 5 6", true, {{2, 3, 7}, {6, 7, 5}}, {3, 5, 7}},
        LoadCase{"AllTenVertices", "0 1 1 2 3 1 4 5 1 6 7 1 8 9 1", true,
                 {{1, 0, 1}, {1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {1, 8, 9}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        LoadCase{"RepeatedPairKeepsLastWeight", "0 1 5 1 0 3", true, {{5, 0, 1}, {3, 1, 0}}, {0, 1}},
        LoadCase{"TwoDigitWeightShiftsTheRest", "1 2 12 3 4", true, {{1, 1, 2}, {4, 2, 3}}, {1, 2, 3}},
        LoadCase{"Empty", "", false, {}, {}},
        LoadCase{"OnlyWhitespace", " \n\t\r\n\v\f ", false, {}, {}},
        LoadCase{"OneFieldLeftOver", "0 1 5 7", false, k501, {}},
        LoadCase{"TwoFieldsLeftOver", "0 1 5 7 8", false, k501, {}},
        LoadCase{"TwoFieldsOnly", "0 1", false, {}, {}},
        LoadCase{"TwoDigitWeight", "0 1 12", false, {{1, 0, 1}}, {}},
        LoadCase{"VertexJoinedToItself", "0 0 5", false, {}, {}},
        LoadCase{"WeightZero", "0 1 0", false, {}, {}},
        LoadCase{"LetterWeight", "0 1 x", false, {}, {}},
        LoadCase{"Commas", "0,1,5", false, {}, {}},
        LoadCase{"CharacterBelowZero", "/ 1 5", false, {}, {}},
        LoadCase{"CharacterAboveNine", "0 : 5", false, {}, {}},
        LoadCase{"WeightAboveNine", "0 1 :", false, {}, {}},
        LoadCase{"NulByte", std::string("0 \0 5", 5), false, {}, {}},
        LoadCase{"ByteFF", "\xFF 1 5", false, {}, {}},
        LoadCase{"ByteOrderMark", "\xEF\xBB\xBF" "0 1 5", false, {}, {}},
        LoadCase{"Utf8CyrillicWeight", "0 1 \xD0\xB0", false, {}, {}},
        LoadCase{"Cp1251LetterAfterGoodTriple", "0 1 5 \xC0 2 3", false, k501, {}},
        LoadCase{"BadTripleAfterGoodOnes", "0 1 5 1 2 3 2 2 4", false, {{5, 0, 1}, {3, 1, 2}}, {}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(LoadPath, UnopenableOrDirectoryStoresNothing)
{
    ScratchDir dir;
    for (const std::string& path : {(dir.path() / "missing.in").string(), dir.path().string(), std::string()}) {
        CSarvTree t;
        t.Reset();
        EXPECT_FALSE(t.Load(CString(path))) << path;
        EXPECT_TRUE(t.m_vEdges.empty()) << path;
        for (int i = 0; i < 10; i++)
            for (int j = 0; j < 10; j++)
                EXPECT_EQ(t.m_nWeight[i][j], 0);
    }
}

std::vector<Edge> Sorted(const char* fields)
{
    ScratchDir dir;
    CSarvTree t;
    t.Reset();
    EXPECT_TRUE(t.Load(CString(dir.Write("g.in", fields))));
    t.SortEdges();
    return t.m_vEdges;
}

TEST(SortEdges, AscendingWeightFileOrderAmongEqual)
{
    EXPECT_EQ(Sorted("2 3 4 0 1 4 0 2 1"), (std::vector<Edge>{{1, 0, 2}, {4, 2, 3}, {4, 0, 1}}));
    EXPECT_EQ(Sorted("0 1 5 1 0 3"), (std::vector<Edge>{{3, 1, 0}, {5, 0, 1}}));
    EXPECT_EQ(Sorted("0 1 9 1 2 8 2 3 7 3 4 1"), (std::vector<Edge>{{1, 3, 4}, {7, 2, 3}, {8, 1, 2}, {9, 0, 1}}));
    EXPECT_EQ(Sorted("5 6 3 0 9 3 4 1 3"), (std::vector<Edge>{{3, 5, 6}, {3, 0, 9}, {3, 4, 1}}));
    EXPECT_EQ(Sorted("7 2 6"), (std::vector<Edge>{{6, 7, 2}}));
}

TEST(SortEdges, LargeRandomListMatchesStableReference)
{
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> weight(1, 9), vertex(0, 9);
    CSarvTree t;
    for (int i = 0; i < 200000; i++) {
        int a = vertex(rng), b = vertex(rng);
        if (a == b)
            b = (a + 1) % 10;
        t.m_vEdges.push_back(Edge{weight(rng), a, b});
    }
    // Reference: one pass per weight, each keeping the order it finds.
    std::vector<Edge> expected;
    for (int w = 1; w <= 9; w++)
        for (const Edge& e : t.m_vEdges)
            if (e.nWeight == w)
                expected.push_back(e);
    t.SortEdges();
    EXPECT_TRUE(t.m_vEdges == expected);
}

TEST(Reset, EmptiesTheGraphAndKeepsBothStrings)
{
    ScratchDir dir;
    CSarvTree t;
    t.m_strPath = CString(dir.Write("g.in", "0 1 5 1 2 3"));
    t.m_strName = "g.in";
    t.Reset();
    ASSERT_TRUE(t.Load(t.m_strPath));
    t.BuildVertexList();
    t.SortEdges();
    t.StepForward();
    t.StepForward();
    for (int v = 0; v < 10; v++)
        t.m_ptVertex[v] = CPoint(v + 1, -v - 1);
    const std::string path = t.m_strPath.str();

    t.Reset();
    EXPECT_EQ(t.m_strPath, CString(path));
    EXPECT_EQ(t.m_strName, "g.in");
    for (int i = 0; i < 10; i++) {
        for (int j = 0; j < 10; j++) {
            EXPECT_EQ(t.m_nWeight[i][j], 0);
            EXPECT_EQ(t.m_nTree[i][j], 0);
        }
        EXPECT_EQ(t.m_nOrder[i], 0);
        EXPECT_EQ(t.m_ptVertex[i], CPoint(0, 0));
    }
    EXPECT_TRUE(t.m_vVertices.empty());
    EXPECT_TRUE(t.m_vEdges.empty());
    EXPECT_EQ(t.m_nStep, 0);
}

// A file of many records, refused at its end, gives their memory back as
// it is refused; one that loads keeps them until the next Reset, which gives
// their memory back, not only their count.
TEST(Reset, GivesTheEdgeListsMemoryBack)
{
    ScratchDir dir;
    std::string fields;
    for (int i = 0; i < 100000; i++)
        fields += "0 1 5\n";
    CSarvTree t;
    t.Reset();
    EXPECT_FALSE(t.Load(CString(dir.Write("refused.in", fields + "0 1 x"))));
    EXPECT_EQ(t.m_vEdges.capacity(), 0u);
    EXPECT_EQ(t.m_nWeight[0][1], 5);
    EXPECT_TRUE(t.m_vVertices.empty());

    t.Reset();
    ASSERT_TRUE(t.Load(CString(dir.Write("loaded.in", fields))));
    ASSERT_EQ(t.m_vEdges.size(), 100000u);
    t.Reset();
    EXPECT_EQ(t.m_vEdges.capacity(), 0u);
}

}  // namespace
