// The graph object's window-system side: choosing and loading a file, and
// drawing the graph with its tree.
#include "SarvTree.h"
#include "SarvLayout.h"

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

    char szTitle[] = "Открытие входного файла";
    dlg.m_ofn.lpstrTitle = szTitle;

    // Description and pattern pairs, each ended by a NUL; the string's own
    // terminator makes the final double NUL.
    CString strFilter = "Все файлы";
    strFilter += '\0';
    strFilter += "*.*";
    strFilter += '\0';
    strFilter += "Входные файлы (*.in)";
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
    CClientDC dc(pWnd);
    CPen penGrey(PS_SOLID, 1, kEdgeColor);
    CPen penRed(PS_SOLID, 1, kTreeColor);

    int n = static_cast<int>(m_vVertices.size());
    if (n == 0)
        return;

    // The step is kept in single precision: the layout the user knows puts
    // some vertices one pixel inside the exact circle.
    float fStep = static_cast<float>(6.283185307179586 / n);
    for (int i = 0; i < n; i++) {
        int v = m_vVertices[i];
        double angle = i * static_cast<double>(fStep);
        m_ptVertex[v].x = static_cast<int>(nRadius * std::sin(angle));
        m_ptVertex[v].y = static_cast<int>(nRadius * std::cos(angle));
    }

    // Edges and their weight labels first; each edge is drawn from both ends,
    // so its label ends up above any line drawn across it in between.
    for (int i = 0; i < n; i++) {
        int v = m_vVertices[i];
        CPoint ptV(nCenterX - m_ptVertex[v].x, nCenterY - m_ptVertex[v].y);
        CPen* pOldPen = dc.SelectObject(&penGrey);
        for (int k = 0; k < 10; k++) {
            if (m_nWeight[k][v] <= 0)
                continue;
            dc.SelectObject(m_nTree[k][v] == 1 ? &penRed : &penGrey);
            CPoint ptK(nCenterX - m_ptVertex[k].x, nCenterY - m_ptVertex[k].y);
            dc.MoveTo(ptV.x, ptV.y);
            dc.LineTo(ptK.x, ptK.y);

            int mx = (ptK.x + ptV.x) / 2;
            int my = (ptK.y + ptV.y) / 2;
            dc.Ellipse(mx - kWeightRadius, my - kWeightRadius, mx + kWeightRadius, my + kWeightRadius);
            CRect rcDigit(mx - kWeightDigitHalfWidth, my - kWeightDigitHalfHeight, mx + kWeightDigitHalfWidth,
                          my + kWeightDigitHalfHeight);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(kWeightTextColor);
            dc.DrawText(CString(static_cast<char>('0' + m_nWeight[k][v])), &rcDigit, DT_CENTER);
        }
        dc.SelectObject(pOldPen);
    }

    // Then the vertex discs, which cover the ends of the lines.
    for (int i = 0; i < n; i++) {
        int v = m_vVertices[i];
        CPoint pt(nCenterX - m_ptVertex[v].x, nCenterY - m_ptVertex[v].y);
        CBrush brush(kDiscColor);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        CPen* pOldPen = dc.SelectObject(m_nOrder[v] > 0 ? &penRed : &penGrey);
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
