// The verdict on a picked pair: which edges leave the tree, which of them
// are lightest, and where the picked one stands among them.
#include "SarvVerdict.h"

#include <algorithm>

namespace {

bool IsVertex(int v)
{
    return v >= 0 && v < 10;
}

}  // namespace

/////////////////////////////////////////////////////////////////////////////
// CPairWeights

CPairWeights::CPairWeights(const CSarvTree& tree)
{
    // A pair given more than once leaves the tree with its lowest weight:
    // that record comes first in the sorted list the construction takes
    // edges from. Among equal weights the file's order stands in both the
    // sorted and the unsorted list, so the rank compares either way.
    for (std::size_t i = 0; i < tree.m_vEdges.size(); i++) {
        const Edge& e = tree.m_vEdges[i];
        Pair& p = m_pairs[e.nFirst][e.nSecond];
        if (p.weight == 0 || e.nWeight < p.weight) {
            p.repeated = p.repeated || (p.weight != 0 && p.weight != e.nWeight);
            p.weight = e.nWeight;
            p.rank = i;
            p.first = e.nFirst;
            p.second = e.nSecond;
        } else if (e.nWeight != p.weight) {
            p.repeated = true;
        }
        m_pairs[e.nSecond][e.nFirst] = p;
    }
}

int CPairWeights::Weight(int a, int b) const
{
    return IsVertex(a) && IsVertex(b) ? m_pairs[a][b].weight : 0;
}

bool CPairWeights::Repeated(int a, int b) const
{
    return IsVertex(a) && IsVertex(b) && m_pairs[a][b].repeated;
}

/////////////////////////////////////////////////////////////////////////////
// The verdict

bool LeavesTree(const CPairWeights& pairs, const TreeMembers& inTree)
{
    for (int u = 0; u < 10; u++)
        for (int v = 0; v < 10; v++)
            if (inTree[u] && !inTree[v] && pairs.Weight(u, v) > 0)
                return true;
    return false;
}

TreeMembers Reachable(const CPairWeights& pairs, const TreeMembers& inTree)
{
    TreeMembers reached = inTree;
    for (bool bGrew = true; bGrew;) {
        bGrew = false;
        for (int u = 0; u < 10; u++)
            for (int v = 0; v < 10; v++)
                if (reached[u] && !reached[v] && pairs.Weight(u, v) > 0) {
                    reached[v] = true;
                    bGrew = true;
                }
    }
    return reached;
}

Verdict JudgePick(const CPairWeights& pairs, const TreeMembers& inTree, int a, int b)
{
    Verdict verdict;
    verdict.first = a;
    verdict.second = b;
    verdict.weight = pairs.Weight(a, b);
    verdict.repeated = pairs.Repeated(a, b);

    // The lightest edges leaving the tree, first of all in the main window's order.
    int lightest = 0;
    std::size_t firstRank = 0;
    for (int u = 0; u < 10; u++)
        for (int v = 0; v < 10; v++) {
            const CPairWeights::Pair& p = pairs.At(u, v);
            if (!inTree[u] || inTree[v] || p.weight == 0)
                continue;
            if (lightest == 0 || p.weight < lightest || (p.weight == lightest && p.rank < firstRank)) {
                lightest = p.weight;
                firstRank = p.rank;
            }
        }

    if (lightest == 0 && inTree.any()) {
        verdict.kind = VerdictKind::Done;
        return verdict;
    }
    if (verdict.weight == 0) {
        verdict.kind = VerdictKind::NotAnEdge;
        return verdict;
    }
    if (inTree[a] && inTree[b]) {
        verdict.kind = VerdictKind::Cycle;
        return verdict;
    }
    if (!inTree[a] && !inTree[b]) {
        verdict.kind = VerdictKind::Outside;
        return verdict;
    }
    if (verdict.weight > lightest) {
        verdict.kind = VerdictKind::Heavier;
        verdict.lighter = lightest;
        return verdict;
    }

    verdict.joins = inTree[a] ? b : a;
    const std::size_t rank = pairs.At(a, b).rank;
    verdict.firstInFile = rank == firstRank;
    // The others as light, in rank order: a pair is counted once, from its tree end.
    std::vector<std::pair<std::size_t, std::pair<int, int>>> others;
    for (int u = 0; u < 10; u++)
        for (int v = 0; v < 10; v++) {
            const CPairWeights::Pair& p = pairs.At(u, v);
            if (inTree[u] && !inTree[v] && p.weight == lightest && p.rank != rank)
                others.push_back({p.rank, {p.first, p.second}});
        }
    std::sort(others.begin(), others.end());
    for (const auto& other : others)
        verdict.also.push_back(other.second);
    verdict.kind = verdict.also.empty() ? VerdictKind::Right : VerdictKind::Tie;
    return verdict;
}

Verdict JudgePick(const CSarvTree& tree, const TreeMembers& inTree, int a, int b)
{
    return JudgePick(CPairWeights(tree), inTree, a, b);
}

bool WeighsPair(const Verdict& verdict)
{
    return verdict.kind == VerdictKind::Right || verdict.kind == VerdictKind::Tie ||
           verdict.kind == VerdictKind::Heavier;
}

TreeMembers MembersOf(const CSarvTree& tree)
{
    TreeMembers inTree;
    for (int v = 0; v < 10; v++)
        inTree[v] = tree.m_nOrder[v] > 0;
    return inTree;
}
