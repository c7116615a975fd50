// The main window and the About box it opens from the system menu.
#include "SarvDlg.h"

#include "HelpDial.h"
#include "PracticeDlg.h"
#include "SarvLayout.h"
#include "SarvStepText.h"

/////////////////////////////////////////////////////////////////////////////
// CAboutDlg: the About box

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    enum { IDD = IDD_ABOUTBOX };

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CSarvDlg: the main window

// Timer 1 is both the redraw request (1 ms, from the buttons) and the play
// timer (m_nDelay ms); only its handler draws.
static const UINT_PTR kTimer = 1;
static const UINT kRedrawPeriod = 1;

// The play delay in milliseconds: its first value and the range the field takes.
static const int kInitialDelay = 500;
static const int kMinDelay = 0;
static const int kMaxDelay = 10000;

CSarvDlg::CSarvDlg(CWnd* pParent) : CDialog(CSarvDlg::IDD, pParent)
{
    m_nDelay = kInitialDelay;
    m_nRadius = kGraphRadius;
    m_bAuto = false;
    m_pCanvas = nullptr;
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

// Called to attach the step buttons and to move the delay between its field
// and m_nDelay.
void CSarvDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AUTO, m_btnAuto);
    DDX_Control(pDX, IDC_BACK, m_btnBack);
    DDX_Control(pDX, IDC_FORWARD, m_btnForward);
    // Exchanged through a copy, so that a delay the range check refuses
    // never replaces the one in use.
    int nDelay = m_nDelay;
    DDX_Text(pDX, IDC_DELAY, nDelay);
    DDV_MinMaxInt(pDX, nDelay, kMinDelay, kMaxDelay);
    m_nDelay = nDelay;
}

BEGIN_MESSAGE_MAP(CSarvDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_APPLY, OnButtonApply)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_AUTO, OnButtonAuto)
    ON_BN_CLICKED(IDC_HELPBTN, OnButtonHelp)
    ON_BN_CLICKED(IDC_FORWARD, OnButtonForward)
    ON_BN_CLICKED(IDC_OPEN, OnButtonOpen)
    ON_BN_CLICKED(IDC_BACK, OnButtonBack)
    ON_EN_KILLFOCUS(IDC_DELAY, OnKillfocusDelay)
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CSarvDlg message handlers

// Called once the controls exist, before the window is shown.
BOOL CSarvDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu != nullptr) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
        CString strPracticeMenu;
        strPracticeMenu.LoadString(IDS_PRACTICE_MENU);
        if (!strPracticeMenu.IsEmpty())
            pSysMenu->AppendMenu(MF_STRING, IDM_PRACTICE, strPracticeMenu);
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The inside of the frame's one-pixel sunken border.
    GetDlgItem(IDC_CANVAS)->GetWindowRect(&m_rcGraph);
    ScreenToClient(&m_rcGraph);
    m_rcGraph.top += 1;
    m_rcGraph.bottom -= 1;
    m_rcGraph.left += 1;
    m_rcGraph.right -= 1;

    m_pCanvas = this;
    m_ptCenter = kGraphCenter;

    m_btnBack.EnableWindow(FALSE);
    m_btnForward.EnableWindow(FALSE);
    m_btnAuto.EnableWindow(FALSE);

    // Files dropped on the window open like a chosen one; so does a file
    // named on the command line, now that the controls exist.
    DragAcceptFiles();
    if (!m_strStartFile.IsEmpty())
        ShowOpenResult(m_tree.OpenGraphFile(m_strStartFile));

    return TRUE;
}

// Called when an item of the system menu is chosen: the About item and the
// practice window (on the graph shown here) here, everything else as usual.
void CSarvDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else if ((nID & 0xFFF0) == IDM_PRACTICE) {
        CPracticeDlg dlgPractice(this);
        dlgPractice.TakeGraph(m_tree);
        dlgPractice.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// Called when the window needs painting: the icon when minimised, otherwise the
// controls. The graph is drawn only by OnTimer.
void CSarvDlg::OnPaint()
{
    if (IsIconic()) {
        CPaintDC dc(this);
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        int cxIcon = GetSystemMetrics(SM_CXICON);
        int cyIcon = GetSystemMetrics(SM_CYICON);
        CRect rect;
        GetClientRect(&rect);
        int x = (rect.Width() - cxIcon + 1) / 2;
        int y = (rect.Height() - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        CDialog::OnPaint();
    }
}

// Called for the cursor to show while the minimised window is dragged.
HCURSOR CSarvDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}

// Called when "Ок" is clicked. Nothing to do: a new delay takes effect when
// the field loses the focus to it.
void CSarvDlg::OnButtonApply()
{
}

// Called when timer 1 ticks: one step when playing, otherwise the end of a
// redraw request; then the whole picture is drawn afresh.
void CSarvDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (m_bAuto) {
        if (!m_tree.StepForward()) {
            m_btnForward.EnableWindow(FALSE);
            m_btnAuto.EnableWindow(FALSE);
            m_btnBack.EnableWindow(TRUE);
            KillTimer(kTimer);
            m_bAuto = false;
        }
    } else {
        KillTimer(kTimer);
    }

    CBrush brush(kGraphBackColor);
    CClientDC dc(this);
    dc.FillRect(&m_rcGraph, &brush);
    m_tree.Draw(m_pCanvas, m_ptCenter.x, m_ptCenter.y, m_nRadius);
    // The picture in words for screen readers: the text of the graph's
    // frame, which is never drawn.
    GetDlgItem(IDC_CANVAS)->SetWindowText(DescribeTree(m_tree).c_str());

    CDialog::OnTimer(nIDEvent);
}

// Called when "Авто" is clicked: starts or stops playing.
void CSarvDlg::OnButtonAuto()
{
    if (m_bAuto) {
        m_bAuto = false;
        m_btnForward.EnableWindow(TRUE);
        m_btnBack.EnableWindow(TRUE);
        KillTimer(kTimer);
    } else {
        m_bAuto = true;
        m_btnForward.EnableWindow(FALSE);
        m_btnBack.EnableWindow(FALSE);
        SetTimer(kTimer, static_cast<UINT>(m_nDelay), nullptr);
    }
}

// Called when "Помощь" is clicked.
void CSarvDlg::OnButtonHelp()
{
    CHelpDial dlgHelp;
    dlgHelp.DoModal();
}

// Called when ">>" is clicked: one vertex more, drawn at the next tick.
void CSarvDlg::OnButtonForward()
{
    if (!m_tree.StepForward()) {
        m_btnForward.EnableWindow(FALSE);
        m_btnAuto.EnableWindow(FALSE);
        m_btnBack.EnableWindow(TRUE);
    }
    m_btnBack.EnableWindow(TRUE);
    SetTimer(kTimer, kRedrawPeriod, nullptr);
}

// Called when "Открыть" is clicked: a new graph, or the error text for a file
// that does not load.
void CSarvDlg::OnButtonOpen()
{
    ShowOpenResult(m_tree.OpenGraph());
}

// A loaded graph is drawn at the next tick, from the start; a file that did
// not load leaves the error text; a cancelled choice only stops play.
void CSarvDlg::ShowOpenResult(int nResult)
{
    if (nResult == kGraphLoaded) {
        m_btnForward.EnableWindow(TRUE);
        m_btnAuto.EnableWindow(TRUE);
        m_btnBack.EnableWindow(FALSE);
        KillTimer(kTimer);
        SetTimer(kTimer, kRedrawPeriod, nullptr);
    }
    if (nResult == kInputError) {
        CBrush brush(kGraphBackColor);
        CClientDC dc(this);
        dc.FillRect(&m_rcGraph, &brush);
        CRect rcMessage = kMessageRect;
        m_btnForward.EnableWindow(FALSE);
        m_btnAuto.EnableWindow(FALSE);
        m_btnBack.EnableWindow(FALSE);
        // A play timer still running would wipe the message at its next tick.
        KillTimer(kTimer);
        CString strError;
        strError.LoadString(IDS_INPUT_ERROR);
        m_tree.DrawMessage(strError, this, rcMessage);
        GetDlgItem(IDC_CANVAS)->SetWindowText(strError);
    }
    m_bAuto = false;
}

// Called when "<<" is clicked: one vertex less, drawn at the next tick.
void CSarvDlg::OnButtonBack()
{
    if (!m_tree.StepBack()) {
        m_btnForward.EnableWindow(TRUE);
        m_btnAuto.EnableWindow(TRUE);
        m_btnBack.EnableWindow(FALSE);
    }
    m_btnForward.EnableWindow(TRUE);
    m_btnAuto.EnableWindow(TRUE);
    SetTimer(kTimer, kRedrawPeriod, nullptr);
}

// Called when the delay field loses the focus: takes its value, and restarts
// the play period from now.
void CSarvDlg::OnKillfocusDelay()
{
    UpdateData(TRUE);
    if (m_bAuto) {
        KillTimer(kTimer);
        SetTimer(kTimer, static_cast<UINT>(m_nDelay), nullptr);
    }
}

// Called when files are dropped on the window: the first one opens as if it
// had been chosen through "Открыть"; the others are ignored.
void CSarvDlg::OnDropFiles(HDROP hDropInfo)
{
    if (DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0) > 0) {
        UINT nLength = DragQueryFile(hDropInfo, 0, nullptr, 0);
        CString strPath;
        DragQueryFile(hDropInfo, 0, strPath.GetBuffer(static_cast<int>(nLength)), nLength + 1);
        strPath.ReleaseBuffer();
        ShowOpenResult(m_tree.OpenGraphFile(strPath));
    }
    DragFinish(hDropInfo);
}
