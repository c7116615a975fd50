// The Win32 port's drivers: the core's records turned into native windows,
// and the native side's reports turned into the core's input.
#include <fw/app.h>
#include <fw/gdi_painter.h>
#include <fw/port/input.h>
#include <fw/sys.h>
#include <fw/win32_port.h>
#include <fw/win32_system.h>

#include "help_text.h"
#include "native.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace fw {

namespace win32 {

namespace {

// What the port keeps for one dialog.
struct DialogData {
    Handle hwnd = nullptr;
    bool ended = false;         // EndModalLoop came, or the window went
    bool painting = false;
    CRect invalid;              // asked to be painted since the last paint began
    bool menuSynced = false;    // the program's system-menu items are on the native menu
    FwWindow* pendingFocus = nullptr;
};

struct Shared {
    std::unordered_map<Handle, FwWindow*> fwOf;
    FwWindow* reported = nullptr;   // the control the core last had the focus on
    std::vector<FwWindow*> dialogs;                       // open, oldest first
    std::vector<std::pair<FwWindow*, bool*>> loops;       // running modal loops and their end flags

    static DialogData* Data(const FwWindow* dlg) { return dlg ? static_cast<DialogData*>(dlg->native) : nullptr; }
    static Handle Native(const FwWindow* w)
    {
        if (!w)
            return nullptr;
        if (w->kind == FwWindow::Kind::Dialog) {
            DialogData* d = Data(w);
            return d ? d->hwnd : nullptr;
        }
        return w->native;
    }
};

Shared& State()
{
    static Shared shared;
    return shared;
}

std::wstring Lines(const std::string& utf8)
{
    // Edit controls break lines at CR LF only.
    std::wstring text = sys::Utf16(utf8), out;
    for (wchar_t c : text) {
        if (c == L'\n')
            out += L'\r';
        out += c;
    }
    return out;
}

// The window a common dialog is shown over: the owner, else the last open dialog.
Handle OwnerHandle(FwWindow* owner)
{
    if (owner)
        if (Handle h = Shared::Native(owner->TopLevel()))
            return h;
    const auto& open = State().dialogs;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (Handle h = Shared::Native(*it))
            return h;
    return nullptr;
}

class Win32Windows : public WindowDriver {
public:
    void Create(FwWindow* dlg) override
    {
        Shared& s = State();
        DialogDesc desc;
        desc.fw = dlg;
        desc.owner = Shared::Native(dlg->parent);
        desc.caption = sys::Utf16(dlg->text);
        desc.clientWidth = dlg->rect.Width();
        desc.clientHeight = dlg->rect.Height();
        std::vector<FwWindow*> made;
        for (auto& c : dlg->children) {
            ControlDesc cs;
            switch (c->control) {
            case FwWindow::Control::PushButton: cs.kind = Kind::PushButton; break;
            case FwWindow::Control::DefaultButton: cs.kind = Kind::DefaultButton; break;
            case FwWindow::Control::GroupBox: cs.kind = Kind::GroupBox; break;
            case FwWindow::Control::StaticText: cs.kind = Kind::StaticText; break;
            case FwWindow::Control::Icon: cs.kind = Kind::Icon; break;
            case FwWindow::Control::Edit: cs.kind = Kind::Edit; break;
            case FwWindow::Control::Frame: cs.kind = Kind::Frame; break;
            case FwWindow::Control::None:
                continue;
            }
            cs.fw = c.get();
            cs.id = c->id;
            cs.text = sys::Utf16(c->text);
            cs.rect = {c->rect.left, c->rect.top, c->rect.right, c->rect.bottom};
            cs.tabStop = (c->style & WS_TABSTOP) != 0;
            cs.group = (c->style & WS_GROUP) != 0;
            cs.enabled = c->enabled;
            cs.visible = c->visible;
            cs.align = c->align == FwWindow::Align::Center ? Align::Center
                     : c->align == FwWindow::Align::Right  ? Align::Right
                                                           : Align::Left;
            cs.noPrefix = c->noPrefix;
            cs.iconId = c->iconId;
            desc.controls.push_back(cs);
            made.push_back(c.get());
        }
        auto* data = new DialogData;
        dlg->native = data;
        std::vector<Handle> handles;
        data->hwnd = CreateDialogWindow(desc, handles);
        if (!data->hwnd)
            return;
        s.fwOf[data->hwnd] = dlg;
        s.dialogs.push_back(dlg);
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i]->native = handles[i];
            if (handles[i])
                s.fwOf[handles[i]] = made[i];
        }
        UpdateIcon(dlg);
        Moved(dlg);
    }

    void Show(FwWindow* dlg) override
    {
        Shared& s = State();
        DialogData* data = Shared::Data(dlg);
        if (!data || !data->hwnd)
            return;
        if (!data->menuSynced && dlg->sysMenu) {
            // The program appends its items in OnInitDialog, after Create.
            std::vector<MenuItem> items;
            for (const auto& item : dlg->sysMenu->Items()) {
                if (item.nID == SC_CLOSE)
                    continue;
                items.push_back(
                    {static_cast<unsigned>(item.nID), (item.nFlags & MF_SEPARATOR) != 0, sys::Utf16(item.text)});
            }
            AppendSystemMenu(data->hwnd, items);
            data->menuSynced = true;
        }
        ShowDialogWindow(data->hwnd);
        Moved(dlg);
        FwWindow* focus = data->pendingFocus ? data->pendingFocus : dlg->focus;
        data->pendingFocus = nullptr;
        if (Handle h = Shared::Native(focus)) {
            s.reported = focus;
            FocusNative(h);
        }
    }

    void Destroy(FwWindow* dlg) override
    {
        Shared& s = State();
        DialogData* data = Shared::Data(dlg);
        if (!data)
            return;
        for (auto& c : dlg->children) {
            if (c->native)
                s.fwOf.erase(c->native);
            if (s.reported == c.get())
                s.reported = nullptr;
            c->native = nullptr;
        }
        s.fwOf.erase(data->hwnd);
        s.dialogs.erase(std::remove(s.dialogs.begin(), s.dialogs.end(), dlg), s.dialogs.end());
        // A dialog destroyed while its loop runs ends that loop.
        for (auto& l : s.loops)
            if (l.first == dlg) {
                *l.second = true;
                l.first = nullptr;
            }
        dlg->native = nullptr;
        if (data->hwnd)
            DestroyDialogWindow(data->hwnd);   // its timers go with it
        delete data;
    }

    void UpdateEnabled(FwWindow* w) override
    {
        // A dialog under a modal window of its own is disabled as a whole,
        // the way the system's own modal dialogs do it.
        if (Handle h = Shared::Native(w))
            EnableNative(h, w->enabled);
    }

    void UpdateText(FwWindow* w) override
    {
        if (Handle h = Shared::Native(w))
            SetNativeText(h, sys::Utf16(w->text));
    }

    std::string ReadText(FwWindow* w) override
    {
        Handle h = Shared::Native(w);
        return h && w->kind == FwWindow::Kind::Edit ? sys::Utf8(NativeText(h)) : w->text;
    }

    void UpdateIcon(FwWindow* dlg) override
    {
        DialogData* data = Shared::Data(dlg);
        HICON icon = dlg->bigIcon ? dlg->bigIcon : dlg->smallIcon;
        if (data && data->hwnd && icon && icon->nID)
            SetIcons(data->hwnd, icon->nID);
    }

    void UpdateAcceptFiles(FwWindow* dlg) override
    {
        DialogData* data = Shared::Data(dlg);
        if (data && data->hwnd)
            AcceptFiles(data->hwnd, dlg->acceptFiles);
    }

    void SetFocus(FwWindow* w) override
    {
        Shared& s = State();
        s.reported = w;
        Handle h = Shared::Native(w);
        if (!h)
            return;
        FwWindow* dlg = w->TopLevel();
        if (!dlg->visible)
            Shared::Data(dlg)->pendingFocus = w;
        else
            FocusNative(h);
    }

    void SelectAllText(FwWindow* edit) override
    {
        if (Handle h = Shared::Native(edit))
            SelectAll(h);
    }

    bool IsIconic(FwWindow* dlg) override
    {
        Handle h = Shared::Native(dlg);
        return h && Iconic(h);
    }

    void Invalidate(FwWindow* dlg, const CRect& rc) override
    {
        DialogData* data = Shared::Data(dlg);
        if (!data || !data->hwnd || data->painting || rc.IsRectEmpty())
            return;
        // A redraw asks for a box per line and digit, a few hundred a tick:
        // each is a round trip to Wine's server. One box that holds them all
        // until the next paint is asked for only when it grows.
        CRect grown = rc;
        if (!data->invalid.IsRectEmpty())
            grown = CRect(std::min(rc.left, data->invalid.left), std::min(rc.top, data->invalid.top),
                          std::max(rc.right, data->invalid.right), std::max(rc.bottom, data->invalid.bottom));
        if (grown == data->invalid)
            return;
        data->invalid = grown;
        InvalidateBox(data->hwnd, {grown.left, grown.top, grown.right, grown.bottom});
    }

    COLORREF DialogBackground() override { return ButtonFace(); }
};

class Win32Loop : public LoopDriver {
public:
    void RunModalLoop(FwWindow* dlg) override
    {
        Shared& s = State();
        DialogData* data = Shared::Data(dlg);
        if (!data || !data->hwnd || data->ended)
            return;
        // The dialog's data may go with its window while the loop runs; the
        // flag the loop watches stays here.
        bool ended = false;
        s.loops.emplace_back(dlg, &ended);
        RunLoop(&ended);
        s.loops.pop_back();
    }

    void EndModalLoop(FwWindow* dlg) override
    {
        Shared& s = State();
        if (DialogData* data = Shared::Data(dlg))
            data->ended = true;
        for (auto& l : s.loops)
            if (l.first == dlg)
                *l.second = true;
        WakeLoop();
    }

    void SetTimer(FwWindow* w, UINT_PTR id, UINT ms) override
    {
        if (Handle h = Shared::Native(w))
            StartTimer(h, id, ms);
        else
            LoopDriver::SetTimer(w, id, ms);
    }

    void KillTimer(FwWindow* w, UINT_PTR id) override
    {
        if (Handle h = Shared::Native(w))
            StopTimer(h, id);
        else
            LoopDriver::KillTimer(w, id);
    }
};

class Win32Dialogs : public DialogsDriver {
public:
    int MessageBox(FwWindow* owner, const MessageBoxRequest& req) override
    {
        return ShowMessageBox(OwnerHandle(owner), sys::Utf16(req.text), sys::Utf16(req.caption), req.type);
    }

    FileDialogAnswer FileDialog(FwWindow* owner, const FileDialogRequest& req) override
    {
        OpenFileRequest r;
        r.open = req.open;
        r.title = sys::Utf16(req.title);
        for (const auto& f : req.filters) {
            r.filter += sys::Utf16(f.first);
            r.filter += L'\0';
            r.filter += sys::Utf16(f.second);
            r.filter += L'\0';
        }
        r.filterIndex = req.filterIndex;
        r.initialName = sys::Utf16(req.initialName);
        r.initialDir = sys::Utf16(req.initialDir);
        r.defExt = sys::Utf16(req.defExt);
        r.flags = req.flags;
        FileDialogAnswer answer;
        std::wstring path;
        if (ShowFileDialog(OwnerHandle(owner), r, &path)) {
            answer.path = sys::Utf8(path);
            answer.ok = !answer.path.empty();
        }
        return answer;
    }

    void ShowHelp(FwWindow* owner, const HelpRequest& req) override
    {
        std::ifstream in(sys::Utf16(req.path).c_str(), std::ios::binary);
        std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        HelpText help;
        if (page.empty())
            help.body = req.path + "\n";
        else
            help = ReduceHelpPage(page);
        int iconId = 0;
        if (FwWindow* top = owner ? owner->TopLevel() : nullptr)
            if (top->smallIcon)
                iconId = top->smallIcon->nID;
        ShowTextWindow(OwnerHandle(owner), sys::Utf16(help.title.empty() ? req.caption : help.title),
                       Lines(help.body), sys::Utf16(req.closeText), iconId);
    }
};

}  // namespace

// --- the native side's reports

FwWindow* DialogOf(Handle w)
{
    FwWindow* fw = WindowOf(w);
    return fw && fw->kind == FwWindow::Kind::Dialog ? fw : nullptr;
}

FwWindow* WindowOf(Handle w)
{
    Shared& s = State();
    auto it = s.fwOf.find(w);
    return it == s.fwOf.end() ? nullptr : it->second;
}

void Clicked(FwWindow* button)
{
    DispatchClick(button);
}

void FocusGained(FwWindow* control)
{
    Shared& s = State();
    if (control == s.reported)
        return;
    s.reported = control;
    DispatchFocusChange(control);
}

void KeyPressed(FwWindow* dlg, KeyCode key)
{
    switch (key) {
    case KeyCode::Enter: DispatchKey(dlg, Key::Enter); break;
    case KeyCode::Escape: DispatchKey(dlg, Key::Escape); break;
    case KeyCode::Tab: DispatchKey(dlg, Key::Tab); break;
    case KeyCode::ShiftTab: DispatchKey(dlg, Key::ShiftTab); break;
    case KeyCode::F1: DispatchKey(dlg, Key::F1); break;
    }
}

void CloseAsked(FwWindow* dlg)
{
    DispatchClose(dlg);
}

void SysCommand(FwWindow* dlg, unsigned id)
{
    DispatchSysCommand(dlg, id);
}

void FilesDropped(FwWindow* dlg, const std::vector<std::wstring>& paths, int x, int y)
{
    std::vector<std::string> utf8;
    for (const std::wstring& path : paths)
        utf8.push_back(sys::Utf8(path));
    DispatchDropFiles(dlg, utf8, CPoint(x, y));
}

void Moved(FwWindow* dlg)
{
    DialogData* data = Shared::Data(dlg);
    if (!data || !data->hwnd)
        return;
    int x = 0, y = 0;
    ClientOrigin(data->hwnd, &x, &y);
    dlg->rect = CRect(CPoint(x, y), CSize(dlg->rect.Width(), dlg->rect.Height()));
}

const std::uint32_t* Paint(FwWindow* dlg, int* width, int* height)
{
    DialogData* data = Shared::Data(dlg);
    if (!data)
        return nullptr;
    // WM_PAINT first: what it draws lands in the picture shown.
    data->painting = true;
    data->invalid = CRect();   // BeginPaint has taken the update region
    DispatchPaint(dlg);
    data = Shared::Data(dlg);   // the handler may have closed the window
    if (!data)
        return nullptr;
    data->painting = false;
    return Shown(dlg, width, height);
}

const std::uint32_t* Shown(FwWindow* dlg, int* width, int* height)
{
    if (dlg->picture.Empty())
        return nullptr;
    *width = dlg->picture.width;
    *height = dlg->picture.height;
    dlg->picture.Realise();
    return dlg->picture.pixels.data();
}

void TimerTick(FwWindow* w, std::uintptr_t id)
{
    DispatchTimer(w, id);
}

}  // namespace win32

Port MakeWin32Port()
{
    Port port;
    port.window = std::make_unique<win32::Win32Windows>();
    port.loop = std::make_unique<win32::Win32Loop>();
    port.dialogs = std::make_unique<win32::Win32Dialogs>();
    port.system = MakeWin32System();
    port.painter = MakeGdiPainter();
    return port;
}

}  // namespace fw
