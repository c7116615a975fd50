// A practice run: picks judged by the verdict, the tree grown by the right
// ones, the counters, and the marks the picture shows.
#include "Practice.h"

#include "SarvLayout.h"

#include <algorithm>

CPractice::CPractice() = default;

/////////////////////////////////////////////////////////////////////////////
// The run

PracticeEvent CPractice::Begin()
{
    for (int u = 0; u < 10; u++)
        for (int v = 0; v < 10; v++)
            m_tree.m_nTree[u][v] = 0;
    m_tree.ClearOrder();
    m_tree.m_nStep = 0;
    m_pPairs = HasGraph() ? std::make_unique<CPairWeights>(m_tree) : nullptr;
    m_nMistakes = m_nHints = m_nShown = 0;
    m_noted.reset();
    TreeChanged();
    PracticeEvent event;
    event.kind = HasGraph() ? PracticeEvent::Kind::AskStart : PracticeEvent::Kind::NoGraph;
    return event;
}

PracticeEvent CPractice::PickVertex(int v)
{
    PracticeEvent event;
    if (!HasGraph())
        return event;
    event.vertex = v;
    if (!IsListed(v)) {
        event.kind = PracticeEvent::Kind::NoVertex;
        return event;
    }
    if (!Started()) {
        StartAt(v);
        event.kind = PracticeEvent::Kind::Started;
        return event;
    }
    if (m_nChosen == v)
        return Forget();
    if (m_nChosen < 0) {
        m_nChosen = v;
        event.kind = PracticeEvent::Kind::Chosen;
        return event;
    }
    return PickPair(m_nChosen, v);
}

PracticeEvent CPractice::PickPair(int a, int b)
{
    if (!HasGraph())
        return PracticeEvent();
    const int start = StartIfEmpty();
    PracticeEvent event = Judge(a, b);
    event.vertex = start;
    return event;
}

PracticeEvent CPractice::PickEdge(int a, int b)
{
    if (!HasGraph())
        return PracticeEvent();
    const int start = StartIfEmpty();
    // Said from the tree outward, else in ascending order.
    const TreeMembers inTree = Members();
    if ((inTree[b] && !inTree[a]) || (inTree[a] == inTree[b] && a > b))
        std::swap(a, b);
    PracticeEvent event = PickPair(a, b);
    event.vertex = start;
    return event;
}

PracticeEvent CPractice::Forget()
{
    PracticeEvent event;
    if (m_nChosen < 0)
        return event;
    event.kind = PracticeEvent::Kind::Forgotten;
    event.vertex = m_nChosen;
    m_nChosen = -1;
    return event;
}

PracticeEvent CPractice::Hint()
{
    PracticeEvent event;
    if (!Started() || Finished())
        return event;
    event.kind = PracticeEvent::Kind::Hint;
    event.cutSize = static_cast<int>(Cut().size());
    if (!m_bCutShown)
        m_nHints++;
    m_bCutShown = true;
    return event;
}

PracticeEvent CPractice::ShowMove()
{
    PracticeEvent event;
    if (!HasGraph() || Finished())
        return event;
    event.kind = PracticeEvent::Kind::Shown;
    m_nChosen = -1;
    m_nShown++;
    if (!Started()) {
        event.vertex = m_tree.m_vVertices[0];
        StartAt(event.vertex);
        return event;
    }
    // The record the main window's ">>" takes; its pair judged, for the words.
    const Edge& e = m_tree.m_vEdges[static_cast<std::size_t>(m_tree.FindNextEdge())];
    event.verdict = JudgePick(*m_pPairs, Members(), e.nFirst, e.nSecond);
    event.noteRepeated = FirstNoteOf(event.verdict);
    Join(event.verdict.joins == e.nSecond ? e.nFirst : e.nSecond, event.verdict.joins);
    return event;
}

PracticeEvent CPractice::Undo()
{
    PracticeEvent event;
    if (!Started())
        return event;
    for (int v = 0; v < 10; v++)
        if (m_tree.m_nOrder[v] == m_tree.m_nStep)
            event.vertex = v;
    event.kind = PracticeEvent::Kind::Undone;
    m_tree.StepBack();
    TreeChanged();
    return event;
}

/////////////////////////////////////////////////////////////////////////////
// Where the run stands

bool CPractice::Finished() const
{
    return Started() && m_pPairs && !LeavesTree(*m_pPairs, Members());
}

int CPractice::Start() const
{
    for (int v = 0; v < 10; v++)
        if (m_tree.m_nOrder[v] == 1)
            return v;
    return -1;
}

int CPractice::Steps() const
{
    if (!Started())
        return 0;
    return static_cast<int>(Reachable(*m_pPairs, Members()).count()) - 1;
}

int CPractice::Step() const
{
    return std::min(m_tree.m_nStep, Steps());
}

int CPractice::TreeWeight() const
{
    int weight = 0;
    for (const auto& e : TreeEdges())
        weight += Weight(e.first, e.second);
    return weight;
}

std::vector<std::pair<int, int>> CPractice::TreeEdges() const
{
    std::vector<std::pair<int, int>> edges;
    for (int step = 2; step <= m_tree.m_nStep; step++)
        for (int v = 0; v < 10; v++) {
            if (m_tree.m_nOrder[v] != step)
                continue;
            // Its one tree edge to a vertex that joined before it.
            for (int u = 0; u < 10; u++)
                if (m_tree.m_nTree[v][u] == 1 && m_tree.m_nOrder[u] > 0 && m_tree.m_nOrder[u] < step)
                    edges.push_back({u, v});
        }
    return edges;
}

std::vector<std::pair<int, int>> CPractice::Cut() const
{
    std::vector<std::pair<int, int>> cut;
    if (!m_pPairs)
        return cut;
    const TreeMembers inTree = Members();
    for (int u = 0; u < 10; u++)
        for (int v = 0; v < 10; v++)
            if (inTree[u] && !inTree[v] && m_pPairs->Weight(u, v) > 0)
                cut.push_back({u, v});
    return cut;
}

int CPractice::Weight(int a, int b) const
{
    return m_pPairs ? m_pPairs->Weight(a, b) : 0;
}

std::vector<int> CPractice::Unreachable() const
{
    std::vector<int> outside;
    if (!Started())
        return outside;
    const TreeMembers reached = Reachable(*m_pPairs, Members());
    for (int v : m_tree.m_vVertices)
        if (!reached[v])
            outside.push_back(v);
    return outside;
}

GraphMarks CPractice::Marks() const
{
    GraphMarks marks;
    marks.nTreeWidth = kPracticeTreeWidth;
    if (m_bCutShown)
        for (const auto& e : Cut())
            marks.bCut[e.first][e.second] = marks.bCut[e.second][e.first] = true;
    marks.nWrongFirst = m_wrong.first;
    marks.nWrongSecond = m_wrong.second;
    marks.nChosen = m_nChosen;
    // A pair the file repeats is labelled with the weight that counts.
    for (int u = 0; u < 10; u++)
        for (int v = 0; v < 10; v++)
            marks.nLabel[u][v] = Weight(u, v);
    return marks;
}

/////////////////////////////////////////////////////////////////////////////
// Growing the tree

int CPractice::StartIfEmpty()
{
    if (Started())
        return -1;
    StartAt(m_tree.m_vVertices[0]);
    return m_tree.m_vVertices[0];
}

PracticeEvent CPractice::Judge(int a, int b)
{
    PracticeEvent event;
    m_nChosen = -1;
    event.kind = PracticeEvent::Kind::Judged;
    event.verdict = JudgePick(*m_pPairs, Members(), a, b);
    event.noteRepeated = FirstNoteOf(event.verdict);
    m_wrong = {-1, -1};
    switch (event.verdict.kind) {
    case VerdictKind::Right:
    case VerdictKind::Tie:
        Join(event.verdict.joins == b ? a : b, event.verdict.joins);
        break;
    case VerdictKind::Heavier:
    case VerdictKind::Cycle:
    case VerdictKind::Outside:
    case VerdictKind::NotAnEdge:
        // A wrong pick changes nothing but is marked, and counts.
        m_wrong = {a, b};
        m_nMistakes++;
        break;
    case VerdictKind::Done:
        // The run is over: a pick past its end is told so and counts for nothing.
        break;
    }
    return event;
}

bool CPractice::IsListed(int v) const
{
    const std::vector<int>& vertices = m_tree.m_vVertices;
    return std::find(vertices.begin(), vertices.end(), v) != vertices.end();
}

void CPractice::StartAt(int v)
{
    m_tree.m_nStep = 1;
    m_tree.m_nOrder[v] = 1;
    TreeChanged();
}

void CPractice::Join(int from, int to)
{
    m_tree.m_nStep++;
    m_tree.m_nOrder[to] = m_tree.m_nStep;
    m_tree.m_nTree[from][to] = 1;
    m_tree.m_nTree[to][from] = 1;
    TreeChanged();
}

bool CPractice::FirstNoteOf(const Verdict& verdict)
{
    if (!verdict.repeated || !WeighsPair(verdict))
        return false;
    const std::size_t a = static_cast<std::size_t>(std::min(verdict.first, verdict.second));
    const std::size_t b = static_cast<std::size_t>(std::max(verdict.first, verdict.second));
    if (m_noted[10 * a + b])
        return false;
    m_noted[10 * a + b] = true;
    return true;
}

void CPractice::TreeChanged()
{
    m_bCutShown = false;
    m_wrong = {-1, -1};
    m_nChosen = -1;
}
