// The graph object's window-system side: choosing and loading a file, and
// drawing the graph with its tree.
#include "SarvTree.h"

#include <fw/fw.h>

#include <cmath>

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
        return 2;

    m_strName = dlg.GetFileName();
    m_strPath = dlg.GetPathName();
    Reset();
    if (Load(m_strPath)) {
        BuildVertexList();
        SortEdges();
        return 0;
    }
    return 1;
}

void CSarvTree::Draw(CWnd* pWnd, int nCenterX, int nCenterY, int nRadius)
{
    CClientDC dc(pWnd);
    CPen penGrey(PS_SOLID, 1, RGB(70, 70, 70));
    CPen penRed(PS_SOLID, 1, RGB(250, 0, 0));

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
            dc.Ellipse(mx - 8, my - 8, mx + 8, my + 8);
            CRect rcDigit(mx - 5, my - 7, mx + 5, my + 7);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(0, 0, 250));
            dc.DrawText(CString(static_cast<char>('0' + m_nWeight[k][v])), &rcDigit, DT_CENTER);
        }
        dc.SelectObject(pOldPen);
    }

    // Then the vertex discs, which cover the ends of the lines.
    for (int i = 0; i < n; i++) {
        int v = m_vVertices[i];
        CPoint pt(nCenterX - m_ptVertex[v].x, nCenterY - m_ptVertex[v].y);
        CBrush brush(RGB(170, 170, 170));
        CBrush* pOldBrush = dc.SelectObject(&brush);
        CPen* pOldPen = dc.SelectObject(m_nOrder[v] > 0 ? &penRed : &penGrey);
        dc.Ellipse(pt.x - 15, pt.y - 15, pt.x + 15, pt.y + 15);
        CRect rcDigit(pt.x - 15, pt.y - 8, pt.x + 15, pt.y + 15);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(150, 250, 150));
        dc.DrawText(CString(static_cast<char>('0' + v)), &rcDigit, DT_CENTER);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
    }
}

void CSarvTree::DrawMessage(CString strText, CWnd* pWnd, CRect rc)
{
    CClientDC dc(pWnd);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(strText, &rc, DT_CENTER);
}
