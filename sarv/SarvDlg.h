// The main window: opens graphs, steps the construction and plays it.
#pragma once

#include "SarvTree.h"
#include "resource.h"

#include <fw/fw.h>

class CSarvDlg : public CDialog {
public:
    explicit CSarvDlg(CWnd* pParent = nullptr);

    enum { IDD = IDD_SARV_DIALOG };

    // Playing, the graph, and where it is drawn: centre and radius from
    // SarvLayout.h, the graph area measured from the template's frame.
    bool m_bAuto;
    CSarvTree m_tree;
    CWnd* m_pCanvas;
    CPoint m_ptCenter;
    int m_nRadius;
    CRect m_rcGraph;

    // Dialog data: the step buttons and the play delay in milliseconds.
    CButton m_btnAuto;
    CButton m_btnBack;
    CButton m_btnForward;
    int m_nDelay;

    // A file to open as the window starts (named on the command line);
    // empty for none.
    CString m_strStartFile;

protected:
    HICON m_hIcon;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The window's answer to an opened file: OpenGraph's result shown.
    void ShowOpenResult(int nResult);

    // Message map functions.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnButtonApply();
    void OnTimer(UINT_PTR nIDEvent);
    void OnButtonAuto();
    void OnButtonHelp();
    void OnButtonForward();
    void OnButtonOpen();
    void OnButtonBack();
    void OnKillfocusDelay();
    void OnDropFiles(HDROP hDropInfo);

    DECLARE_MESSAGE_MAP()
};
