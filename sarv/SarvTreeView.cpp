// The graph object's window-system side: choosing and loading a file, and
// drawing the graph with its tree.
#include "SarvTree.h"
#include "SarvLayout.h"
#include "resource.h"

#include <fw/fw.h>

#include <cmath>

/////////////////////////////////////////////////////////////////////////////
// Opening a graph file

// Asks for a file in the file-open dialog and loads it; the graph is touched
// only once a file has been chosen.
int CSarvTree::OpenGraph()
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);

    char szFile[260];
    szFile[0] = '\0';
    dlg.m_ofn.lpstrFile = szFile;

    CString strTitle;
    strTitle.LoadString(IDS_OPEN_TITLE);
    dlg.m_ofn.lpstrTitle = strTitle;

    // Description and pattern pairs, each ended by a NUL; the string's own
    // terminator makes the final double NUL.
    CString strAll, strInput;
    strAll.LoadString(IDS_FILTER_ALL);
    strInput.LoadString(IDS_FILTER_INPUT);
    CString strFilter = strAll;
    strFilter += '\0';
    strFilter += "*.*";
    strFilter += '\0';
    strFilter += strInput;
    strFilter += '\0';
    strFilter += "*.in";
    strFilter += '\0';
    dlg.m_ofn.lpstrFilter = strFilter;

    dlg.m_ofn.nFilterIndex = 2;
    dlg.m_ofn.lpstrDefExt = nullptr;

    if (dlg.DoModal() != IDOK)
        return kCancelled;

    return OpenGraphFile(dlg.GetPathName());
}

// Empties the graph and loads the file into it, ready for stepping; the
// chosen file, a file named on the command line and a dropped one alike.
int CSarvTree::OpenGraphFile(CString strPath)
{
    m_strName = PathFindFileName(strPath);
    m_strPath = strPath;
    Reset();
    if (Load(m_strPath)) {
        BuildVertexList();
        SortEdges();
        return kGraphLoaded;
    }
    return kInputError;
}

/////////////////////////////////////////////////////////////////////////////
// Drawing

// Draws every listed vertex on the circle of nRadius around the centre, with
// every edge and its weight; the tree so far in red. Clears nothing.
void CSarvTree::Draw(CWnd* pWnd, int nCenterX, int nCenterY, int nRadius)
{
    Draw(pWnd, nCenterX, nCenterY, nRadius, GraphMarks());
}

// The step is kept in single precision: the layout the user knows puts some
// vertices one pixel inside the exact circle.
void CSarvTree::PlaceVertices(int nRadius)
{
    int n = static_cast<int>(m_vVertices.size());
    if (n == 0)
        return;
    float fStep = static_cast<float>(6.283185307179586 / n);
    for (int i = 0; i < n; i++) {
        int v = m_vVertices[i];
        double angle = i * static_cast<double>(fStep);
        m_ptVertex[v].x = static_cast<int>(nRadius * std::sin(angle));
        m_ptVertex[v].y = static_cast<int>(nRadius * std::cos(angle));
    }
}

namespace {

// The wrong pick's cross around the point: its arms stand out of the weight
// circle drawn over it, so that the digit stays readable.
void DrawCross(CDC& dc, int x, int y)
{
    dc.MoveTo(x - kWrongCrossArm, y - kWrongCrossArm);
    dc.LineTo(x + kWrongCrossArm + 1, y + kWrongCrossArm + 1);
    dc.MoveTo(x + kWrongCrossArm, y - kWrongCrossArm);
    dc.LineTo(x - kWrongCrossArm - 1, y + kWrongCrossArm + 1);
}

// The pens of one edge: its line and its weight circle's rim. A patterned
// line is drawn once, from its later end, so that its dashes are not
// doubled by the way back.
struct EdgePens {
    CPen* pLine;
    CPen* pRim;
    bool bOnce;
};

}  // namespace

// The same picture with marks: the wrong pick over the tree, the tree over
// a chosen vertex's edges, those over the cut.
void CSarvTree::Draw(CWnd* pWnd, int nCenterX, int nCenterY, int nRadius, const GraphMarks& marks)
{
    CClientDC dc(pWnd);
    CPen penGrey(PS_SOLID, 1, kEdgeColor);
    CPen penRed(PS_SOLID, 1, kTreeColor);
    CPen penTree(PS_SOLID, marks.nTreeWidth, kTreeColor);
    CPen penCut(PS_DASH, kCutWidth, kCutColor);
    CPen penCutRim(PS_SOLID, kCutWidth, kCutColor);
    CPen penWrong(PS_DASHDOT, kWrongWidth, kWrongColor);
    CPen penWrongRim(PS_SOLID, kWrongWidth, kWrongColor);
    CPen penWrongCross(PS_SOLID, kWrongCrossWidth, kWrongColor);
    CPen penChosen(PS_DOT, kChosenEdgeWidth, kChosenColor);
    CPen penChosenRim(PS_SOLID, kChosenRimWidth, kEdgeColor);
    CPen penChosenTreeRim(PS_SOLID, kChosenRimWidth, kTreeColor);

    int n = static_cast<int>(m_vVertices.size());
    if (n == 0)
        return;
    PlaceVertices(nRadius);

    int nPlace[10];
    for (int v = 0; v < 10; v++)
        nPlace[v] = -1;
    for (int i = 0; i < n; i++)
        nPlace[m_vVertices[i]] = i;
    auto pensOf = [&](int a, int b) -> EdgePens {
        if (marks.IsWrong(a, b))
            return {&penWrong, &penWrongRim, true};
        if (m_nTree[a][b] == 1)
            return {marks.nTreeWidth == 1 ? &penRed : &penTree, &penRed, false};
        if (a == marks.nChosen || b == marks.nChosen)
            return {&penChosen, &penGrey, true};
        if (marks.bCut[a][b])
            return {&penCut, &penCutRim, true};
        return {&penGrey, &penGrey, false};
    };

    // Edges and their weight labels first; each edge is drawn from both ends,
    // so its label ends up above any line drawn across it in between.
    for (int i = 0; i < n; i++) {
        int v = m_vVertices[i];
        CPoint ptV(nCenterX - m_ptVertex[v].x, nCenterY - m_ptVertex[v].y);
        CPen* pOldPen = dc.SelectObject(&penGrey);
        for (int k = 0; k < 10; k++) {
            if (m_nWeight[k][v] <= 0)
                continue;
            const EdgePens pens = pensOf(k, v);
            if (pens.bOnce && nPlace[k] > i)
                continue;
            dc.SelectObject(pens.pLine);
            CPoint ptK(nCenterX - m_ptVertex[k].x, nCenterY - m_ptVertex[k].y);
            if (pens.bOnce)
                dc.SetBkMode(TRANSPARENT);
            dc.MoveTo(ptV.x, ptV.y);
            dc.LineTo(ptK.x, ptK.y);

            int mx = (ptK.x + ptV.x) / 2;
            int my = (ptK.y + ptV.y) / 2;
            if (pens.pLine == &penWrong) {
                dc.SelectObject(&penWrongCross);
                DrawCross(dc, mx, my);
            }
            dc.SelectObject(pens.pRim);
            dc.Ellipse(mx - kWeightRadius, my - kWeightRadius, mx + kWeightRadius, my + kWeightRadius);
            CRect rcDigit(mx - kWeightDigitHalfWidth, my - kWeightDigitHalfHeight, mx + kWeightDigitHalfWidth,
                          my + kWeightDigitHalfHeight);
            const int nLabel = marks.nLabel[k][v] > 0 ? marks.nLabel[k][v] : m_nWeight[k][v];
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(kWeightTextColor);
            dc.DrawText(CString(static_cast<char>('0' + nLabel)), &rcDigit, DT_CENTER);
        }
        dc.SelectObject(pOldPen);
    }

    // A wrong pick of a pair the file does not have: its line and its cross, no label.
    const int a = marks.nWrongFirst, b = marks.nWrongSecond;
    if (a >= 0 && a < 10 && b >= 0 && b < 10 && a != b && nPlace[a] >= 0 && nPlace[b] >= 0 && m_nWeight[a][b] <= 0) {
        const CPoint ptA(nCenterX - m_ptVertex[a].x, nCenterY - m_ptVertex[a].y);
        const CPoint ptB(nCenterX - m_ptVertex[b].x, nCenterY - m_ptVertex[b].y);
        CPen* pOldPen = dc.SelectObject(&penWrong);
        dc.SetBkMode(TRANSPARENT);
        dc.MoveTo(ptA.x, ptA.y);
        dc.LineTo(ptB.x, ptB.y);
        dc.SelectObject(&penWrongCross);
        DrawCross(dc, (ptA.x + ptB.x) / 2, (ptA.y + ptB.y) / 2);
        dc.SelectObject(pOldPen);
    }

    // Then the vertex discs, which cover the ends of the lines.
    for (int i = 0; i < n; i++) {
        int v = m_vVertices[i];
        CPoint pt(nCenterX - m_ptVertex[v].x, nCenterY - m_ptVertex[v].y);
        CBrush brush(kDiscColor);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        CPen* pRim = m_nOrder[v] > 0 ? &penRed : &penGrey;
        if (v == marks.nChosen)
            pRim = m_nOrder[v] > 0 ? &penChosenTreeRim : &penChosenRim;
        CPen* pOldPen = dc.SelectObject(pRim);
        dc.Ellipse(pt.x - kVertexRadius, pt.y - kVertexRadius, pt.x + kVertexRadius, pt.y + kVertexRadius);
        CRect rcDigit(pt.x - kVertexRadius, pt.y - kVertexDigitTop, pt.x + kVertexRadius, pt.y + kVertexRadius);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kVertexTextColor);
        dc.DrawText(CString(static_cast<char>('0' + v)), &rcDigit, DT_CENTER);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
    }
}

// Writes the text centred at the top of the rectangle, in the default colour.
void CSarvTree::DrawMessage(CString strText, CWnd* pWnd, CRect rc)
{
    CClientDC dc(pWnd);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(strText, &rc, DT_CENTER);
}
