// Windows (CWnd): the program's side of a window record, its state,
// geometry, text, timers, icons and system menu, each change told to the port.
#include "core.h"

#include <fw/app.h>

#include <algorithm>

namespace {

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

}  // namespace fw

// ---------------------------------------------------------------------------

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
