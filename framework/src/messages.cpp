// Message dispatch: a message sent to a window's object runs the first
// handler of its class's map chain, else the default handling; the message
// being handled is kept for CWnd::Default.
#include "core.h"

#include <fw/app.h>
#include <fw/shell.h>

namespace {

struct CurrentMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
// The innermost message being handled, one for all windows; message 0 while none is.
CurrentMessage g_current;

// Keeps the message being handled for CWnd::Default, also across nesting.
class MessageScope {
public:
    // The old message is saved by the initialiser before the body overwrites it. The destructor
    // puts it back, so a handler that sends another message can still call Default for its own
    // afterwards.
    MessageScope(UINT m, WPARAM w, LPARAM l) : m_saved(g_current) { g_current = {m, w, l}; }
    ~MessageScope() { g_current = m_saved; }

private:
    CurrentMessage m_saved;
};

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

// Packs id into the low word and code into the high word, as OnCmdMsgFromMap takes them apart.
// Both are cut to 16 bits, so an id of -1 travels as 0xFFFF.
LRESULT SendCommand(FwWindow* dlg, UINT code, int id, FwWindow* ctl)
{
    return Send(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), static_cast<WORD>(code)),
                reinterpret_cast<LPARAM>(ctl));
}

}  // namespace fw

// ---------------------------------------------------------------------------

CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

// The end of every chain: the entry with message 0 stops the inner loop, and the null base map
// stops the outer one.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

// Walks from the object's own class toward its bases, so a derived class's entry hides a base's
// for the same message. True means a handler ran, even if its result was 0; otherwise pResult is
// left alone.
bool CCmdTarget::OnCmdMsgFromMap(UINT nMessage, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nMessage != 0; ++e) {
            if (e->nMessage != nMessage)
                continue;
            // A command must also match in code and id. The entry's id is masked to 16 bits
            // because the sent one was cut the same way.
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

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageScope scope(message, wParam, lParam);
    return WindowProc(message, wParam, lParam);
}

// The window's own map comes first, then the application's for a dialog's commands, then the
// default handling. The first handler found ends the search, whatever it returns.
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
        // The low four bits of a system command are not part of its id: 0xF063 still counts as
        // SC_CLOSE, 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            return SendMessage(WM_CLOSE);
        return 0;
    case WM_CLOSE: {
        // A dialog closes as cancelled, unless its cancel button is disabled.
        FwWindow* cancel = m_hWnd->Child(IDCANCEL);
        if (cancel && !cancel->enabled)
            return 0;
        // Sent as a click on Cancel, so closing runs the program's IDCANCEL handler. Without a
        // cancel button the command still goes out, with a null control.
        return SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
    }
    case WM_DROPFILES:
        // Frees the drop when no handler took it. A handler that calls DragFinish itself must not
        // pass the message on to here as well.
        DragFinish(reinterpret_cast<HDROP>(wParam));
        return 0;
    default:
        return 0;
    }
}

void CWnd::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Uses the arguments given, not the kept message, so an override may pass on a different nID.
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
    // Goes straight to the default handling with the message as it was sent: the maps are not
    // searched again, which would re-enter the calling handler, and arguments the handler changed
    // have no effect.
    return DefWindowProc(g_current.message, g_current.wParam, g_current.lParam);
}
