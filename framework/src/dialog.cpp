// Dialogs: windows from templates, modal runs and their owners.
#include "core.h"
#include "resources.h"

#include <fw/app.h>

#include <algorithm>

namespace fw {

namespace {

// Owns the windows. An entry here and its pointer in g_dialogList come and go together, newest
// last.
std::vector<std::unique_ptr<FwWindow>> g_dialogs;
std::vector<FwWindow*> g_dialogList;   // the same, for OpenDialogs()

// Breaks the links between a window tree and its objects, controls included, so that an object
// outliving its window finds a null m_hWnd.
void Detach(FwWindow* w)
{
    if (w->pWnd) {
        w->pWnd->m_hWnd = nullptr;
        w->pWnd = nullptr;
    }
    if (w->pTempWnd)
        w->pTempWnd->m_hWnd = nullptr;
    for (auto& c : w->children)
        Detach(c.get());
}

}  // namespace

const std::vector<FwWindow*>& OpenDialogs()
{
    return g_dialogList;
}

bool IsOpenDialog(const FwWindow* w)
{
    // Compares addresses without looking into w, so it can be asked about a window that may
    // already be destroyed.
    return w && std::find(g_dialogList.begin(), g_dialogList.end(), w) != g_dialogList.end();
}

bool AcceptsInput(const FwWindow* dlg)
{
    return dlg && IsOpenDialog(dlg) && dlg->enabled && !dlg->modalEnded;
}

FwWindow* ActiveDialog()
{
    for (auto it = g_dialogList.rbegin(); it != g_dialogList.rend(); ++it)
        if (!(*it)->modalEnded)
            return *it;
    return nullptr;
}

FwWindow* OwnerFor(CWnd* pParent)
{
    // A control given as parent stands for the dialog it is in.
    if (pParent && pParent->m_hWnd)
        return pParent->m_hWnd->TopLevel();
    return ActiveDialog();
}

bool BeginDialog(CDialog* dlg, std::unique_ptr<FwWindow> tree)
{
    if (!tree) {
        res::DialogTemplate t;
        if (!res::ProgramResources().FindDialog(static_cast<int>(dlg->m_nIDTemplate), t))
            return false;
        tree = BuildDialogTree(t);
    }
    // Looked up before the new window joins the list; otherwise ActiveDialog could return the
    // dialog itself as its own owner.
    FwWindow* owner = OwnerFor(dlg->m_pParentWnd);
    FwWindow* w = tree.get();
    w->parent = owner;
    w->visible = false;
    // An owner at (100, 50) and a template at (10, 20) put the window at (110, 70).
    if (owner)   // the template's position counts from the owner's client area
        w->rect.OffsetRect(owner->rect.left, owner->rect.top);

    bool port = HasPort();
    // The picture has to exist before WM_INITDIALOG, since a device context opened on a window
    // with an empty picture stays closed.
    CreatePicture(w, port ? Windows().DialogBackground() : RGB(255, 255, 255), false);
    PaintStaticFrames(w);

    g_dialogs.push_back(std::move(tree));
    g_dialogList.push_back(w);
    dlg->m_hWnd = w;
    w->pWnd = dlg;
    BumpModalSerial();
    // Only the dialog that disabled the owner enables it again. If the owner was disabled already,
    // ownerDisabled stays false and closing this dialog leaves it so.
    if (owner && owner->enabled) {
        SetEnabled(owner, false);
        w->ownerDisabled = true;
    }
    if (port)
        Windows().Create(w);

    // TRUE from OnInitDialog: the first tab stop gets the focus.
    if (Send(w, WM_INITDIALOG, 0, 0) && !w->modalEnded) {
        for (auto& c : w->children)
            if ((c->style & WS_TABSTOP) && c->enabled && c->visible) {
                SetFocusTo(c.get());
                break;
            }
    }
    // The WM_INITDIALOG handler may have destroyed the window, and w must not be touched then. The
    // answer is still true, as a template or tree was there.
    if (!IsOpenDialog(w))
        return true;
    w->visible = true;
    // A dialog that ended itself during WM_INITDIALOG is not put on the screen.
    if (port && !w->modalEnded)
        Windows().Show(w);
    return true;
}

INT_PTR FinishDialog(CDialog* dlg)
{
    return DestroyDialog(dlg->m_hWnd);
}

INT_PTR DestroyDialog(FwWindow* w)
{
    if (!w || !IsOpenDialog(w))
        return -1;
    // Read now, because the window is freed when this function returns.
    INT_PTR result = w->modalEnded ? w->modalResult : -1;
    bool port = HasPort();
    if (port)
        for (UINT_PTR id : w->timers)
            Loop().KillTimer(w, id);
    w->timers.clear();
    // ownerDisabled is checked first, so an owner disabled by something else is left alone.
    if (w->ownerDisabled && IsOpenDialog(w->parent))
        SetEnabled(w->parent, true);
    w->ownerDisabled = false;
    if (port)
        Windows().Destroy(w);
    ForgetInput(w);
    for (auto& c : w->children)
        ForgetInput(c.get());

    // Must come before Detach, which clears the w->pWnd compared here.
    if (CWinApp* app = AfxGetApp())
        if (w->pWnd && app->m_pMainWnd == w->pWnd)
            app->m_pMainWnd = nullptr;
    Detach(w);
    // Dialogs owned by this one stay open without an owner, rather than keep a pointer to freed
    // memory.
    for (FwWindow* other : g_dialogList)
        if (other->parent == w)
            other->parent = nullptr;

    g_dialogList.erase(std::find(g_dialogList.begin(), g_dialogList.end(), w));
    auto it = std::find_if(g_dialogs.begin(), g_dialogs.end(), [w](const auto& p) { return p.get() == w; });
    // Taken out of the list before it is freed, so the window dies at the end of the function,
    // when neither list mentions it.
    std::unique_ptr<FwWindow> dead = std::move(*it);
    g_dialogs.erase(it);
    return result;
}

void RunCommonModal(FwWindow* owner, const std::function<void()>& show)
{
    BumpModalSerial();
    // Remembered from before the run: an owner that was disabled already stays disabled
    // afterwards. It is looked up again after show, which may have closed it.
    bool disable = owner && owner->enabled && IsOpenDialog(owner);
    if (disable)
        SetEnabled(owner, false);
    show();
    if (disable && IsOpenDialog(owner))
        SetEnabled(owner, true);
}

}  // namespace fw

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    // A window still open (a test that opened it without a loop) goes with its object.
    if (m_hWnd && m_hWnd->pWnd == this && fw::IsOpenDialog(m_hWnd))
        fw::FinishDialog(this);
}

INT_PTR CDialog::DoModal()
{
    // The result is -1 when the dialog already has a window, when no port is installed or when the
    // template is not found.
    if (m_hWnd)
        return -1;
    if (!fw::HasPort() || !fw::BeginDialog(this))
        return -1;
    FwWindow* w = m_hWnd;
    // The loop is skipped when OnInitDialog already ended the dialog, or when its window is gone
    // and m_hWnd is null.
    if (w && !w->modalEnded) {
        w->modalRunning = true;
        fw::Loop().RunModalLoop(w);
        // The window may be destroyed while the loop runs; m_hWnd is then null, w is not touched
        // and FinishDialog returns -1.
        if (m_hWnd == w)
            w->modalRunning = false;
    }
    return fw::FinishDialog(this);
}

BOOL CDialog::OnInitDialog()
{
    // Fills the controls from the members. An override that skips this has to do its own exchange;
    // returning TRUE lets BeginDialog choose the first focus.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int nResult)
{
    FwWindow* w = m_hWnd;
    if (!w)
        return;
    w->modalResult = nResult;   // a later call's value wins
    if (w->modalEnded)
        return;
    // Only marks the dialog as ended; the window lasts until FinishDialog. Without a running loop,
    // as during WM_INITDIALOG, the mark alone makes DoModal skip it.
    w->modalEnded = true;
    if (w->modalRunning && fw::HasPortWindow(w))
        fw::Loop().EndModalLoop(w);
}

void CDialog::OnOK()
{
    // A failed exchange keeps the dialog open, with the focus on the control at fault.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The result travels back through Send to BeginDialog, which sets the first focus when it is
    // not zero.
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::DefWindowProc(message, wParam, lParam);
}
