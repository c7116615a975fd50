// The graph engine: loading, ordering and stepping. Needs no window system.
#include "SarvTree.h"

#include <algorithm>
#include <fstream>

/////////////////////////////////////////////////////////////////////////////
// Construction and emptying

CSarvTree::CSarvTree()
{
    Reset();
}

CSarvTree::~CSarvTree() = default;

void CSarvTree::Reset()
{
    ClearMatrices();
    ClearOrder();
    ClearPositions();
    m_vVertices.resize(0);
    m_vEdges.resize(0);
    m_nStep = 0;
}

void CSarvTree::ClearMatrices()
{
    for (int i = 0; i < 10; i++)
        for (int j = 0; j < 10; j++) {
            m_nWeight[i][j] = 0;
            m_nTree[i][j] = 0;
        }
}

void CSarvTree::ClearOrder()
{
    for (int i = 0; i < 10; i++)
        m_nOrder[i] = 0;
}

void CSarvTree::ClearPositions()
{
    for (int i = 0; i < 10; i++)
        m_ptVertex[i] = CPoint(0, 0);
}

bool CSarvTree::Load(CString strPath)
{
    std::ifstream in(static_cast<const char*>(strPath), std::ios::in);
    if (!in.is_open())
        return false;

    // A stream on a directory opens but never yields a character; it falls
    // through to the empty-file case below.
    char chNext = 0, chSecond = 0, chWeight = 0;
    in >> chNext;
    if (in.eof() || in.fail()) {
        in.close();
        return false;
    }
    for (;;) {
        if (in.eof())
            return true;
        char chFirst = chNext;
        in >> chSecond;
        if (in.eof() || in.fail()) {
            in.close();
            return false;
        }
        in >> chWeight;
        if (in.eof() || in.fail()) {
            in.close();
            return false;
        }
        in >> chNext;

        // Bytes of 128 and above count as negative, so they fail the range test.
        int a = static_cast<signed char>(chFirst) - 48;
        int b = static_cast<signed char>(chSecond) - 48;
        int w = static_cast<signed char>(chWeight) - 48;
        if (a < 0 || a > 9 || b < 0 || b > 9 || a == b || w < 1 || w > 9) {
            in.close();
            return false;
        }
        m_nWeight[a][b] = w;
        m_nWeight[b][a] = w;
        m_vEdges.push_back(Edge{w, a, b});
    }
}

void CSarvTree::BuildVertexList()
{
    for (int v = 0; v < 10; v++)
        for (int k = 0; k < 10; k++)
            if (m_nWeight[v][k] >= 1) {
                m_vVertices.push_back(v);
                break;
            }
}

void CSarvTree::SortEdges()
{
    // Ascending weight, file order among equal weights; stable and
    // O(n log n), so a file of many repeated pairs cannot stall the window.
    std::stable_sort(m_vEdges.begin(), m_vEdges.end(),
                     [](const Edge& x, const Edge& y) { return x.nWeight < y.nWeight; });
}

/////////////////////////////////////////////////////////////////////////////
// Stepping

// The first edge of the sorted list with one end in the tree and one outside,
// or -1 when there is none.
int CSarvTree::FindNextEdge()
{
    for (std::size_t i = 0; i < m_vEdges.size(); i++) {
        int f = m_nOrder[m_vEdges[i].nFirst];
        int g = m_nOrder[m_vEdges[i].nSecond];
        if ((f > 0 || g > 0) && (f == 0 || g == 0))
            return static_cast<int>(i);
    }
    return -1;
}

// Adds one vertex to the tree; false when that completed the tree, or when no
// vertex could be added.
bool CSarvTree::StepForward()
{
    if (m_vVertices.empty())
        return false;
    if (m_nStep == 0) {
        m_nStep = 1;
        m_nOrder[m_vVertices[0]] = 1;
        return true;
    }
    int i = FindNextEdge();
    // No edge leaves the tree: the rest of the graph cannot be reached, so
    // the construction ends here with nothing changed.
    if (i < 0)
        return false;
    const Edge e = m_vEdges[static_cast<std::size_t>(i)];
    m_nStep++;
    m_nTree[e.nFirst][e.nSecond] = 1;
    m_nTree[e.nSecond][e.nFirst] = 1;
    if (m_nOrder[e.nSecond] == 0)
        m_nOrder[e.nSecond] = m_nStep;
    else
        m_nOrder[e.nFirst] = m_nStep;
    return m_nStep != static_cast<int>(m_vVertices.size());
}

// Takes back the vertex that joined last, with its edge; false when the tree
// is empty afterwards.
bool CSarvTree::StepBack()
{
    if (m_nStep == 0)
        return false;
    if (m_nStep == 1) {
        m_nStep = 0;
        for (int i = 0; i < 10; i++)
            if (m_nOrder[i] == 1)
                m_nOrder[i] = 0;
        return false;
    }
    int v = -1;
    for (int i = 0; i < 10; i++)
        if (m_nOrder[i] == m_nStep)
            v = i;
    int u = -1;
    if (v >= 0)
        for (int k = 0; k < 10; k++)
            if (m_nTree[v][k] == 1)
                u = k;
    if (v < 0 || u < 0)
        return false;
    m_nTree[v][u] = 0;
    m_nTree[u][v] = 0;
    m_nOrder[v] = 0;
    m_nStep--;
    return true;
}
