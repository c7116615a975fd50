#include "fwtest.h"

#include <fw/sim.h>

// Canvases drawn without a harness write their pictures with the harness's painter too.
static const bool g_painterSet = [] {
    fw::SetPainter(fw::sim::MakeHostPainter());
    return true;
}();

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
    ON_COMMAND(ID_APP_ONLY, OnAppCommand)
END_MESSAGE_MAP()

CTestApp theApp;

BOOL CTestApp::InitInstance()
{
    if (m_onInit)
        m_onInit();
    return FALSE;
}

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
    ON_BN_CLICKED(IDC_FIRST, OnFirst)
    ON_BN_CLICKED(IDC_SECOND, OnSecond)
    ON_EN_KILLFOCUS(IDC_VALUE, OnKillfocusValue)
    ON_EN_SETFOCUS(IDC_VALUE, OnSetfocusValue)
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_DROPFILES()
END_MESSAGE_MAP()

void CTestDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIRST, m_btnFirst);
    DDX_Text(pDX, IDC_VALUE, m_nValue);
    DDV_MinMaxInt(pDX, m_nValue, 0, 10000);
}

BOOL CTestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CMenu* pMenu = GetSystemMenu(FALSE)) {
        CString strAbout;
        strAbout.LoadString(IDS_ABOUT);
        pMenu->AppendMenu(MF_SEPARATOR);
        pMenu->AppendMenu(MF_STRING, IDM_ABOUT, strAbout);
    }
    if (CWnd* pFrame = GetDlgItem(IDC_CANVAS)) {
        pFrame->GetWindowRect(&m_rcFrame);
        ScreenToClient(&m_rcFrame);
    }
    m_events.push_back("init");
    return TRUE;
}

void CTestDlg::OnFirst()
{
    m_events.push_back("first");
    if (m_onFirst)
        m_onFirst();
}

void CTestDlg::OnSecond()
{
    m_events.push_back("second");
    if (m_onSecond)
        m_onSecond();
}

void CTestDlg::OnKillfocusValue()
{
    m_events.push_back("killfocus");
    if (m_bValidateOnKillFocus)
        UpdateData(TRUE);
}

void CTestDlg::OnSetfocusValue()
{
    m_events.push_back("setfocus");
}

void CTestDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (m_onTimer)
        m_onTimer(nIDEvent);
    CDialog::OnTimer(nIDEvent);
}

void CTestDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == IDM_ABOUT)
        m_events.push_back("about");
    else
        CDialog::OnSysCommand(nID, lParam);
}

void CTestDlg::OnPaint()
{
    m_events.push_back("paint");
    CDialog::OnPaint();
}

void CTestDlg::OnDropFiles(HDROP hDropInfo)
{
    m_events.push_back("drop");
    if (m_onDrop)
        m_onDrop(hDropInfo);
    CDialog::OnDropFiles(hDropInfo);
}

BEGIN_MESSAGE_MAP(CDerivedDlg, CTestDlg)
    ON_BN_CLICKED(IDC_FIRST, OnFirstDerived)
END_MESSAGE_MAP()
