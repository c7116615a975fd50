// The verdict on a picked pair: a table of (graph, tree, pair) -> verdict,
// and agreement with the edge the main window takes at every step.
#include "pieces_reader.h"

#include <SarvVerdict.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Loaded as the window loads it: records sorted, vertex list built.
CSarvTree Loaded(const std::string& fields, bool sorted = true)
{
    CSarvTree t;
    PiecesReader in(fields, 7);
    EXPECT_TRUE(t.LoadFrom(in)) << fields;
    t.BuildVertexList();
    if (sorted)
        t.SortEdges();
    return t;
}

TreeMembers Members(const std::string& vertices)
{
    TreeMembers in;
    for (char c : vertices)
        in[static_cast<std::size_t>(c - '0')] = true;
    return in;
}

struct VerdictCase {
    const char* name;
    std::string graph;
    std::string tree;   // the vertices in it
    int a, b;
    VerdictKind kind;
    int joins = -1;
    int weight = 0;
    int lighter = 0;
    Pairs also = {};
    bool firstInFile = false;
    bool repeated = false;
};

void PrintTo(const VerdictCase& c, std::ostream* os)
{
    *os << c.name;
}

class VerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictTest, JudgesThePick)
{
    const VerdictCase& c = GetParam();
    for (bool sorted : {true, false}) {
        SCOPED_TRACE(sorted ? "sorted" : "in file order");
        const CSarvTree t = Loaded(c.graph, sorted);
        const Verdict v = JudgePick(t, Members(c.tree), c.a, c.b);
        EXPECT_EQ(static_cast<int>(v.kind), static_cast<int>(c.kind));
        EXPECT_EQ(v.first, c.a);
        EXPECT_EQ(v.second, c.b);
        EXPECT_EQ(v.joins, c.joins);
        EXPECT_EQ(v.weight, c.weight);
        EXPECT_EQ(v.lighter, c.lighter);
        EXPECT_EQ(v.also, c.also);
        EXPECT_EQ(v.firstInFile, c.firstInFile);
        EXPECT_EQ(v.repeated, c.repeated);
    }
}

// 0-1 (4), 1-2 (2), 0-2 (3), 2-3 (1), 1-3 (5).
const char* const kFour = "0 1 4  1 2 2  0 2 3  2 3 1  1 3 5";
// Three edges of weight 2 leave vertex 0.
const char* const kFan = "0 1 2  0 2 2  1 3 1  0 3 2";
// Two parts: 0-1 and 2-3.
const char* const kTwoParts = "0 1 1  2 3 1";

INSTANTIATE_TEST_SUITE_P(
    Table, VerdictTest,
    testing::Values(
        VerdictCase{"LightestLeavingEdge", kFour, "0", 0, 2, VerdictKind::Right, 2, 3, 0, {}, true},
        VerdictCase{"EitherOrderOfThePair", kFour, "0", 2, 0, VerdictKind::Right, 2, 3, 0, {}, true},
        VerdictCase{"LaterStep", kFour, "02", 2, 3, VerdictKind::Right, 3, 1, 0, {}, true},
        VerdictCase{"HeavierNamesTheLighterWeight", kFour, "0", 0, 1, VerdictKind::Heavier, -1, 4, 3},
        VerdictCase{"HeavierLaterOn", kFour, "023", 3, 1, VerdictKind::Heavier, -1, 5, 2},
        VerdictCase{"BothEndsInTheTree", kFour, "02", 0, 2, VerdictKind::Cycle, -1, 3},
        VerdictCase{"CycleThoughLight", kFour, "0123", 2, 3, VerdictKind::Done, -1, 1},
        VerdictCase{"TouchesNoTreeVertex", kFour, "0", 2, 3, VerdictKind::Outside, -1, 1},
        VerdictCase{"NoSuchPair", kFour, "0", 0, 3, VerdictKind::NotAnEdge},
        VerdictCase{"NoSuchPairInsideTheTree", kFour, "03", 0, 3, VerdictKind::NotAnEdge},
        VerdictCase{"SameVertexTwice", kFour, "0", 0, 0, VerdictKind::NotAnEdge},
        VerdictCase{"VertexNotInTheGraph", kFour, "0", 0, 7, VerdictKind::NotAnEdge},
        VerdictCase{"NotADigit", kFour, "0", 0, 12, VerdictKind::NotAnEdge},
        VerdictCase{"NegativeVertex", kFour, "0", -1, 0, VerdictKind::NotAnEdge},
        VerdictCase{"CompleteTreeIsDoneWhateverThePair", kFour, "0123", 0, 7, VerdictKind::Done},
        VerdictCase{"TieWithTwoOthers", kFan, "0", 0, 2, VerdictKind::Tie, 2, 2, 0, {{0, 1}, {0, 3}}},
        VerdictCase{"TieTakenByTheWindow", kFan, "0", 1, 0, VerdictKind::Tie, 1, 2, 0, {{0, 2}, {0, 3}}, true},
        // Two ways to the same vertex: the other is named as the file gives it.
        VerdictCase{"TieToTheSameVertex", "2 0 3  0 1 1  1 2 3", "01", 1, 2, VerdictKind::Tie, 2, 3, 0, {{2, 0}}},
        // The file's last weight (5) labels 0-1 in the picture; 2 counts.
        VerdictCase{"RepeatedPairCountsItsLowerWeight", "0 1 2  0 2 3  0 1 5", "0", 0, 1, VerdictKind::Right, 1, 2,
                    0, {}, true, true},
        VerdictCase{"LighterThanARepeatedPairsLastWeight", "0 1 2  0 2 3  0 1 5", "0", 0, 2, VerdictKind::Heavier, -1,
                    3, 2},
        VerdictCase{"RepeatedWithTheSameWeightIsNoTie", "0 1 2  0 1 2  0 2 3", "0", 0, 1, VerdictKind::Right, 1, 2, 0,
                    {}, true},
        // 0-1 is as light as 0-2 only by its later record, which comes after 0-2's.
        VerdictCase{"RepeatedPairTiesByItsLowerRecord", "0 1 3  0 2 2  0 1 2", "0", 0, 1, VerdictKind::Tie, 1, 2, 0,
                    {{0, 2}}, false, true},
        VerdictCase{"DisconnectedPartReachedIsDone", kTwoParts, "01", 2, 3, VerdictKind::Done, -1, 1},
        VerdictCase{"DisconnectedOtherPartIsOutside", kTwoParts, "0", 2, 3, VerdictKind::Outside, -1, 1},
        VerdictCase{"DisconnectedStart", kTwoParts, "0", 0, 1, VerdictKind::Right, 1, 1, 0, {}, true},
        // No start yet: nothing leaves the tree, but it is not done either.
        VerdictCase{"EmptyTreeEdgeIsOutside", kFour, "", 0, 1, VerdictKind::Outside, -1, 4},
        VerdictCase{"EmptyTreeNoEdge", kFour, "", 0, 3, VerdictKind::NotAnEdge}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

// At every state the window steps through, the record it takes next is
// Right, or the Tie it takes first; every other edge leaving the tree is a
// Tie it does not take, or Heavier than that record.
void ExpectAgreementWithTheWindow(const std::string& fields)
{
    CSarvTree t = Loaded(fields);
    const CPairWeights pairs(t);
    ASSERT_TRUE(t.StepForward());
    for (;;) {
        const TreeMembers inTree = MembersOf(t);
        const int next = t.FindNextEdge();
        if (next < 0) {
            EXPECT_FALSE(LeavesTree(pairs, inTree));
            EXPECT_EQ(JudgePick(pairs, inTree, 0, 1).kind, VerdictKind::Done);
            return;
        }
        EXPECT_TRUE(LeavesTree(pairs, inTree));
        const Edge taken = t.m_vEdges[static_cast<std::size_t>(next)];
        const Verdict v = JudgePick(pairs, inTree, taken.nFirst, taken.nSecond);
        EXPECT_TRUE(v.kind == VerdictKind::Right || v.kind == VerdictKind::Tie) << fields;
        EXPECT_TRUE(v.firstInFile) << fields;
        EXPECT_EQ(v.weight, taken.nWeight);
        EXPECT_EQ(v.joins, t.m_nOrder[taken.nFirst] == 0 ? taken.nFirst : taken.nSecond);
        const std::size_t takenRank = pairs.At(taken.nFirst, taken.nSecond).rank;
        for (int u = 0; u < 10; u++)
            for (int w = 0; w < 10; w++) {
                if (!inTree[u] || inTree[w] || pairs.Weight(u, w) == 0 || pairs.At(u, w).rank == takenRank)
                    continue;
                const Verdict other = JudgePick(pairs, inTree, u, w);
                if (pairs.Weight(u, w) == taken.nWeight) {
                    EXPECT_EQ(other.kind, VerdictKind::Tie) << fields << " " << u << "-" << w;
                    EXPECT_FALSE(other.firstInFile);
                } else {
                    EXPECT_EQ(other.kind, VerdictKind::Heavier) << fields << " " << u << "-" << w;
                    EXPECT_EQ(other.lighter, taken.nWeight);
                }
            }
        if (!t.StepForward())
            break;
    }
    EXPECT_EQ(JudgePick(pairs, MembersOf(t), 0, 1).kind, VerdictKind::Done);
}

TEST(Verdict, AgreesWithTheWindowOnTheSamples)
{
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SARV_EXAMPLES_DIR)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        CSarvTree probe;
        PiecesReader reader(s.str(), 4096);
        if (entry.path().extension() != ".in" || !probe.LoadFrom(reader))
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        ExpectAgreementWithTheWindow(s.str());
        checked++;
    }
    EXPECT_GE(checked, 4);
}

// Small weights and repeated pairs, so that ties and repeats are common.
TEST(Verdict, AgreesWithTheWindowOnRandomGraphs)
{
    std::mt19937 random(20260);
    for (int n = 0; n < 300; n++) {
        const int vertices = 2 + static_cast<int>(random() % 9);
        const int records = 1 + static_cast<int>(random() % 20);
        std::string fields;
        for (int i = 0; i < records; i++) {
            const int a = static_cast<int>(random() % vertices);
            const int b = (a + 1 + static_cast<int>(random() % (vertices - 1))) % vertices;
            fields += std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(1 + random() % 3) + "\n";
        }
        ExpectAgreementWithTheWindow(fields);
    }
}

TEST(Verdict, MembersOfTheWindowsTreeAndWhatItReaches)
{
    CSarvTree t = Loaded(kFour);
    EXPECT_TRUE(MembersOf(t).none());
    t.StepForward();
    t.StepForward();
    EXPECT_EQ(MembersOf(t), Members("02"));
    EXPECT_EQ(Reachable(CPairWeights(t), Members("02")), Members("0123"));
    const CPairWeights parts(Loaded(kTwoParts));
    EXPECT_EQ(Reachable(parts, Members("1")), Members("01"));
    EXPECT_EQ(Reachable(parts, Members("13")), Members("0123"));
    EXPECT_TRUE(Reachable(parts, Members("")).none());
}

}  // namespace
