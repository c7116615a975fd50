// The graph engine: loading, ordering and stepping. Needs no window system.
#include "SarvTree.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
    // Given back, not only emptied: a file of millions of records would
    // otherwise keep its memory for as long as the window lives.
    std::vector<Edge>().swap(m_vEdges);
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

// Where a field stands: its offset and the line it is on.
struct FieldPlace {
    std::uint64_t offset;
    std::uint64_t line;
    std::uint64_t lineStart;   // the offset of that line's first byte
};

// The fields of a graph file: each non-blank byte in turn, as a text
// stream's extraction into a char gives them (blanks of the "C" locale),
// with the place of each.
class FieldReader {
public:
    explicit FieldReader(CGraphReader& in) : m_in(in) {}

    // False at the end of the input (or a read error); ch keeps its value.
    bool Next(char& ch)
    {
        for (;;) {
            std::size_t i = m_nPos;
            const std::size_t n = m_nSize;
            while (i < n) {
                const unsigned char c = static_cast<unsigned char>(m_buffer[i++]);
                // Digits and spaces first: they are most of what a file holds.
                if (c > ' ') {
                    m_nPos = i;
                    ch = static_cast<char>(c);
                    return true;
                }
                if (c == ' ')
                    continue;
                if (c == '\n' || c == '\r') {
                    LineBreak(c, i);
                    continue;
                }
                if (c != '\t' && c != '\v' && c != '\f') {
                    m_nPos = i;
                    ch = static_cast<char>(c);
                    return true;
                }
            }
            m_nPos = i;
            if (!Refill())
                return false;
        }
    }

    // The place of the field Next gave last.
    FieldPlace Where() const
    {
        return {m_nBase + m_nPos - 1, m_nLine, static_cast<std::uint64_t>(static_cast<std::int64_t>(m_nBase) + m_nLineStart)};
    }

    // Up to nCount bytes of the input from the field Next gave last on,
    // without taking them from Next.
    int Peek(unsigned char* pBytes, int nCount)
    {
        std::size_t start = m_nPos - 1;
        while (m_nSize - start < static_cast<std::size_t>(nCount) && !m_bEnd) {
            // Keep what Next has yet to give and read more behind it.
            std::memmove(m_buffer, m_buffer + start, m_nSize - start);
            Shift(start);
            start = 0;
            const std::size_t n = m_in.Read(m_buffer + m_nSize, sizeof m_buffer - m_nSize);
            if (n == 0)
                End();
            m_nSize += n;
        }
        const int n = static_cast<int>(std::min(m_nSize - start, static_cast<std::size_t>(nCount)));
        std::memcpy(pBytes, m_buffer + start, static_cast<std::size_t>(n));
        return n;
    }

    // True when Next met a read error: one met by Peek counts only once Next
    // has given every byte before it.
    bool Failed() const { return m_bFailed; }

private:
    bool Refill()
    {
        if (!m_bEnd) {
            Shift(m_nSize);
            m_nSize = m_in.Read(m_buffer, sizeof m_buffer);
            if (m_nSize > 0)
                return true;
            End();
        }
        m_bFailed = m_bEndFailed;
        return false;
    }

    // A line ends at LF, CR LF or a lone CR; nAfter indexes the byte after
    // c. Kept out of Next's loop, so that the loop holds its own state in
    // registers instead of saving this one at every field it returns.
    [[gnu::noinline]] void LineBreak(unsigned char c, std::size_t nAfter)
    {
        const std::int64_t after = static_cast<std::int64_t>(nAfter);
        if (c == '\r' || after - 1 != m_nAfterCR)
            m_nLine++;
        if (c == '\r')
            m_nAfterCR = after;
        m_nLineStart = after;
    }

    // The buffer now starts n bytes further into the input.
    void Shift(std::size_t n)
    {
        m_nBase += n;
        m_nPos -= n;
        m_nSize -= n;
        m_nLineStart -= static_cast<std::int64_t>(n);
        m_nAfterCR -= static_cast<std::int64_t>(n);
    }

    void End()
    {
        m_bEnd = true;
        m_bEndFailed = m_in.Failed();
    }

    CGraphReader& m_in;
    char m_buffer[16384];
    std::size_t m_nPos = 0;
    std::size_t m_nSize = 0;
    std::uint64_t m_nBase = 0;        // the offset of m_buffer[0]
    std::uint64_t m_nLine = 1;
    // Where the line starts and where the byte after the last CR is, as
    // indexes of m_buffer (below 0 once the buffer has moved past them).
    std::int64_t m_nLineStart = 0;
    std::int64_t m_nAfterCR = -1;
    bool m_bEnd = false;
    bool m_bEndFailed = false;
    bool m_bFailed = false;
};

// Records the field Next gave last as the one that breaks the format.
void Offend(LoadReport& r, FieldReader& fields, LoadStop stop, int nField)
{
    const FieldPlace at = fields.Where();
    r.stop = stop;
    r.field = nField;
    r.offset = at.offset;
    r.line = at.line;
    r.column = at.offset - at.lineStart + 1;
    r.byteCount = fields.Peek(r.bytes, static_cast<int>(sizeof r.bytes));
}

}  // namespace

bool CSarvTree::Load(CString strPath)
{
    // Anything but a regular file is refused before it can block.
    CGraphFile file;
    if (!file.Open(static_cast<const char*>(strPath)))
        return false;
    if (LoadFrom(file))
        return true;
    // The records of a refused file are of no use to the window; a file of
    // millions of them would otherwise hold their memory until the next load.
    std::vector<Edge>().swap(m_vEdges);
    return false;
}

bool CSarvTree::LoadFrom(CGraphReader& in, LoadReport* pReport, std::size_t nMaxRecords)
{
    LoadReport r;
    const std::size_t nBefore = m_vEdges.size();
    FieldReader fields(in);
    char chNext = 0, chSecond = 0, chWeight = 0;
    bool bMore = fields.Next(chNext);
    if (!bMore)
        r.stop = LoadStop::Empty;
    // Each field is judged as it comes, while its bytes can still be shown;
    // the triple is read to its end all the same, since one the input cuts
    // short is reported as that.
    while (bMore) {
        const char chFirst = chNext;
        const FieldPlace first = fields.Where();
        // Bytes of 128 and above count as negative, so they fail the range test.
        const int a = static_cast<signed char>(chFirst) - '0';
        if (a < 0 || a > 9)
            Offend(r, fields, LoadStop::NotADigit, 0);
        int nFields = 1;
        if (fields.Next(chSecond)) {
            nFields = 2;
            const int b = static_cast<signed char>(chSecond) - '0';
            if ((b < 0 || b > 9 || a == b) && r.stop == LoadStop::None)
                Offend(r, fields, b < 0 || b > 9 ? LoadStop::NotADigit : LoadStop::SelfLoop, 1);
            if (fields.Next(chWeight)) {
                nFields = 3;
                const int w = static_cast<signed char>(chWeight) - '0';
                if ((w < 1 || w > 9) && r.stop == LoadStop::None)
                    Offend(r, fields, w == 0 ? LoadStop::ZeroWeight : LoadStop::NotADigit, 2);
                bMore = fields.Next(chNext);
                if (r.stop == LoadStop::None) {
                    // Refused while reading, so an endless file ends too.
                    if (m_vEdges.size() >= nMaxRecords) {
                        r.stop = LoadStop::TooManyRecords;
                        break;
                    }
                    // A failed allocation refuses the file instead of ending the program.
                    try {
                        m_vEdges.push_back(Edge{w, a, b});
                    } catch (const std::bad_alloc&) {
                        r.stop = LoadStop::NoMemory;
                        break;
                    }
                    m_nWeight[a][b] = w;
                    m_nWeight[b][a] = w;
                    continue;
                }
            }
        }
        if (nFields < 3) {
            r = LoadReport{};
            r.stop = LoadStop::IncompleteTriple;
            r.offset = first.offset;
            r.line = first.line;
            r.column = first.offset - first.lineStart + 1;
            r.bytes[0] = static_cast<unsigned char>(chFirst);
            r.byteCount = 1;
            r.fieldsInLastTriple = nFields;
        }
        break;
    }
    r.records = m_vEdges.size() - nBefore;
    // A read error ends the input early: whatever came before, the file is refused.
    if (fields.Failed() && r.stop != LoadStop::TooManyRecords && r.stop != LoadStop::NoMemory) {
        const std::size_t nRecords = r.records;
        r = LoadReport{};
        r.stop = LoadStop::Unreadable;
        r.records = nRecords;
        r.error = in.Error();
    }
    if (pReport)
        *pReport = r;
    return r.stop == LoadStop::None;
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
