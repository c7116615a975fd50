// A practice run: the student grows the tree by hand, one pick at a time,
// from a start of their own, and each pick gets the verdict. The state, its
// counters and the marks it puts on the picture; no window and no language
// (the practice window draws it, PracticeText words it).
#pragma once

#include "GraphMarks.h"
#include "SarvTree.h"
#include "SarvVerdict.h"

#include <bitset>
#include <memory>
#include <utility>
#include <vector>

// What one action came to, for the window to word.
struct PracticeEvent {
    enum class Kind {
        None,       // nothing changed: no graph to pick on, or nothing to do
        NoGraph,    // a fresh run without a graph: one is to be opened
        AskStart,   // a fresh run on the graph: the start is the student's to choose
        NoVertex,   // a digit of a vertex the graph does not have
        Started,    // the start vertex chosen
        Chosen,     // the first vertex of a pair, its edges marked
        Forgotten,  // that first vertex forgotten
        Judged,     // a pair judged (Right and Tie joined a vertex)
        Hint,       // the cut marked
        Shown,      // the main window's move made
        Undone,     // the vertex that joined last taken back
    };
    Kind kind = Kind::None;
    // NoVertex, Started, Chosen, Forgotten, Undone: that vertex. Judged and
    // Shown after an empty tree: the start they began at, else -1.
    int vertex = -1;
    // Judged, and Shown after the start: the pair as a verdict.
    Verdict verdict;
    // The verdict's pair is one the file repeats, said for the first time in this run.
    bool noteRepeated = false;
    // Hint: how many edges leave the tree.
    int cutSize = 0;
};

class CPractice {
public:
    CPractice();

    // The graph practised on; the student's tree is its m_nOrder, m_nTree
    // and m_nStep. Begin after giving it a graph.
    CSarvTree m_tree;

    // A fresh run on the graph m_tree holds (none when its vertex list is
    // empty): the tree empty, the counters 0. AskStart, or NoGraph.
    PracticeEvent Begin();

    // A vertex clicked or its digit typed: the start, else the first vertex
    // of a pair or its second. The first again forgets it.
    PracticeEvent PickVertex(int v);
    // A pair typed, in the order typed. Before the start, the tree starts
    // at the lowest-numbered vertex, as the main window's does.
    PracticeEvent PickPair(int a, int b);
    // An edge clicked: the same, its ends said from the tree outward.
    PracticeEvent PickEdge(int a, int b);
    // Escape: forgets a first vertex; None when there is none.
    PracticeEvent Forget();
    // Marks the cut: every edge leaving the tree. Counted once a tree.
    PracticeEvent Hint();
    // The main window's move from this tree: the start at the lowest-numbered
    // vertex, else the first edge of its order that leaves the tree.
    PracticeEvent ShowMove();
    // Takes back the vertex that joined last (the start too).
    PracticeEvent Undo();

    bool HasGraph() const { return !m_tree.m_vVertices.empty(); }
    bool Started() const { return m_tree.m_nStep > 0; }
    // Started, and no edge leaves the tree: complete, or the rest unreachable.
    bool Finished() const;
    // The start vertex, -1 before it is chosen.
    int Start() const;
    // The edges the finished tree has, once started: the vertices the start reaches, less one.
    int Steps() const;
    // The edge being looked for, from 1; Steps() once finished.
    int Step() const;
    int TreeWeight() const;
    TreeMembers Members() const { return MembersOf(m_tree); }
    // The tree's edges in the order their vertices joined, each from its tree end.
    std::vector<std::pair<int, int>> TreeEdges() const;
    // The edges leaving the tree, each from its tree end, by the numbers of
    // their ends (not by weight: the order must not give the answer away).
    std::vector<std::pair<int, int>> Cut() const;
    // The weight the construction gives the pair; 0 when the file has none.
    int Weight(int a, int b) const;
    // The vertices of the graph the tree can never reach.
    std::vector<int> Unreachable() const;

    int Mistakes() const { return m_nMistakes; }
    int Hints() const { return m_nHints; }
    int ShownMoves() const { return m_nShown; }
    int ChosenVertex() const { return m_nChosen; }
    bool CutShown() const { return m_bCutShown; }
    // The wrong pick marked until the next one; (-1, -1) for none.
    std::pair<int, int> WrongPick() const { return m_wrong; }

    // The picture's marks for this state.
    GraphMarks Marks() const;

private:
    bool IsListed(int v) const;
    // Starts at the lowest-numbered vertex when nothing has; that vertex, else -1.
    int StartIfEmpty();
    // The verdict on the pair, and what it does to the run.
    PracticeEvent Judge(int a, int b);
    void StartAt(int v);
    void Join(int from, int to);
    // Whether the verdict's pair is a repeated one said for the first time;
    // notes it as said.
    bool FirstNoteOf(const Verdict& verdict);
    // The state a change of the tree leaves behind: no marks.
    void TreeChanged();

    // The pairs of the loaded graph, made once a graph.
    std::unique_ptr<CPairWeights> m_pPairs;
    int m_nMistakes = 0;
    int m_nHints = 0;
    int m_nShown = 0;
    int m_nChosen = -1;
    bool m_bCutShown = false;
    std::pair<int, int> m_wrong{-1, -1};
    std::bitset<100> m_noted;  // repeated pairs whose note was said, by 10 * a + b
};
