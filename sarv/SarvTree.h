// The graph and the state of its spanning-tree construction.
#pragma once

#include <fw/types.h>

#include <vector>

class CWnd;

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
    bool Load(CString strPath);
    void BuildVertexList();
    void SortEdges();

    // Growing and shrinking the tree one vertex at a time.
    bool StepForward();
    bool StepBack();
    int FindNextEdge();

    // Asks for a file and loads it: kGraphLoaded, kInputError or kCancelled
    // (SarvLayout.h).
    int OpenGraph();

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
