// Checks of a loaded graph shared by the engine tests and the fuzzer.
#pragma once

#include <SarvTree.h>

#include <cstring>
#include <string>

// What stepping changes; a step back must restore it exactly.
struct StepperState {
    int step;
    int order[10];
    int tree[10][10];

    explicit StepperState(const CSarvTree& t) : step(t.m_nStep)
    {
        std::memcpy(order, t.m_nOrder, sizeof order);
        std::memcpy(tree, t.m_nTree, sizeof tree);
    }
    bool operator==(const StepperState& o) const
    {
        return step == o.step && !std::memcmp(order, o.order, sizeof order) && !std::memcmp(tree, o.tree, sizeof tree);
    }
    bool operator!=(const StepperState& o) const { return !(*this == o); }
};

// What must hold between any two operations once a file has loaded.
// Returns the first violation, empty when none.
inline std::string CheckInvariants(const CSarvTree& t)
{
    for (int i = 0; i < 10; i++)
        for (int j = 0; j < 10; j++) {
            if (t.m_nWeight[i][j] < 0 || t.m_nWeight[i][j] > 9)
                return "weight cell out of range";
            if (t.m_nWeight[i][j] != t.m_nWeight[j][i])
                return "weight matrix not symmetric";
            if (t.m_nTree[i][j] != 0 && t.m_nTree[i][j] != 1)
                return "tree cell neither 0 nor 1";
            if (t.m_nTree[i][j] != t.m_nTree[j][i])
                return "tree matrix not symmetric";
        }
    for (int i = 0; i < 10; i++)
        if (t.m_nWeight[i][i] != 0 || t.m_nTree[i][i] != 0)
            return "diagonal not 0";

    for (std::size_t k = 0; k < t.m_vEdges.size(); k++) {
        const Edge& e = t.m_vEdges[k];
        if (e.nWeight < 1 || e.nWeight > 9 || e.nFirst < 0 || e.nFirst > 9 || e.nSecond < 0 ||
            e.nSecond > 9 || e.nFirst == e.nSecond)
            return "record out of range";
        if (t.m_nWeight[e.nFirst][e.nSecond] < 1)
            return "record without a weight cell";
        if (k > 0 && t.m_vEdges[k - 1].nWeight > e.nWeight)
            return "records not in ascending weight";
    }

    const int n = static_cast<int>(t.m_vVertices.size());
    if (n < 2 || n > 10)
        return "vertex count not 2 to 10";
    bool listed[10] = {};
    for (int k = 0; k < n; k++) {
        const int v = t.m_vVertices[static_cast<std::size_t>(k)];
        if (v < 0 || v > 9 || (k > 0 && t.m_vVertices[static_cast<std::size_t>(k - 1)] >= v))
            return "vertex list not strictly ascending in 0 to 9";
        listed[v] = true;
    }
    for (int v = 0; v < 10; v++) {
        bool hasEdge = false;
        for (int k = 0; k < 10; k++)
            hasEdge = hasEdge || t.m_nWeight[v][k] != 0;
        if (hasEdge != listed[v])
            return "vertex " + std::to_string(v) + " listed iff it has an edge: violated";
    }

    const int s = t.m_nStep;
    if (s < 0 || s > n)
        return "step count out of 0 to n";
    int seen[11] = {};
    int inTree = 0;
    for (int v = 0; v < 10; v++) {
        const int o = t.m_nOrder[v];
        if (o < 0 || o > s)
            return "join order out of 0 to s";
        if (o > 0) {
            inTree++;
            if (!listed[v])
                return "unlisted vertex in the tree";
            if (seen[o]++)
                return "join order given twice";
        }
    }
    if (inTree != s)
        return "number of tree vertices differs from the step count";
    if (s >= 1 && t.m_nOrder[t.m_vVertices[0]] != 1)
        return "start vertex does not have order 1";

    int marked = 0;
    for (int i = 0; i < 10; i++)
        for (int j = i + 1; j < 10; j++) {
            if (!t.m_nTree[i][j])
                continue;
            marked++;
            if (t.m_nOrder[i] == 0 || t.m_nOrder[j] == 0)
                return "tree edge leaves the tree";
            bool hasRecord = false;
            for (const Edge& e : t.m_vEdges)
                hasRecord = hasRecord || (e.nFirst == i && e.nSecond == j) || (e.nFirst == j && e.nSecond == i);
            if (!hasRecord)
                return "tree edge without a record";
        }
    if (marked != (s > 1 ? s - 1 : 0))
        return "tree edge count differs from s - 1";
    for (int v = 0; v < 10; v++) {
        if (t.m_nOrder[v] < 2)
            continue;
        int lower = 0;
        for (int k = 0; k < 10; k++)
            if (t.m_nTree[v][k] && t.m_nOrder[k] > 0 && t.m_nOrder[k] < t.m_nOrder[v])
                lower++;
        if (lower != 1)
            return "vertex " + std::to_string(v) + " not joined to exactly one earlier vertex";
    }
    return {};
}
