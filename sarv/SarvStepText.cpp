#include "SarvStepText.h"

#include <vector>

namespace {

std::string VertexList(const std::vector<int>& vertices)
{
    std::string s;
    for (int v : vertices)
        s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
}

}  // namespace

std::string StateLine(const CSarvTree& tree, const TreeStep& state)
{
    if (state.step == 0)
        return "Начало: вершин — " + std::to_string(tree.m_vVertices.size()) + ", рёбер — " +
               std::to_string(tree.m_vEdges.size());
    std::string line = "Шаг " + std::to_string(state.step) + " из " + std::to_string(CountSteps(tree)) +
                       ": вершина " + std::to_string(state.vertex);
    if (state.joined)
        line += ", ребро " + std::to_string(state.from) + "–" + std::to_string(state.vertex) + " (вес " +
                std::to_string(state.edge.nWeight) + ")";
    else
        line += " (начало построения)";
    return line + "; вес каркаса " + std::to_string(state.treeWeight);
}

std::string ClosingLine(const CSarvTree& tree, const TreeStep& last)
{
    std::vector<int> outside;
    for (int v : tree.m_vVertices)
        if (tree.m_nOrder[v] == 0)
            outside.push_back(v);
    const std::string total = "общий вес " + std::to_string(last.treeWeight);
    if (outside.empty())
        return "Каркас построен: " + total + ".";
    return std::string("Граф несвязный: ") + (outside.size() == 1 ? "вершина " : "вершины ") + VertexList(outside) +
           (outside.size() == 1 ? " остаётся" : " остаются") + " вне каркаса; " + total + ".";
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
