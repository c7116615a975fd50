// The practice window: the student grows the tree by hand, picking each next
// edge with the mouse or by its vertices' digits, and is told why a pick is
// wrong.
#pragma once

#include "Practice.h"
#include "resource.h"

#include <fw/fw.h>

class CPracticeDlg : public CDialog {
public:
    explicit CPracticeDlg(CWnd* pParent = nullptr);

    enum { IDD = IDD_PRACTICE };

    // The graph and the student's tree.
    CPractice m_practice;
    // Where it is drawn: the main window's centre and radius (SarvLayout.h),
    // the graph area measured from the template's frame.
    CWnd* m_pCanvas;
    CPoint m_ptCenter;
    int m_nRadius;
    CRect m_rcGraph;

    CButton m_btnHint;
    CButton m_btnShowMove;
    CButton m_btnUndo;
    CButton m_btnRestart;

    // A file to open as the window starts (named on the command line);
    // empty for none.
    CString m_strStartFile;

    // Practise on this graph (the main window's), from the start; before DoModal.
    void TakeGraph(const CSarvTree& tree);

protected:
    HICON m_hIcon;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter presses the focused button; there is no other default to end with.
    void OnOK() override;
    // Escape forgets the first vertex of a pair, if one is typed; else the
    // window closes.
    void OnCancel() override;

    // The run's answer to an action: the feedback line, the counters, the
    // buttons, and the picture at the next tick.
    void ShowEvent(const PracticeEvent& event);
    // The window's answer to an opened file, as the main window's.
    void ShowOpenResult(int nResult);

    // Message map functions.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnButtonOpen();
    void OnButtonHint();
    void OnButtonShowMove();
    void OnButtonUndo();
    void OnButtonRestart();
    void OnButtonClose();

    DECLARE_MESSAGE_MAP()
};
