#include "SarvSteps.h"

std::vector<TreeStep> StepToEnd(CSarvTree& tree, const std::function<void(const TreeStep&)>& atState)
{
    std::vector<TreeStep> states(1);
    if (atState)
        atState(states.back());
    for (;;) {
        TreeStep s;
        s.step = static_cast<int>(states.size());
        s.treeWeight = states.back().treeWeight;
        // StepForward joins the start vertex first, then the outside end of
        // the record FindNextEdge finds.
        if (tree.m_nStep == 0) {
            if (!tree.m_vVertices.empty())
                s.vertex = tree.m_vVertices[0];
        } else {
            const int i = tree.FindNextEdge();
            if (i >= 0) {
                s.joined = true;
                s.edge = tree.m_vEdges[static_cast<std::size_t>(i)];
                const bool bSecondOutside = tree.m_nOrder[s.edge.nSecond] == 0;
                s.vertex = bSecondOutside ? s.edge.nSecond : s.edge.nFirst;
                s.from = bSecondOutside ? s.edge.nFirst : s.edge.nSecond;
                s.treeWeight += s.edge.nWeight;
            }
        }
        const int nBefore = tree.m_nStep;
        const bool bMore = tree.StepForward();
        // A press that changes nothing (a graph the tree cannot span) adds no state.
        if (tree.m_nStep == nBefore)
            break;
        states.push_back(s);
        if (atState)
            atState(states.back());
        if (!bMore)
            break;
    }
    return states;
}

int CountSteps(const CSarvTree& tree)
{
    if (tree.m_vVertices.empty())
        return 0;
    bool seen[10] = {};
    int pending[10];
    int nPending = 0, nReached = 0;
    pending[nPending++] = tree.m_vVertices[0];
    seen[tree.m_vVertices[0]] = true;
    while (nPending > 0) {
        const int v = pending[--nPending];
        nReached++;
        for (int k = 0; k < 10; k++)
            if (!seen[k] && tree.m_nWeight[v][k] >= 1) {
                seen[k] = true;
                pending[nPending++] = k;
            }
    }
    return nReached;
}

TreeStep CurrentStep(const CSarvTree& tree)
{
    TreeStep state;
    state.step = tree.m_nStep;
    if (state.step == 0)
        return state;
    for (int v = 0; v < 10; v++)
        if (tree.m_nOrder[v] == state.step)
            state.vertex = v;
    if (state.step == 1 || state.vertex < 0)
        return state;
    // The vertex that joined last has one tree edge, to a vertex that was in before it.
    for (int u = 0; u < 10; u++)
        if (tree.m_nTree[state.vertex][u] == 1)
            state.from = u;
    if (state.from < 0)
        return state;
    // A step takes the first record of the sorted list that leaves the tree,
    // and every record of the pair it joins leaves the tree then: so each
    // tree edge came by the first record of its pair.
    bool counted[10][10] = {};
    int nFound = 0;
    for (const Edge& e : tree.m_vEdges) {
        if (nFound == state.step - 1)
            break;
        if (tree.m_nTree[e.nFirst][e.nSecond] != 1 || counted[e.nFirst][e.nSecond])
            continue;
        counted[e.nFirst][e.nSecond] = counted[e.nSecond][e.nFirst] = true;
        nFound++;
        state.treeWeight += e.nWeight;
        if ((e.nFirst == state.vertex && e.nSecond == state.from) ||
            (e.nSecond == state.vertex && e.nFirst == state.from)) {
            state.joined = true;
            state.edge = e;
        }
    }
    return state;
}
