// A small program on the framework that exercises the window backend: enabled
// states, a timer drawing into the window's picture, the data exchange with
// its validation message, the file dialog, a nested modal dialog, the help
// window (F1), the system menu, and keys and presses that no control takes.
// It reports what happens on stdout, one line per event, for the end-to-end
// tests to follow.
#include "resource.h"

#include <fw/fw.h>

#include <cstdarg>
#include <cstdio>

namespace {

void Report(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::vprintf(fmt, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

class CDemoAbout : public CDialog {
public:
    CDemoAbout() : CDialog(IDD_DEMO_ABOUT) {}
};

class CDemoDlg : public CDialog {
public:
    CDemoDlg() : CDialog(IDD_DEMO) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TARGET, m_btnTarget);
        DDX_Text(pDX, IDC_DELAY, m_nDelay);
        DDV_MinMaxInt(pDX, m_nDelay, 0, 10000);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
            CString strAbout;
            strAbout.LoadString(IDS_DEMO_ABOUT);
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_DEMO_ABOUT, strAbout);
        }
        m_hIcon = AfxGetApp()->LoadIcon(IDR_DEMOICON);
        SetIcon(m_hIcon, TRUE);
        SetIcon(m_hIcon, FALSE);
        Report("init");
        return TRUE;
    }

    // "Вкл": enables or disables "Цель".
    void OnButtonToggle()
    {
        BOOL enable = !m_btnTarget.IsWindowEnabled();
        m_btnTarget.EnableWindow(enable);
        Report("toggle %d", enable);
    }

    void OnButtonTarget() { Report("target"); }
    void OnButtonApply() { Report("apply"); }

    // "Таймер": starts or stops timer 1 with the delay as its period.
    void OnButtonTimer()
    {
        m_bTimer = !m_bTimer;
        if (m_bTimer)
            SetTimer(1, static_cast<UINT>(m_nDelay), nullptr);
        else
            KillTimer(1);
        if (m_bTimer)
            Report("timer on %d", m_nDelay);
        else
            Report("timer off");
    }

    // Each tick paints the marker square in the next colour and a dot per tick.
    void OnTimer(UINT_PTR nIDEvent)
    {
        static const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255)};
        ++m_nTicks;
        CClientDC dc(this);
        CBrush marker(colours[m_nTicks % 3]);
        CRect square(300, 220, 340, 260);
        dc.FillRect(&square, &marker);
        CBrush dot(RGB(0, 0, 0));
        CRect rcDot(20 + (m_nTicks % 60) * 10, 70, 26 + (m_nTicks % 60) * 10, 76);
        dc.FillRect(&rcDot, &dot);
        Report("tick %d", m_nTicks);
        CDialog::OnTimer(nIDEvent);
    }

    void OnKillfocusDelay()
    {
        if (UpdateData(TRUE)) {
            Report("delay %d", m_nDelay);
            if (m_bTimer)
                SetTimer(1, static_cast<UINT>(m_nDelay), nullptr);
        } else {
            Report("delay refused");
        }
    }

    void OnButtonOpen()
    {
        char szFile[260] = "";
        CFileDialog fd(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
        CString strFilter = "Все файлы";
        strFilter += '\0';
        strFilter += "*.*";
        strFilter += '\0';
        strFilter += "Входные файлы (*.in)";
        strFilter += '\0';
        strFilter += "*.in";
        strFilter += '\0';
        fd.m_ofn.lpstrFile = szFile;
        fd.m_ofn.lpstrTitle = "Открытие входного файла";
        fd.m_ofn.lpstrFilter = strFilter;
        fd.m_ofn.nFilterIndex = 2;
        if (fd.DoModal() == IDOK)
            Report("open ok %s", static_cast<const char*>(fd.GetPathName()));
        else
            Report("open cancel");
    }

    void OnButtonAbout()
    {
        CDemoAbout dlg;
        dlg.DoModal();
        Report("about closed");
    }

    // Keys and characters no control took, and presses off the controls.
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        (void)nRepCnt;
        (void)nFlags;
        Report("keydown %u", nChar);
    }

    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        (void)nRepCnt;
        (void)nFlags;
        Report("char %u", nChar);
    }

    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        Report("lbutton %u %d %d", nFlags, point.x, point.y);
    }

    void OnSysCommand(UINT nID, LPARAM lParam)
    {
        Report("syscmd %d", static_cast<int>(nID));
        if ((nID & 0xFFF0) == IDM_DEMO_ABOUT)
            OnButtonAbout();
        else
            CDialog::OnSysCommand(nID, lParam);
    }

    DECLARE_MESSAGE_MAP()

private:
    CButton m_btnTarget;
    int m_nDelay = 200;
    bool m_bTimer = false;
    int m_nTicks = 0;
    HICON m_hIcon = nullptr;
};

BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_TOGGLE, OnButtonToggle)
    ON_BN_CLICKED(IDC_TARGET, OnButtonTarget)
    ON_BN_CLICKED(IDC_APPLY, OnButtonApply)
    ON_BN_CLICKED(IDC_TIMER, OnButtonTimer)
    ON_BN_CLICKED(IDC_OPEN, OnButtonOpen)
    ON_BN_CLICKED(IDC_ABOUT, OnButtonAbout)
    ON_EN_KILLFOCUS(IDC_DELAY, OnKillfocusDelay)
END_MESSAGE_MAP()

class CDemoApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        CDemoDlg dlg;
        m_pMainWnd = &dlg;
        INT_PTR nResponse = dlg.DoModal();
        Report("exit %d", static_cast<int>(nResponse));
        return FALSE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CDemoApp theApp;

}  // namespace
