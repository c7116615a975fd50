// Growing the tree forward and taking it back, on small graphs.
#include "edges.h"
#include "invariants.h"
#include "scratch.h"

#include <SarvStepText.h>
#include <SarvSteps.h>
#include <SarvTree.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

void PrintTo(const StepperState& s, std::ostream* os)
{
    *os << "step " << s.step << ", order";
    for (int o : s.order)
        *os << " " << o;
}

namespace {

// The vertex that joins at a step and the record it joins by (none for the start vertex).
struct Join {
    int vertex;
    Edge edge;
};
const Edge kNone{0, 0, 0};

struct StepCase {
    const char* name;
    std::string fields;
    std::vector<Join> joins;
    bool complete;  // false: the graph is not connected and stepping stops early
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.fields;
}

class StepperTest : public testing::TestWithParam<StepCase> {
protected:
    void SetUp() override
    {
        t.Reset();
        ASSERT_TRUE(t.Load(CString(dir.Write("g.in", GetParam().fields))));
        t.BuildVertexList();
        t.SortEdges();
    }

    ScratchDir dir;
    CSarvTree t;
};

TEST_P(StepperTest, ForwardToTheEndBackToTheStartAndForwardAgain)
{
    const StepCase& c = GetParam();
    const std::size_t n = c.joins.size();
    std::vector<StepperState> after{StepperState(t)};

    for (std::size_t i = 0; i < n; i++) {
        const Join& j = c.joins[i];
        if (i > 0) {
            const int next = t.FindNextEdge();
            ASSERT_GE(next, 0) << "step " << i + 1;
            EXPECT_EQ(t.m_vEdges[static_cast<std::size_t>(next)], j.edge) << "step " << i + 1;
        }
        const bool expected = !(c.complete && i + 1 == n);
        EXPECT_EQ(t.StepForward(), expected) << "step " << i + 1;
        EXPECT_EQ(t.m_nStep, static_cast<int>(i + 1));
        EXPECT_EQ(t.m_nOrder[j.vertex], static_cast<int>(i + 1)) << "step " << i + 1;
        if (i > 0) {
            EXPECT_EQ(t.m_nTree[j.edge.nFirst][j.edge.nSecond], 1) << "step " << i + 1;
        }
        EXPECT_EQ(CheckInvariants(t), "") << "step " << i + 1;
        after.push_back(StepperState(t));
    }

    // No edge leaves the tree any more: a further step changes nothing.
    EXPECT_EQ(t.FindNextEdge(), -1);
    EXPECT_FALSE(t.StepForward());
    EXPECT_EQ(StepperState(t), after[n]);

    // Back one vertex at a time: each step back undoes exactly one step.
    for (std::size_t s = n; s >= 1; s--) {
        EXPECT_EQ(t.StepBack(), s >= 2) << "back from " << s;
        EXPECT_EQ(StepperState(t), after[s - 1]) << "back from " << s;
        if (s >= 2) {
            EXPECT_EQ(CheckInvariants(t), "") << "back from " << s;
        }
    }
    EXPECT_FALSE(t.StepBack());
    EXPECT_EQ(StepperState(t), after[0]);

    // From every point, k steps back and k forward restore the same state.
    for (std::size_t s = 1; s <= n; s++) {
        for (std::size_t k = 0; k < n; k++)
            t.StepForward();
        ASSERT_EQ(StepperState(t), after[n]);
        for (std::size_t k = 0; k < s; k++)
            t.StepBack();
        ASSERT_EQ(StepperState(t), after[n - s]);
        for (std::size_t k = 0; k < s; k++)
            t.StepForward();
        EXPECT_EQ(StepperState(t), after[n]) << s << " back and forward";
    }
}

// The construction told step by step: Start, then each join with its record,
// the tree's end it comes from and the running weight, while the tree shows it.
TEST_P(StepperTest, StepToEndTellsEveryJoin)
{
    const StepCase& c = GetParam();
    std::size_t calls = 0;
    const std::vector<TreeStep> states = StepToEnd(t, [&](const TreeStep& s) {
        calls++;
        EXPECT_EQ(t.m_nStep, s.step);
    });
    ASSERT_EQ(states.size(), c.joins.size() + 1);
    EXPECT_EQ(calls, states.size());
    EXPECT_EQ(t.m_nStep, static_cast<int>(c.joins.size()));
    EXPECT_EQ(states[0].step, 0);
    EXPECT_EQ(states[0].vertex, -1);
    EXPECT_FALSE(states[0].joined);
    EXPECT_EQ(states[0].treeWeight, 0);

    int weight = 0;
    for (std::size_t i = 0; i < c.joins.size(); i++) {
        const TreeStep& s = states[i + 1];
        const Join& j = c.joins[i];
        EXPECT_EQ(s.step, static_cast<int>(i + 1));
        EXPECT_EQ(s.vertex, j.vertex) << "step " << i + 1;
        EXPECT_EQ(s.joined, i > 0) << "step " << i + 1;
        if (i > 0) {
            EXPECT_EQ(s.edge, j.edge) << "step " << i + 1;
            EXPECT_EQ(s.from, j.edge.nFirst == j.vertex ? j.edge.nSecond : j.edge.nFirst) << "step " << i + 1;
            weight += j.edge.nWeight;
        }
        EXPECT_EQ(s.treeWeight, weight) << "step " << i + 1;
    }
}

// The state worked out from the tree alone is the one StepToEnd tells, at
// every state on the way to the end and back to Start.
TEST_P(StepperTest, CurrentStepIsTheStateStepToEndTells)
{
    auto same = [](const TreeStep& a, const TreeStep& b) {
        return a.step == b.step && a.vertex == b.vertex && a.joined == b.joined && a.edge == b.edge &&
               a.from == b.from && a.treeWeight == b.treeWeight;
    };
    const std::vector<TreeStep> states =
        StepToEnd(t, [&](const TreeStep& s) { EXPECT_TRUE(same(CurrentStep(t), s)) << "forward, step " << s.step; });
    EXPECT_EQ(CountSteps(t), static_cast<int>(states.size()) - 1);
    for (std::size_t s = states.size(); s-- > 0;) {
        EXPECT_TRUE(same(CurrentStep(t), states[s])) << "back, step " << s;
        t.StepBack();
    }
}

std::string K10()
{
    std::ifstream in(SARV_EXAMPLES_DIR "/k10.in");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, StepperTest,
    testing::Values(
        StepCase{"Triangle", "0 1 5 1 2 3 0 2 4", {{0, kNone}, {2, {4, 0, 2}}, {1, {3, 1, 2}}}, true},
        StepCase{"OneEdge", "3 5 7", {{3, kNone}, {5, {7, 3, 5}}}, true},
        StepCase{"EqualWeightsInFileOrder", "0 1 4 0 2 4", {{0, kNone}, {1, {4, 0, 1}}, {2, {4, 0, 2}}}, true},
        StepCase{"EqualWeightsFileOrderNotVertexOrder", "0 2 4 0 1 4",
                 {{0, kNone}, {2, {4, 0, 2}}, {1, {4, 0, 1}}}, true},
        StepCase{"JoiningVertexFirstInRecord", "0 1 9 2 0 4", {{0, kNone}, {2, {4, 2, 0}}, {1, {9, 0, 1}}}, true},
        StepCase{"RepeatedPairCheaperFirst", "0 1 3 0 1 5", {{0, kNone}, {1, {3, 0, 1}}}, true},
        StepCase{"RepeatedPairCheaperLast", "0 1 5 0 1 3", {{0, kNone}, {1, {3, 0, 1}}}, true},
        StepCase{"NoVertexZero", "4 7 1 7 9 2", {{4, kNone}, {7, {1, 4, 7}}, {9, {2, 7, 9}}}, true},
        StepCase{"TwoSeparateEdges", "0 1 5 2 3 4", {{0, kNone}, {1, {5, 0, 1}}}, false},
        StepCase{"UnreachedPartIsCheaper", "2 3 1 5 6 1 3 4 2 6 7 1",
                 {{2, kNone}, {3, {1, 2, 3}}, {4, {2, 3, 4}}}, false},
        // Joins worked out independently of the engine.
        StepCase{"CompleteGraphOnTen", K10(),
                 {{0, kNone}, {9, {1, 0, 9}}, {6, {2, 6, 9}}, {8, {3, 6, 8}}, {5, {2, 5, 8}},
                  {1, {3, 1, 5}}, {7, {3, 5, 7}}, {3, {4, 1, 3}}, {2, {5, 0, 2}}, {4, {6, 4, 5}}},
                 true}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(Stepper, RepeatedPairLabelKeepsWeightGivenLast)
{
    // The step uses the cheaper record while the picture's label is the last one given.
    ScratchDir dir;
    CSarvTree t;
    t.Reset();
    ASSERT_TRUE(t.Load(CString(dir.Write("g.in", "0 1 3 0 1 5"))));
    t.BuildVertexList();
    t.SortEdges();
    t.StepForward();
    EXPECT_EQ(t.m_vEdges[static_cast<std::size_t>(t.FindNextEdge())].nWeight, 3);
    EXPECT_EQ(t.m_nWeight[0][1], 5);
}

}  // namespace
