// The verdict on a picked pair of vertices while a student grows the tree
// by hand: a pure function of the loaded graph, the vertices in the tree and
// the pair, shared by the practice window and `sarv-cli grade`, which word
// it themselves.
#pragma once

#include "SarvTree.h"

#include <bitset>
#include <cstddef>
#include <utility>
#include <vector>

enum class VerdictKind {
    Right,      // the pair leaves the tree and no leaving edge is lighter
    Tie,        // as Right, but another leaving edge is as light
    Heavier,    // it leaves the tree, but a lighter leaving edge exists
    Cycle,      // both ends are in the tree already
    Outside,    // neither end is in the tree
    NotAnEdge,  // the file has no such pair
    Done,       // nothing leaves the tree any more, whatever the pair
};

// The vertices in the tree, by number.
using TreeMembers = std::bitset<10>;

struct Verdict {
    VerdictKind kind = VerdictKind::NotAnEdge;
    int first = -1;  // the pair as picked
    int second = -1;
    int joins = -1;   // Right and Tie: the end outside the tree, which joins
    int weight = 0;   // the pair's weight as the construction takes it (the lowest the file gives); 0 when not an edge
    int lighter = 0;  // Heavier: the weight of the lightest edge leaving the tree
    // Tie: the other pairs leaving the tree as light, each as the file first
    // gives it, in the order the main window considers them.
    std::vector<std::pair<int, int>> also;
    // Tie: whether the main window takes this pair (the one given first in the file).
    bool firstInFile = false;
    // The file gives the pair more than once with different weights (the
    // picture labels it with the last one).
    bool repeated = false;
};

// Every pair of the graph once: the weight the construction gives it and
// where it stands in the order the main window considers edges. Made once
// from the records, so each verdict costs no pass over them.
class CPairWeights {
public:
    explicit CPairWeights(const CSarvTree& tree);

    // The lowest weight the file gives the pair, 0 when it gives none (and
    // for a vertex outside 0..9: only At needs both in 0..9).
    int Weight(int a, int b) const;
    // Whether the file gives the pair with more than one weight.
    bool Repeated(int a, int b) const;

    struct Pair {
        int weight = 0;
        std::size_t rank = 0;  // the index of its first record of that weight
        int first = -1;        // that record's ends, in its order
        int second = -1;
        bool repeated = false;
    };
    const Pair& At(int a, int b) const { return m_pairs[a][b]; }

private:
    Pair m_pairs[10][10];
};

// Whether an edge leaves the tree: some pair of the file with one end in it
// and one outside.
bool LeavesTree(const CPairWeights& pairs, const TreeMembers& inTree);
// The vertices the tree holds or can still grow to; those of the graph
// outside it the tree never reaches.
TreeMembers Reachable(const CPairWeights& pairs, const TreeMembers& inTree);

// The verdict on picking the pair (a, b) with the tree holding inTree. An
// empty tree has no start yet: no edge leaves it, so an edge is Outside,
// never Done. Done wins over every other verdict once the tree, not empty,
// has no edge leaving it.
Verdict JudgePick(const CPairWeights& pairs, const TreeMembers& inTree, int a, int b);
// The same from the loaded tree's records (one pass over them).
Verdict JudgePick(const CSarvTree& tree, const TreeMembers& inTree, int a, int b);

// The vertices in the tree the main window stands at (m_nOrder).
TreeMembers MembersOf(const CSarvTree& tree);
