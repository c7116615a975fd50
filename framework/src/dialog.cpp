// Dialogs: windows from templates, modal runs and their owners.
#include "core.h"
#include "resources.h"

#include <fw/app.h>

#include <algorithm>
#include <strings.h>

namespace fw {

namespace {

std::vector<std::unique_ptr<FwWindow>> g_dialogs;
std::vector<FwWindow*> g_dialogList;   // the same, for OpenDialogs()

FwWindow::Kind KindOfClass(const std::string& name)
{
    if (strcasecmp(name.c_str(), "Button") == 0)
        return FwWindow::Kind::Button;
    if (strcasecmp(name.c_str(), "Edit") == 0)
        return FwWindow::Kind::Edit;
    return FwWindow::Kind::Static;
}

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
    return w && std::find(g_dialogList.begin(), g_dialogList.end(), w) != g_dialogList.end();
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
    if (pParent && pParent->m_hWnd)
        return pParent->m_hWnd->TopLevel();
    return ActiveDialog();
}

std::unique_ptr<FwWindow> BuildDialogTree(const res::DialogTemplate& t)
{
    auto dlg = std::make_unique<FwWindow>();
    dlg->kind = FwWindow::Kind::Dialog;
    dlg->id = t.id;
    dlg->style = t.style;
    dlg->exStyle = t.exStyle;
    dlg->text = t.caption;
    dlg->fontFace = t.typeface;
    dlg->fontPointSize = t.pointSize;
    dlg->language = t.language;
    dlg->rect = DialogUnitsToPixels(t.x, t.y, t.cx, t.cy);
    dlg->enabled = !(t.style & WS_DISABLED);
    dlg->visible = false;   // until shown
    if (t.style & WS_SYSMENU) {
        dlg->sysMenu = std::make_unique<CMenu>();
        dlg->sysMenu->AppendMenu(MF_STRING, SC_CLOSE, "&Close");
    }
    for (const auto& ct : t.controls) {
        auto c = std::make_unique<FwWindow>();
        c->kind = KindOfClass(ct.className);
        c->id = ct.id;
        c->style = ct.style;
        c->exStyle = ct.exStyle;
        c->text = ct.text;
        if (c->kind == FwWindow::Kind::Static && (ct.style & SS_TYPEMASK) == SS_ICON)
            c->iconId = ct.textOrdinal;
        c->rect = DialogUnitsToPixels(ct.x, ct.y, ct.cx, ct.cy);
        c->enabled = !(ct.style & WS_DISABLED);
        c->visible = (ct.style & WS_VISIBLE) != 0;
        c->parent = dlg.get();
        dlg->children.push_back(std::move(c));
    }
    return dlg;
}

bool BeginDialog(CDialog* dlg, std::unique_ptr<FwWindow> tree)
{
    if (!tree) {
        res::DialogTemplate t;
        if (!res::ProgramResources().FindDialog(static_cast<int>(dlg->m_nIDTemplate), t))
            return false;
        tree = BuildDialogTree(t);
    }
    FwWindow* owner = OwnerFor(dlg->m_pParentWnd);
    FwWindow* w = tree.get();
    w->parent = owner;
    w->visible = false;
    if (owner)   // the template's position counts from the owner's client area
        w->rect.OffsetRect(owner->rect.left, owner->rect.top);

    Backend* b = TryBackend();
    CreatePicture(w, b ? b->DialogBackground() : RGB(255, 255, 255), false);
    PaintStaticFrames(w);

    g_dialogs.push_back(std::move(tree));
    g_dialogList.push_back(w);
    dlg->m_hWnd = w;
    w->pWnd = dlg;
    BumpModalSerial();
    if (owner && owner->enabled) {
        SetEnabled(owner, false);
        w->ownerDisabled = true;
    }
    if (b)
        b->CreateDialogWindow(w);

    // TRUE from OnInitDialog: the first tab stop gets the focus.
    if (Send(w, WM_INITDIALOG, 0, 0) && !w->modalEnded) {
        for (auto& c : w->children)
            if ((c->style & WS_TABSTOP) && c->enabled && c->visible) {
                SetFocusTo(c.get());
                break;
            }
    }
    if (!IsOpenDialog(w))
        return true;
    w->visible = true;
    if (b && !w->modalEnded)
        b->ShowDialogWindow(w);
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
    INT_PTR result = w->modalEnded ? w->modalResult : -1;
    Backend* b = TryBackend();
    if (b)
        for (UINT_PTR id : w->timers)
            b->KillTimer(w, id);
    w->timers.clear();
    if (w->ownerDisabled && IsOpenDialog(w->parent))
        SetEnabled(w->parent, true);
    w->ownerDisabled = false;
    if (b)
        b->DestroyDialogWindow(w);

    if (CWinApp* app = AfxGetApp())
        if (w->pWnd && app->m_pMainWnd == w->pWnd)
            app->m_pMainWnd = nullptr;
    Detach(w);
    for (FwWindow* other : g_dialogList)
        if (other->parent == w)
            other->parent = nullptr;

    g_dialogList.erase(std::find(g_dialogList.begin(), g_dialogList.end(), w));
    auto it = std::find_if(g_dialogs.begin(), g_dialogs.end(), [w](const auto& p) { return p.get() == w; });
    std::unique_ptr<FwWindow> dead = std::move(*it);
    g_dialogs.erase(it);
    return result;
}

void RunCommonModal(FwWindow* owner, const std::function<void()>& show)
{
    BumpModalSerial();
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
    if (m_hWnd)
        return -1;
    fw::Backend* b = fw::TryBackend();
    if (!b || !fw::BeginDialog(this))
        return -1;
    FwWindow* w = m_hWnd;
    if (w && !w->modalEnded) {
        w->modalRunning = true;
        b->RunModalLoop(w);
        if (m_hWnd == w)
            w->modalRunning = false;
    }
    return fw::FinishDialog(this);
}

BOOL CDialog::OnInitDialog()
{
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
    w->modalEnded = true;
    if (w->modalRunning)
        if (fw::Backend* b = fw::BackendOf(w))
            b->EndModalLoop(w);
}

void CDialog::OnOK()
{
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
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::DefWindowProc(message, wParam, lParam);
}
