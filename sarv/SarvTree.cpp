// The graph engine: loading, ordering and stepping. Needs no window system.
#include "SarvTree.h"

#include <algorithm>
#include <new>

#include "GraphFile.h"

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

namespace {

// The fields of a graph file: each non-whitespace byte in turn, as a text
// stream's extraction into a char gives them (whitespace of the "C" locale).
class FieldReader {
public:
    explicit FieldReader(CGraphReader& in) : m_in(in) {}

    // False at the end of the input (or a read error); ch keeps its value.
    bool Next(char& ch)
    {
        for (;;) {
            while (m_nPos < m_nSize) {
                const char c = m_buffer[m_nPos++];
                if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') {
                    ch = c;
                    return true;
                }
            }
            if (m_bEnd)
                return false;
            m_nPos = 0;
            m_nSize = m_in.Read(m_buffer, sizeof m_buffer);
            if (m_nSize == 0)
                m_bEnd = true;
        }
    }

private:
    CGraphReader& m_in;
    char m_buffer[16384];
    std::size_t m_nPos = 0;
    std::size_t m_nSize = 0;
    bool m_bEnd = false;
};

}  // namespace

bool CSarvTree::Load(CString strPath)
{
    // Anything but a regular file is refused before it can block.
    CGraphFile file;
    if (!file.Open(static_cast<const char*>(strPath)))
        return false;
    return LoadFrom(file);
}

bool CSarvTree::LoadFrom(CGraphReader& in, LoadStop* pWhy, std::size_t nMaxRecords)
{
    LoadStop why = LoadStop::Format;
    bool bLoaded = false;
    FieldReader fields(in);
    char chNext = 0, chSecond = 0, chWeight = 0;
    bool bMore = fields.Next(chNext);
    while (bMore) {
        char chFirst = chNext;
        if (!fields.Next(chSecond) || !fields.Next(chWeight))
            break;
        bMore = fields.Next(chNext);

        // Bytes of 128 and above count as negative, so they fail the range test.
        int a = static_cast<signed char>(chFirst) - 48;
        int b = static_cast<signed char>(chSecond) - 48;
        int w = static_cast<signed char>(chWeight) - 48;
        if (a < 0 || a > 9 || b < 0 || b > 9 || a == b || w < 1 || w > 9)
            break;
        // Refused while reading, so an endless file ends too.
        if (m_vEdges.size() >= nMaxRecords) {
            why = LoadStop::TooManyRecords;
            break;
        }
        // A failed allocation refuses the file instead of ending the program.
        try {
            m_vEdges.push_back(Edge{w, a, b});
        } catch (const std::bad_alloc&) {
            why = LoadStop::NoMemory;
            break;
        }
        m_nWeight[a][b] = w;
        m_nWeight[b][a] = w;
        bLoaded = !bMore;
    }
    // A read error ends the input early: whatever came before, the file is refused.
    if (in.Failed()) {
        bLoaded = false;
        if (why == LoadStop::Format)
            why = LoadStop::Unreadable;
    }
    if (pWhy)
        *pWhy = bLoaded ? LoadStop::None : why;
    return bLoaded;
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
