// The states of a whole construction, as the window shows them: Start, then
// after each press of ">>" that changes the tree.
#pragma once

#include "graphfile.h"

#include <vector>

namespace sarvcli {

// What one state shows, for the line under its picture.
struct State {
    int step = 0;          // presses of ">>" so far; 0 is Start
    int vertex = -1;       // the vertex that joined at this step
    bool joined = false;   // false for Start and the start vertex
    Edge edge{};           // the record it joined by
    int from = -1;         // its other endpoint, already in the tree
    int treeWeight = 0;    // weight of the tree so far
};

// Steps the loaded tree from Start to the end, calling back at every state
// with the tree as it stands. Returns the states in order.
template <typename F>
std::vector<State> EveryState(CSarvTree& tree, F&& atState)
{
    std::vector<State> states(1);
    atState(states.back());
    for (;;) {
        const int before = tree.m_nStep;
        const int next = before > 0 ? tree.FindNextEdge() : -1;
        const bool more = tree.StepForward();
        // A press that changes nothing (a graph the tree cannot span) adds no state.
        if (tree.m_nStep == before)
            break;
        State s;
        s.step = static_cast<int>(states.size());
        for (int v = 0; v < 10; v++)
            if (tree.m_nOrder[v] == tree.m_nStep)
                s.vertex = v;
        s.treeWeight = states.back().treeWeight;
        if (next >= 0) {
            s.joined = true;
            s.edge = tree.m_vEdges[static_cast<std::size_t>(next)];
            s.from = s.edge.nFirst == s.vertex ? s.edge.nSecond : s.edge.nFirst;
            s.treeWeight += s.edge.nWeight;
        }
        states.push_back(s);
        atState(states.back());
        if (!more)
            break;
    }
    return states;
}

}  // namespace sarvcli
