// The construction told step by step, for whoever shows it in words or
// pictures beside the window (sarv-cli's trace, render and handouts).
#pragma once

#include "SarvTree.h"

#include <functional>
#include <vector>

// One state of the construction as the window shows it: Start, then the
// tree after each press of ">>" that changed it.
struct TreeStep {
    int step = 0;         // presses of ">>" so far; 0 is Start
    int vertex = -1;      // the vertex that joined at this step
    bool joined = false;  // false for Start and the start vertex, which joins by no record
    Edge edge{};          // the record it joined by
    int from = -1;        // the record's other end, already in the tree
    int treeWeight = 0;   // weight of the tree so far
};

// Presses ">>" on a loaded tree standing at Start until the construction
// ends, calling atState with every state, Start first, while the tree shows
// it. Returns the states in order.
std::vector<TreeStep> StepToEnd(CSarvTree& tree, const std::function<void(const TreeStep&)>& atState = nullptr);

// The steps a run of the loaded graph has: one per vertex the start vertex
// reaches.
int CountSteps(const CSarvTree& tree);
// The state the tree stands in, as StepToEnd gives it, worked out from the
// tree alone.
TreeStep CurrentStep(const CSarvTree& tree);
