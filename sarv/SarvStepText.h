// The construction in words: the line the handout prints under each state's
// picture, and the text the window gives screen readers for its picture.
#pragma once

#include "SarvSteps.h"

#include <string>

// "Начало: вершин — N, рёбер — M" for Start; "Шаг K из N: вершина V, ребро
// A–B (вес W); вес каркаса S" for a step, N the steps the run has.
std::string StateLine(const CSarvTree& tree, const TreeStep& state);
// After the last step: the total weight, or the vertices the tree cannot reach.
std::string ClosingLine(const CSarvTree& tree, const TreeStep& last);

// The steps a run of the loaded graph has: one per vertex the start vertex
// reaches.
int CountSteps(const CSarvTree& tree);
// The state the tree stands in, as StepToEnd gives it, worked out from the
// tree alone.
TreeStep CurrentStep(const CSarvTree& tree);

// The state the tree stands in, in words: its line, and after the last step
// the closing line too. Empty when no graph is loaded.
std::string DescribeTree(const CSarvTree& tree);
