// The construction in words, in the program's language: each state's line
// from the string table's formats, with the numbers the engine gives.
#include "SarvStepText.h"

#include "SarvWords.h"
#include "resource.h"

#include <vector>

std::string StateLine(const CSarvTree& tree, const TreeStep& state)
{
    CString line;
    if (state.step == 0)
        line.Format(LoadedFormat(IDS_STATE_START), static_cast<int>(tree.m_vVertices.size()),
                    static_cast<int>(tree.m_vEdges.size()));
    else if (state.joined)
        line.Format(LoadedFormat(IDS_STATE_STEP), state.step, CountSteps(tree), state.vertex, state.from, state.vertex,
                    state.edge.nWeight, state.treeWeight);
    else
        line.Format(LoadedFormat(IDS_STATE_FIRST), state.step, CountSteps(tree), state.vertex, state.treeWeight);
    return line.str();
}

std::string ClosingLine(const CSarvTree& tree, const TreeStep& last)
{
    std::vector<int> outside;
    for (int v : tree.m_vVertices)
        if (tree.m_nOrder[v] == 0)
            outside.push_back(v);
    CString line;
    if (outside.empty())
        line.Format(LoadedFormat(IDS_CLOSING_TREE), last.treeWeight);
    else
        line.Format(LoadedFormat(outside.size() == 1 ? IDS_CLOSING_ONE_OUTSIDE : IDS_CLOSING_OUTSIDE),
                    VertexList(outside).c_str(), last.treeWeight);
    return line.str();
}

std::string DescribeTree(const CSarvTree& tree)
{
    if (tree.m_vVertices.empty())
        return "";
    const TreeStep state = CurrentStep(tree);
    std::string text = StateLine(tree, state);
    if (state.step > 0 && state.step == CountSteps(tree))
        text += ". " + ClosingLine(tree, state);
    return text;
}
