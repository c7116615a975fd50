// Message maps, windows, buttons and menus.
#include "core.h"

#include <fw/app.h>
#include <fw/ddx.h>
#include <fw/shell.h>

#include <algorithm>

namespace {

struct CurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
CurrentMessage g_current;

// Keeps the message being handled for CWnd::Default, also across nesting.
class MessageScope {
public:
    MessageScope(UINT m, WPARAM w, LPARAM l) : m_saved(g_current) { g_current = {m, w, l}; }
    ~MessageScope() { g_current = m_saved; }

private:
    CurrentMessage m_saved;
};

CPoint ClientOrigin(const FwWindow* w)
{
    CPoint p(w->rect.left, w->rect.top);
    if (w->kind != FwWindow::Kind::Dialog && w->parent) {
        CPoint q = ClientOrigin(w->parent);
        p.x += q.x;
        p.y += q.y;
    }
    return p;
}

}  // namespace

namespace fw {

LRESULT Send(FwWindow* w, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandle(w);
    if (!pWnd)
        return 0;
    MessageScope scope(message, wParam, lParam);
    return pWnd->WindowProc(message, wParam, lParam);
}

LRESULT SendCommand(FwWindow* dlg, UINT code, int id, FwWindow* ctl)
{
    return Send(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(ctl));
}

void SetEnabled(FwWindow* w, bool enabled)
{
    if (w->enabled == enabled)
        return;
    w->enabled = enabled;
    // A disabled control takes no keys: the focus moves on first, so the
    // window never holds it on a dead control.
    if (!enabled && w->kind != FwWindow::Kind::Dialog)
        MoveFocusFrom(w);
    if (HasPortWindow(w))
        Windows().UpdateEnabled(w);
}

bool AcceptsInput(const FwWindow* dlg)
{
    return dlg && IsOpenDialog(dlg) && dlg->enabled && !dlg->modalEnded;
}

void SetFocusTo(FwWindow* target)
{
    if (!target || target->kind == FwWindow::Kind::Dialog)
        return;
    FwWindow* dlg = target->TopLevel();
    FwWindow* old = dlg->focus;
    if (old == target)
        return;
    dlg->focus = target;
    if (HasPortWindow(target))
        Windows().SetFocus(target);
    // The losing control hears first; a handler may move the focus again.
    if (old && old->kind == FwWindow::Kind::Edit)
        SendCommand(dlg, EN_KILLFOCUS, old->id, old);
    if (dlg->focus == target && target->kind == FwWindow::Kind::Edit)
        SendCommand(dlg, EN_SETFOCUS, target->id, target);
}

}  // namespace fw

// ---------------------------------------------------------------------------

CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

bool CCmdTarget::OnCmdMsgFromMap(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nMessage != 0; ++e) {
            if (e->nMessage != nMessage)
                continue;
            if (nMessage == WM_COMMAND && (e->nCode != HIWORD(wParam) || (e->nID & 0xFFFF) != LOWORD(wParam)))
                continue;
            LRESULT r = e->pfn(this, wParam, lParam);
            if (pResult)
                *pResult = r;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd && m_hWnd->pWnd == this)
        m_hWnd->pWnd = nullptr;
    m_hWnd = nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (hWnd->pWnd)
        return hWnd->pWnd;
    if (!hWnd->pTempWnd) {
        hWnd->pTempWnd = std::make_unique<CWnd>();
        hWnd->pTempWnd->m_hWnd = hWnd;
    }
    return hWnd->pTempWnd.get();
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    if (!m_hWnd)
        return FALSE;
    BOOL wasDisabled = m_hWnd->enabled ? FALSE : TRUE;
    fw::SetEnabled(m_hWnd, bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_hWnd && m_hWnd->enabled ? TRUE : FALSE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    (void)lpfnTimer;   // timers always come as WM_TIMER
    if (!m_hWnd || m_hWnd->kind != FwWindow::Kind::Dialog)
        return 0;
    if (!fw::HasPortWindow(m_hWnd))
        return 0;
    auto& ids = m_hWnd->timers;
    if (std::find(ids.begin(), ids.end(), nIDEvent) == ids.end())
        ids.push_back(nIDEvent);
    fw::Loop().SetTimer(m_hWnd, nIDEvent, nElapse);
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    if (!m_hWnd)
        return FALSE;
    auto& ids = m_hWnd->timers;
    auto it = std::find(ids.begin(), ids.end(), nIDEvent);
    if (it == ids.end())
        return FALSE;
    ids.erase(it);
    if (fw::HasPortWindow(m_hWnd))
        fw::Loop().KillTimer(m_hWnd, nIDEvent);
    return TRUE;
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert)
{
    if (!m_hWnd || m_hWnd->kind != FwWindow::Kind::Dialog || !(m_hWnd->style & WS_SYSMENU))
        return nullptr;
    if (bRevert || !m_hWnd->sysMenu) {
        m_hWnd->sysMenu = fw::NewSystemMenu();
        if (bRevert)
            return nullptr;
    }
    return m_hWnd->sysMenu.get();
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    if (!m_hWnd || m_hWnd->kind != FwWindow::Kind::Dialog)
        return nullptr;
    HICON& slot = bBigIcon ? m_hWnd->bigIcon : m_hWnd->smallIcon;
    HICON old = slot;
    slot = hIcon;
    if (fw::HasPortWindow(m_hWnd))
        fw::Windows().UpdateIcon(m_hWnd);
    return old;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return m_hWnd ? FromHandle(m_hWnd->Child(nID)) : nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return m_hWnd && m_hWnd->kind != FwWindow::Kind::Dialog ? m_hWnd->id : 0;
}

CWnd* CWnd::GetParent() const
{
    return m_hWnd ? FromHandle(m_hWnd->parent) : nullptr;
}

void CWnd::GetWindowRect(CRect* lpRect) const
{
    if (!m_hWnd || !lpRect)
        return;
    CPoint o = ClientOrigin(m_hWnd);
    *lpRect = CRect(o.x, o.y, o.x + m_hWnd->rect.Width(), o.y + m_hWnd->rect.Height());
}

void CWnd::GetClientRect(CRect* lpRect) const
{
    if (!m_hWnd || !lpRect)
        return;
    *lpRect = CRect(0, 0, m_hWnd->rect.Width(), m_hWnd->rect.Height());
}

void CWnd::ScreenToClient(CRect* lpRect) const
{
    if (!m_hWnd || !lpRect)
        return;
    CPoint o = ClientOrigin(m_hWnd);
    lpRect->OffsetRect(-o.x, -o.y);
}

void CWnd::ScreenToClient(CPoint* lpPoint) const
{
    if (!m_hWnd || !lpPoint)
        return;
    CPoint o = ClientOrigin(m_hWnd);
    lpPoint->x -= o.x;
    lpPoint->y -= o.y;
}

void CWnd::ClientToScreen(CRect* lpRect) const
{
    if (!m_hWnd || !lpRect)
        return;
    CPoint o = ClientOrigin(m_hWnd);
    lpRect->OffsetRect(o.x, o.y);
}

void CWnd::ClientToScreen(CPoint* lpPoint) const
{
    if (!m_hWnd || !lpPoint)
        return;
    CPoint o = ClientOrigin(m_hWnd);
    lpPoint->x += o.x;
    lpPoint->y += o.y;
}

BOOL CWnd::IsIconic() const
{
    if (!m_hWnd || m_hWnd->kind != FwWindow::Kind::Dialog)
        return FALSE;
    return fw::HasPortWindow(m_hWnd) && fw::Windows().IsIconic(m_hWnd) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const
{
    if (!m_hWnd)
        return FALSE;
    for (const FwWindow* w = m_hWnd; w; w = w->kind == FwWindow::Kind::Dialog ? nullptr : w->parent)
        if (!w->visible)
            return FALSE;
    return TRUE;
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    if (!m_hWnd)
        return;
    m_hWnd->text = lpszString ? lpszString : "";
    if (fw::HasPortWindow(m_hWnd))
        fw::Windows().UpdateText(m_hWnd);
}

void CWnd::GetWindowText(CString& rString) const
{
    if (!m_hWnd) {
        rString.Empty();
        return;
    }
    if (m_hWnd->kind == FwWindow::Kind::Edit)
        if (fw::HasPortWindow(m_hWnd))
            m_hWnd->text = fw::Windows().ReadText(m_hWnd);
    rString = CString(m_hWnd->text);
}

CWnd* CWnd::SetFocus()
{
    CWnd* old = GetFocus();
    fw::SetFocusTo(m_hWnd);
    return old;
}

CWnd* CWnd::GetFocus()
{
    FwWindow* dlg = fw::ActiveDialog();
    return dlg ? FromHandle(dlg->focus) : nullptr;
}

void CWnd::DragAcceptFiles(BOOL bAccept)
{
    if (!m_hWnd || m_hWnd->kind != FwWindow::Kind::Dialog)
        return;
    m_hWnd->acceptFiles = bAccept != FALSE;
    if (fw::HasPortWindow(m_hWnd))
        fw::Windows().UpdateAcceptFiles(m_hWnd);
}

void CWnd::Invalidate(BOOL bErase)
{
    (void)bErase;   // the retained picture is shown again as it is
    if (!m_hWnd)
        return;
    if (fw::HasPortWindow(m_hWnd)) {
        CRect rc;
        GetWindowRect(&rc);
        FwWindow* top = m_hWnd->TopLevel();
        rc.OffsetRect(-top->rect.left, -top->rect.top);
        fw::Windows().Invalidate(top, rc);
    }
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const fw::DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageScope scope(message, wParam, lParam);
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (OnCmdMsgFromMap(message, wParam, lParam, &result))
        return result;
    // Commands a dialog does not handle go on to the application (F1's ID_HELP).
    if (message == WM_COMMAND && m_hWnd && m_hWnd->kind == FwWindow::Kind::Dialog)
        if (CWinApp* app = AfxGetApp())
            if (app->OnCmdMsgFromMap(message, wParam, lParam, &result))
                return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    if (!m_hWnd || m_hWnd->kind != FwWindow::Kind::Dialog)
        return 0;
    switch (message) {
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE)
            return SendMessage(WM_CLOSE);
        return 0;
    case WM_CLOSE: {
        // A dialog closes as cancelled, unless its cancel button is disabled.
        FwWindow* cancel = m_hWnd->Child(IDCANCEL);
        if (cancel && !cancel->enabled)
            return 0;
        return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    }
    case WM_DROPFILES:
        DragFinish(reinterpret_cast<HDROP>(wParam));
        return 0;
    default:
        return 0;
    }
}

void CWnd::DoDataExchange(CDataExchange* pDX)
{
    (void)pDX;
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    DefWindowProc(WM_SYSCOMMAND, nID, lParam);
}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnTimer(UINT_PTR nIDEvent)
{
    (void)nIDEvent;
    Default();
}

HCURSOR CWnd::OnQueryDragIcon()
{
    return nullptr;
}

void CWnd::OnDropFiles(HDROP hDropInfo)
{
    (void)hDropInfo;
    Default();
}

LRESULT CWnd::Default()
{
    return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}

// ---------------------------------------------------------------------------

CButton::CButton() = default;
CButton::~CButton() = default;

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    m_items.push_back({nFlags, (nFlags & MF_SEPARATOR) ? 0 : nIDNewItem, lpszNewItem ? lpszNewItem : ""});
    return TRUE;
}
