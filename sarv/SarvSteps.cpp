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
