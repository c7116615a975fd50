// The practice window: its buttons, the picks by mouse and keyboard, and the
// picture with its marks.
#include "PracticeDlg.h"

#include "GraphHit.h"
#include "PracticeText.h"
#include "SarvLayout.h"

/////////////////////////////////////////////////////////////////////////////
// CPracticeDlg

// Timer 1 is the redraw request, as in the main window: only its handler draws.
static const UINT_PTR kTimer = 1;
static const UINT kRedrawPeriod = 1;

CPracticeDlg::CPracticeDlg(CWnd* pParent) : CDialog(CPracticeDlg::IDD, pParent)
{
    m_nRadius = kGraphRadius;
    m_pCanvas = nullptr;
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

// A copy, so that the main window's graph and tree stay as they are.
void CPracticeDlg::TakeGraph(const CSarvTree& tree)
{
    m_practice.m_tree = tree;
    m_practice.Begin();
}

// Called to attach the buttons whose state follows the run.
void CPracticeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HINT, m_btnHint);
    DDX_Control(pDX, IDC_SHOW_MOVE, m_btnShowMove);
    DDX_Control(pDX, IDC_UNDO, m_btnUndo);
    DDX_Control(pDX, IDC_RESTART, m_btnRestart);
}

BEGIN_MESSAGE_MAP(CPracticeDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_TIMER()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_OPEN, OnButtonOpen)
    ON_BN_CLICKED(IDC_HINT, OnButtonHint)
    ON_BN_CLICKED(IDC_SHOW_MOVE, OnButtonShowMove)
    ON_BN_CLICKED(IDC_UNDO, OnButtonUndo)
    ON_BN_CLICKED(IDC_RESTART, OnButtonRestart)
    ON_BN_CLICKED(IDC_CLOSE, OnButtonClose)
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CPracticeDlg message handlers

// Called once the controls exist, before the window is shown.
BOOL CPracticeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The inside of the frame's one-pixel sunken border.
    GetDlgItem(IDC_CANVAS)->GetWindowRect(&m_rcGraph);
    ScreenToClient(&m_rcGraph);
    m_rcGraph.DeflateRect(1, 1);

    m_pCanvas = this;
    m_ptCenter = kGraphCenter;

    if (!m_strStartFile.IsEmpty())
        ShowOpenResult(m_practice.m_tree.OpenGraphFile(m_strStartFile));
    else
        ShowEvent(m_practice.Begin());

    return TRUE;
}

// Called for Enter when no button has the focus: nothing to end the run with.
void CPracticeDlg::OnOK()
{
}

// Called for Escape: a typed first vertex is forgotten first.
void CPracticeDlg::OnCancel()
{
    if (m_practice.ChosenVertex() >= 0)
        ShowEvent(m_practice.Forget());
    else
        CDialog::OnCancel();
}

// Called when an item of the window menu is chosen: "Close" closes whatever
// is typed, unlike Escape.
void CPracticeDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    if ((nID & 0xFFF0) == SC_CLOSE)
        EndDialog(IDCANCEL);
    else
        CDialog::OnSysCommand(nID, lParam);
}

// Called when timer 1 ticks: the whole picture drawn afresh, with its marks.
void CPracticeDlg::OnTimer(UINT_PTR nIDEvent)
{
    KillTimer(kTimer);

    CBrush brush(kGraphBackColor);
    CClientDC dc(this);
    dc.FillRect(&m_rcGraph, &brush);
    m_practice.m_tree.Draw(m_pCanvas, m_ptCenter.x, m_ptCenter.y, m_nRadius, m_practice.Marks());
    // For screen readers: the frame's text, never drawn, names the picture,
    // and it is what changes with each answer.
    CString strFeedback;
    GetDlgItem(IDC_FEEDBACK)->GetWindowText(strFeedback);
    GetDlgItem(IDC_CANVAS)->SetWindowText((strFeedback.str() + ". " + DescribePicture(m_practice)).c_str());

    CDialog::OnTimer(nIDEvent);
}

// Called for a character typed outside any field: a vertex's digit.
void CPracticeDlg::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar >= '0' && nChar <= '9')
        ShowEvent(m_practice.PickVertex(static_cast<int>(nChar - '0')));
    else
        CDialog::OnChar(nChar, nRepCnt, nFlags);
}

// Called for a left click on the window outside its buttons: in the graph
// area, a vertex or an edge is picked.
void CPracticeDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    (void)nFlags;
    if (!m_practice.HasGraph() || !m_rcGraph.PtInRect(point))
        return;
    const GraphHit hit = HitTest(m_practice.m_tree, m_ptCenter.x, m_ptCenter.y, m_nRadius, point);
    if (hit.kind == GraphHit::Kind::Vertex)
        ShowEvent(m_practice.PickVertex(hit.a));
    if (hit.kind == GraphHit::Kind::Edge)
        ShowEvent(m_practice.PickEdge(hit.a, hit.b));
}

// Called when "Открыть" is clicked: another graph to practise on.
void CPracticeDlg::OnButtonOpen()
{
    ShowOpenResult(m_practice.m_tree.OpenGraph());
}

// Called when "Подсказка" is clicked: the cut marked.
void CPracticeDlg::OnButtonHint()
{
    ShowEvent(m_practice.Hint());
}

// Called when "Показать ход" is clicked: the main window's move made.
void CPracticeDlg::OnButtonShowMove()
{
    ShowEvent(m_practice.ShowMove());
}

// Called when "Отменить ход" is clicked: the last vertex taken back.
void CPracticeDlg::OnButtonUndo()
{
    ShowEvent(m_practice.Undo());
}

// Called when "Заново" is clicked: the same graph from the start.
void CPracticeDlg::OnButtonRestart()
{
    ShowEvent(m_practice.Begin());
}

// Called when "Закрыть" is clicked.
void CPracticeDlg::OnButtonClose()
{
    EndDialog(IDCANCEL);
}

// The words first, then the buttons for the state the event left, then the
// picture at the next tick. An action that changed nothing leaves all as it
// is (the error text of a file that did not load included).
void CPracticeDlg::ShowEvent(const PracticeEvent& event)
{
    if (event.kind == PracticeEvent::Kind::None)
        return;
    GetDlgItem(IDC_FEEDBACK)->SetWindowText(FeedbackLine(m_practice, event).c_str());
    GetDlgItem(IDC_PROGRESS)->SetWindowText(ProgressLine(m_practice).c_str());

    m_btnHint.EnableWindow(m_practice.Started() && !m_practice.Finished());
    m_btnShowMove.EnableWindow(m_practice.HasGraph() && !m_practice.Finished());
    m_btnUndo.EnableWindow(m_practice.Started());
    m_btnRestart.EnableWindow(m_practice.HasGraph());
    SetTimer(kTimer, kRedrawPeriod, nullptr);
}

// A loaded graph is practised from the start; a file that did not load
// leaves the main window's error text in the graph area; a cancelled choice
// changes nothing.
void CPracticeDlg::ShowOpenResult(int nResult)
{
    if (nResult == kGraphLoaded)
        ShowEvent(m_practice.Begin());
    if (nResult == kInputError) {
        ShowEvent(m_practice.Begin());
        // The redraw just asked for would wipe the message at its tick.
        KillTimer(kTimer);
        CBrush brush(kGraphBackColor);
        CClientDC dc(this);
        dc.FillRect(&m_rcGraph, &brush);
        CString strError;
        strError.LoadString(IDS_INPUT_ERROR);
        m_practice.m_tree.DrawMessage(strError, this, kMessageRect);
        CString strOpen;
        strOpen.LoadString(IDS_PRACTICE_NO_GRAPH);
        const std::string strFeedback = strError.str() + " " + strOpen.str();
        GetDlgItem(IDC_FEEDBACK)->SetWindowText(strFeedback.c_str());
        GetDlgItem(IDC_CANVAS)->SetWindowText(strError);
    }
}
