// The window driver: the core's dialogs and their controls described to the
// native side (native_window.cpp), which makes and changes their windows.
#include "win32_port.h"

#include <fw/sys.h>

#include <algorithm>

namespace fw::win32 {

namespace {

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

    // The system's own menu, which has the program's items (Show): the
    // keyboard's, since no right press is reported to the core here.
    void ShowSystemMenu(FwWindow* dlg, CPoint) override
    {
        if (Handle hwnd = Shared::Native(dlg))
            OpenSystemMenu(hwnd);
    }
};

}  // namespace

std::unique_ptr<WindowDriver> MakeWindows()
{
    return std::make_unique<Win32Windows>();
}

}  // namespace fw::win32
