// The construction in words: the line of each state, the closing line after
// the last step, and the text of the state the tree stands in.
#include "scratch.h"

#include <SarvStepText.h>
#include <SarvTree.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    const char* name;
    const char* fields;
    int presses;        // of ">>" after loading
    const char* text;   // DescribeTree afterwards
};

class StepTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(StepTextTest, DescribesTheStateTheTreeStandsIn)
{
    const TextCase& c = GetParam();
    ScratchDir dir;
    CSarvTree t;
    t.Reset();
    ASSERT_TRUE(t.Load(CString(dir.Write("g.in", c.fields))));
    t.BuildVertexList();
    t.SortEdges();
    for (int i = 0; i < c.presses; i++)
        t.StepForward();
    EXPECT_EQ(DescribeTree(t), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, StepTextTest,
    testing::Values(
        TextCase{"Start", "0 1 5 1 2 3 0 2 4", 0, "Начало: вершин — 3, рёбер — 3"},
        TextCase{"StartVertex", "0 1 5 1 2 3 0 2 4", 1, "Шаг 1 из 3: вершина 0 (начало построения); вес каркаса 0"},
        TextCase{"Middle", "0 1 5 1 2 3 0 2 4", 2, "Шаг 2 из 3: вершина 2, ребро 0–2 (вес 4); вес каркаса 4"},
        TextCase{"Last", "0 1 5 1 2 3 0 2 4", 3,
                 "Шаг 3 из 3: вершина 1, ребро 2–1 (вес 3); вес каркаса 7. Каркас построен: общий вес 7."},
        // N counts the steps the run has, not the vertices: 3, 4 and 5 are never reached.
        TextCase{"DisconnectedLast", "0 1 5 1 2 3 0 2 4 3 4 2 4 5 1", 3,
                 "Шаг 3 из 3: вершина 1, ребро 2–1 (вес 3); вес каркаса 7. Граф несвязный: вершины 3, 4, 5 "
                 "остаются вне каркаса; общий вес 7."},
        // The step takes the cheaper record; the picture's label shows the one given last.
        TextCase{"RepeatedPairCheaperLast", "0 1 5 0 1 3", 2,
                 "Шаг 2 из 2: вершина 1, ребро 0–1 (вес 3); вес каркаса 3. Каркас построен: общий вес 3."},
        TextCase{"PressesPastTheEnd", "3 5 7", 5,
                 "Шаг 2 из 2: вершина 5, ребро 3–5 (вес 7); вес каркаса 7. Каркас построен: общий вес 7."}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(StepText, NothingLoadedSaysNothing)
{
    CSarvTree t;
    EXPECT_EQ(DescribeTree(t), "");
    EXPECT_EQ(CountSteps(t), 0);
}

}  // namespace
