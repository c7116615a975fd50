// The graph and the state of its spanning-tree construction.
#pragma once

#include <fw/types.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CWnd;
class CGraphReader;

// Why LoadFrom refused its input.
enum class LoadStop {
    None,              // loaded
    Unreadable,        // reading failed (LoadReport::nError says why)
    NotADigit,         // a vertex or weight field that is not a digit
    ZeroWeight,        // a weight field of 0
    SelfLoop,          // both vertices of a triple are the same
    IncompleteTriple,  // the last triple lacks one or two fields
    Empty,             // no field at all
    TooManyRecords,    // more records than the limit
    NoMemory,          // the records did not fit in memory
};

// Where and why LoadFrom stopped. A field is one non-blank byte; offsets
// count bytes from 0, lines and columns from 1, a column is a byte, and a
// line ends at LF, CR LF or a lone CR.
struct LoadReport {
    LoadStop stop = LoadStop::None;
    // The offending field; for IncompleteTriple the first field of that
    // triple. Line 0 when the stop has no field to point at.
    std::uint64_t offset = 0;
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    int field = 0;                // its place in the triple: 0 and 1 vertices, 2 the weight
    unsigned char bytes[4] = {};  // the input from the field on, so that a
    int byteCount = 0;            // multi-byte character can be shown whole
    int fieldsInLastTriple = 0;   // IncompleteTriple: 1 or 2
    std::size_t records = 0;      // records stored by this load
    int error = 0;                // Unreadable: the system's error number

    bool HasPosition() const { return line > 0; }
};

// One valid triple of the input file.
struct Edge {
    int nWeight;
    int nFirst;
    int nSecond;
};

class CSarvTree {
public:
    CSarvTree();
    virtual ~CSarvTree();

    // Filling the object from a ".in" file; OpenGraph calls them in this order.
    void Reset();
    // A refused file leaves no records behind, their memory given back at
    // once; the weights it gave stay in the matrix.
    bool Load(CString strPath);
    // Load's reading, from any source of bytes; the report says where and
    // why it stopped.
    bool LoadFrom(CGraphReader& in, LoadReport* pReport = nullptr, std::size_t nMaxRecords = kMaxRecords);

    // The most records a file may hold: a file is refused as soon as it gives
    // one more, so memory stays bounded (about 120 MB of records) and the
    // sort stays under a second.
    static constexpr std::size_t kMaxRecords = 10000000;
    void BuildVertexList();
    void SortEdges();

    // Growing and shrinking the tree one vertex at a time.
    bool StepForward();
    bool StepBack();
    int FindNextEdge();

    // Asks for a file and loads it: kGraphLoaded, kInputError or kCancelled
    // (SarvLayout.h).
    int OpenGraph();
    // Loads the file at strPath as OpenGraph loads a chosen one:
    // kGraphLoaded or kInputError.
    int OpenGraphFile(CString strPath);

    // Drawing onto a window's client area.
    void Draw(CWnd* pWnd, int nCenterX, int nCenterY, int nRadius);
    void DrawMessage(CString strText, CWnd* pWnd, CRect rc);

    void ClearMatrices();
    void ClearOrder();
    void ClearPositions();

    CString m_strPath;
    CString m_strName;
    int m_nWeight[10][10];
    int m_nTree[10][10];
    std::vector<int> m_vVertices;
    std::vector<Edge> m_vEdges;
    int m_nOrder[10];
    CPoint m_ptVertex[10];
    int m_nStep;
};
