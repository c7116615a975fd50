// Dialogs and their controls as wx windows; the user's input on them goes
// back to the core.
#include "wx_port.h"

#include <fw/app.h>
#include <fw/cairo_painter.h>

#include <wx/dnd.h>
#include <wx/iconbndl.h>
#include <wx/settings.h>
#include <wx/statbox.h>

#include <gtk/gtk.h>

namespace fw::wx {

namespace {

const int kMenuBase = 1000;   // popup ids of the system menu's items

class WxWindows : public WindowDriver {
public:
    void Create(FwWindow* dlg) override;
    void Show(FwWindow* dlg) override;
    void Destroy(FwWindow* dlg) override;
    void UpdateEnabled(FwWindow* w) override;
    void UpdateText(FwWindow* w) override;
    std::string ReadText(FwWindow* w) override;
    void UpdateIcon(FwWindow* dlg) override;
    void UpdateAcceptFiles(FwWindow* dlg) override;
    void SetFocus(FwWindow* w) override;
    void SelectAllText(FwWindow* edit) override;
    bool IsIconic(FwWindow* dlg) override;
    void Invalidate(FwWindow* dlg, const CRect& rc) override;
    COLORREF DialogBackground() override;

private:
    void CreateControl(FwWindow* dlg, FwWindow* c);
    void ApplyText(FwWindow* w, wxWindow* native);
    void ApplyIcons(FwWindow* dlg);
    void PopupSystemMenu(FwWindow* dlg, const wxPoint& at);
    void BindDialog(wxDialog* win);
    void TrackOrigin(FwWindow* dlg);
};

// Files dragged from the desktop onto a dialog that takes them.
class FileDrop : public wxFileDropTarget {
public:
    explicit FileDrop(wxDialog* win) : m_win(win) {}

    // Refused while the dialog takes no input (under a modal window of its own).
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override
    {
        (void)x;
        (void)y;
        (void)def;
        return Takes() ? wxDragCopy : wxDragNone;
    }

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& names) override
    {
        if (!Takes() || names.empty())
            return false;
        // The names in the file system's own bytes, as the toolkit read them.
        std::vector<std::string> paths;
        for (const wxString& name : names)
            paths.emplace_back(static_cast<const char*>(name.fn_str()));
        // Reported once the toolkit's drop has ended, so that a handler that
        // opens a modal window does not hold the drag source waiting.
        wxDialog* win = m_win;
        win->CallAfter([win, paths, x, y] {
            if (FwWindow* dlg = State().FwOf(win))
                DispatchDropFiles(dlg, paths, CPoint(x, y));
        });
        return true;
    }

private:
    bool Takes() const
    {
        FwWindow* dlg = State().FwOf(m_win);
        return dlg && dlg->acceptFiles && dlg->enabled && !dlg->modalEnded;
    }

    wxDialog* m_win;
};

void WxWindows::Create(FwWindow* dlg)
{
    Shared& s = State();
    auto* data = new DialogData;
    dlg->native = data;
    wxWindow* parent = s.Native(dlg->parent);
    data->win = new wxDialog(parent, wxID_ANY, Utf8(dlg->text), wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    wxDialog* win = data->win;
    gtk_style_context_add_class(gtk_widget_get_style_context(win->m_widget), "fw-dialog");
    win->SetClientSize(dlg->rect.Width(), dlg->rect.Height());
    s.fwOf[win] = dlg;

    // Group boxes first: they frame controls created after them and must
    // stay beneath them.
    for (auto& c : dlg->children)
        if (c->IsGroupBox())
            CreateControl(dlg, c.get());
    for (auto& c : dlg->children)
        if (!c->IsGroupBox())
            CreateControl(dlg, c.get());

    if (parent)
        win->CentreOnParent();
    else
        win->CentreOnScreen();
    // Until it is shown, where it was asked to go; Show and the moves after
    // it give the real place.
    wxPoint origin = win->GetPosition();
    dlg->rect = CRect(CPoint(origin.x, origin.y), CSize(dlg->rect.Width(), dlg->rect.Height()));
    ApplyIcons(dlg);
    BindDialog(win);
}

void WxWindows::CreateControl(FwWindow* dlg, FwWindow* c)
{
    Shared& s = State();
    wxDialog* win = Shared::Data(dlg)->win;
    wxPoint pos(c->rect.left, c->rect.top);
    wxSize size(c->rect.Width(), c->rect.Height());
    wxWindow* w = nullptr;
    switch (c->control) {
    case FwWindow::Control::GroupBox:
        w = new wxStaticBox(win, wxID_ANY, wxString(), pos, size);
        break;
    case FwWindow::Control::PushButton:
    case FwWindow::Control::DefaultButton: {
        auto* b = new wxButton(win, wxID_ANY, wxString(), pos, size);
        if (c->IsDefaultButton())
            gtk_style_context_add_class(gtk_widget_get_style_context(b->m_widget), "fw-default");
        b->Bind(wxEVT_LEFT_DOWN, [b](wxMouseEvent& ev) {
            ev.Skip();
            if (FwWindow* fw = State().FwOf(b))
                DispatchPress(fw);
        });
        b->Bind(wxEVT_BUTTON, [b](wxCommandEvent&) {
            if (FwWindow* fw = State().FwOf(b))
                DispatchClick(fw);
        });
        w = b;
        break;
    }
    case FwWindow::Control::Edit:
        w = new wxTextCtrl(win, wxID_ANY, wxString(), pos, size);
        break;
    case FwWindow::Control::Icon: {
        HICON icon = c->iconId && AfxGetApp() ? AfxGetApp()->LoadIcon(static_cast<UINT>(c->iconId)) : nullptr;
        const IconImage* image = icon ? icon->Best(32) : nullptr;
        if (image)
            w = new wxStaticBitmap(win, wxID_ANY, BitmapFromImage(*image), pos, wxSize(image->width, image->height));
        break;
    }
    case FwWindow::Control::StaticText: {
        long align = c->align == FwWindow::Align::Center ? wxALIGN_CENTRE_HORIZONTAL
                   : c->align == FwWindow::Align::Right  ? wxALIGN_RIGHT
                                                         : wxALIGN_LEFT;
        auto* st = new wxStaticText(win, wxID_ANY, wxString(), pos, size, align | wxST_NO_AUTORESIZE);
        // The label breaks its own lines at its width. wx's Wrap did the same
        // by measuring each word through a device context of its own, the
        // costliest step of opening the main window.
        gtk_label_set_line_wrap(GTK_LABEL(st->m_widget), TRUE);
        gtk_label_set_line_wrap_mode(GTK_LABEL(st->m_widget), PANGO_WRAP_WORD);
        w = st;
        break;
    }
    case FwWindow::Control::Frame:   // painted by the core into the picture
    case FwWindow::Control::None:
        break;
    }
    c->native = w;
    if (!w)
        return;
    s.fwOf[w] = c;
    ApplyText(c, w);
    if (!c->enabled)
        w->Disable();
    if (!c->visible)
        w->Hide();
    if (c->TakesFocus()) {
        w->Bind(wxEVT_SET_FOCUS, [w](wxFocusEvent& ev) {
            ev.Skip();
            Shared& s = State();
            FwWindow* fw = s.FwOf(w);
            if (!fw || fw == s.reported)
                return;
            s.reported = fw;
            // Synchronously, inside GTK's focus handling: a message box shown by
            // the kill-focus handler then takes the mouse release of the click
            // that moved the focus, so that click is lost.
            DispatchFocusChange(fw);
        });
    }
}

void WxWindows::ApplyText(FwWindow* w, wxWindow* native)
{
    wxString text = Utf8(w->text);
    switch (w->kind) {
    case FwWindow::Kind::Dialog:
    case FwWindow::Kind::Button:
        native->SetLabel(text);
        break;
    case FwWindow::Kind::Edit:
        static_cast<wxTextCtrl*>(native)->ChangeValue(text);
        break;
    case FwWindow::Kind::Static:
        if (auto* st = dynamic_cast<wxStaticText*>(native)) {
            if (w->noPrefix)
                st->SetLabelText(text);
            else
                st->SetLabel(text);
        }
        break;
    }
}

void WxWindows::ApplyIcons(FwWindow* dlg)
{
    wxIconBundle bundle;
    for (HICON icon : {dlg->bigIcon, dlg->smallIcon}) {
        if (!icon)
            continue;
        for (const auto& image : icon->images) {
            if (!image)
                continue;
            wxIcon ic;
            ic.CopyFromBitmap(BitmapFromImage(*image));
            bundle.AddIcon(ic);
        }
    }
    if (!bundle.IsEmpty())
        Shared::Data(dlg)->win->SetIcons(bundle);
}

namespace {

void SetPixelColour(cairo_t* cr, std::uint32_t px)
{
    cairo_set_source_rgb(cr, ((px >> 16) & 0xFF) / 255.0, ((px >> 8) & 0xFF) / 255.0, (px & 0xFF) / 255.0);
}

void FillBox(cairo_t* cr, int x0, int y0, int x1, int y1)
{
    if (x1 <= x0 || y1 <= y0)
        return;
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_fill(cr);
}

// A picture not drawn on yet is its background and frames: filled as such,
// they cost the server a few rectangles instead of an upload of every pixel.
void ShowPicture(cairo_t* cr, const Picture& pic)
{
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (pic.Realised()) {
        cairo_surface_t* picture = WrapPicture(pic);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(picture);
    } else {
        cairo_rectangle(cr, 0, 0, pic.width, pic.height);
        cairo_clip(cr);
        SetPixelColour(cr, pic.background);
        cairo_paint(cr);
        for (const Picture::Frame& f : pic.frames) {
            const CRect& rc = f.rect;
            SetPixelColour(cr, kFramePixel);
            FillBox(cr, rc.left, rc.top, rc.right, rc.bottom);
            if (f.sunken) {
                SetPixelColour(cr, kFrameShadowPixel);
                FillBox(cr, rc.left, rc.top, rc.right - 1, rc.top + 1);
                FillBox(cr, rc.left, rc.top, rc.left + 1, rc.bottom - 1);
            }
        }
    }
    cairo_restore(cr);
}

}  // namespace

void WxWindows::BindDialog(wxDialog* win)
{
    win->Bind(wxEVT_PAINT, [win](wxPaintEvent&) {
        // The draw signal's own context, already clipped to what needs
        // painting: a paint DC would read the window's default colours and
        // font, building widgets for that, on every paint only to be unused.
        cairo_t* cr = win->GTKPaintContext();
        FwWindow* dlg = State().FwOf(win);
        DialogData* data = Shared::Data(dlg);
        if (!dlg || !data)
            return;
        // WM_PAINT first; what it draws lands in the picture shown below.
        data->painting = true;
        DispatchPaint(dlg);
        data->painting = false;
        if (cr && !dlg->picture.Empty())
            ShowPicture(cr, dlg->picture);
    });
    win->Bind(wxEVT_CHAR_HOOK, [this, win](wxKeyEvent& ev) {
        FwWindow* dlg = State().FwOf(win);
        if (!dlg) {
            ev.Skip();
            return;
        }
        int mods = ev.GetModifiers();
        switch (ev.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            DispatchKey(dlg, Key::Enter);
            return;
        case WXK_ESCAPE:
            DispatchKey(dlg, Key::Escape);
            return;
        case WXK_TAB:
            DispatchKey(dlg, mods & wxMOD_SHIFT ? Key::ShiftTab : Key::Tab);
            return;
        case WXK_F1:
            if (mods == wxMOD_NONE) {
                DispatchKey(dlg, Key::F1);
                return;
            }
            break;
        case WXK_SPACE:
            if (mods == wxMOD_ALT) {
                PopupSystemMenu(dlg, wxPoint(0, 0));
                return;
            }
            break;
        }
        ev.Skip();
    });
    win->Bind(wxEVT_CLOSE_WINDOW, [win](wxCloseEvent& ev) {
        FwWindow* dlg = State().FwOf(win);
        if (!dlg || !ev.CanVeto()) {
            ev.Skip();
            return;
        }
        ev.Veto();
        DispatchClose(dlg);
    });
    win->Bind(wxEVT_RIGHT_DOWN, [this, win](wxMouseEvent& ev) {
        if (FwWindow* dlg = State().FwOf(win))
            PopupSystemMenu(dlg, ev.GetPosition());
    });
    win->Bind(wxEVT_MOVE, [this, win](wxMoveEvent& ev) {
        ev.Skip();
        if (FwWindow* dlg = State().FwOf(win))
            TrackOrigin(dlg);
    });
}

// The core keeps a dialog's client origin in screen pixels.
void WxWindows::TrackOrigin(FwWindow* dlg)
{
    DialogData* data = Shared::Data(dlg);
    if (!data || !data->win->IsShown())
        return;
    wxPoint origin = data->win->ClientToScreen(wxPoint(0, 0));
    dlg->rect = CRect(CPoint(origin.x, origin.y), CSize(dlg->rect.Width(), dlg->rect.Height()));
}

// X11 window managers have no system menu: the dialog offers the core's as a popup.
void WxWindows::PopupSystemMenu(FwWindow* dlg, const wxPoint& at)
{
    DialogData* data = Shared::Data(dlg);
    if (!data || !dlg->sysMenu || !dlg->enabled)
        return;
    const auto items = dlg->sysMenu->Items();   // a copy: the handler may change the menu
    wxMenu menu;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].nFlags & MF_SEPARATOR)
            menu.AppendSeparator();
        else
            menu.Append(kMenuBase + static_cast<int>(i), Utf8(items[i].text));
    }
    int chosen = data->win->GetPopupMenuSelectionFromUser(menu, at);
    if (chosen < kMenuBase || chosen >= kMenuBase + static_cast<int>(items.size()))
        return;
    // The dialog may have gone while the menu was up.
    if (Shared::Data(dlg) != data || data->destroyed)
        return;
    DispatchSysCommand(dlg, static_cast<UINT>(items[static_cast<std::size_t>(chosen - kMenuBase)].nID));
}

void WxWindows::Show(FwWindow* dlg)
{
    Shared& s = State();
    DialogData* data = Shared::Data(dlg);
    if (!data)
        return;
    data->win->Show();
    data->win->Raise();
    TrackOrigin(dlg);
    FwWindow* focus = data->pendingFocus ? data->pendingFocus : dlg->focus;
    data->pendingFocus = nullptr;
    if (wxWindow* w = s.Native(focus)) {
        s.reported = focus;
        w->SetFocus();
    }
}

void WxWindows::Destroy(FwWindow* dlg)
{
    Shared& s = State();
    DialogData* data = Shared::Data(dlg);
    if (!data)
        return;
    s.DropTimers(dlg);
    for (auto& c : dlg->children) {
        if (c->native)
            s.fwOf.erase(static_cast<wxWindow*>(c->native));
        if (s.reported == c.get())
            s.reported = nullptr;
        c->native = nullptr;
    }
    s.fwOf.erase(data->win);
    dlg->native = nullptr;
    // Child dialogs of ours still open would go with their wx parent.
    data->win->Hide();
    data->win->Destroy();
    data->win = nullptr;
    if (data->loop) {
        // RunModalLoop still runs for it: it ends the loop and frees data.
        data->destroyed = true;
        data->ended = true;
        if (!s.loops.empty() && s.loops.back() == data)
            data->loop->ScheduleExit();
    } else {
        delete data;
    }
}

void WxWindows::UpdateEnabled(FwWindow* w)
{
    // A dialog disabled under a modal window of its own is blocked by the
    // modal grab; disabling it natively would grey all its controls.
    if (w->kind == FwWindow::Kind::Dialog)
        return;
    if (wxWindow* n = State().Native(w))
        n->Enable(w->enabled);
}

void WxWindows::UpdateText(FwWindow* w)
{
    if (wxWindow* n = State().Native(w))
        ApplyText(w, n);
}

std::string WxWindows::ReadText(FwWindow* w)
{
    if (auto* t = dynamic_cast<wxTextCtrl*>(State().Native(w)))
        return Utf8(t->GetValue());
    return w->text;
}

void WxWindows::UpdateIcon(FwWindow* dlg)
{
    if (Shared::Data(dlg))
        ApplyIcons(dlg);
}

void WxWindows::UpdateAcceptFiles(FwWindow* dlg)
{
    // The window owns its drop target; none refuses every drop.
    if (DialogData* data = Shared::Data(dlg))
        data->win->SetDropTarget(dlg->acceptFiles ? new FileDrop(data->win) : nullptr);
}

void WxWindows::SetFocus(FwWindow* w)
{
    Shared& s = State();
    if (w->kind == FwWindow::Kind::Dialog) {
        // No control of it can take the keys: the window itself does.
        s.reported = nullptr;
        if (DialogData* data = Shared::Data(w))
            gtk_window_set_focus(GTK_WINDOW(data->win->m_widget), nullptr);
        return;
    }
    s.reported = w;
    wxWindow* n = s.Native(w);
    if (!n)
        return;
    DialogData* data = Shared::Data(w->TopLevel());
    if (data && !data->win->IsShown())
        data->pendingFocus = w;
    else
        n->SetFocus();
}

void WxWindows::SelectAllText(FwWindow* edit)
{
    if (auto* t = dynamic_cast<wxTextCtrl*>(State().Native(edit)))
        t->SelectAll();
}

bool WxWindows::IsIconic(FwWindow* dlg)
{
    DialogData* data = Shared::Data(dlg);
    return data && data->win->IsIconized();
}

void WxWindows::Invalidate(FwWindow* dlg, const CRect& rc)
{
    DialogData* data = Shared::Data(dlg);
    if (!data || data->painting || rc.IsRectEmpty())
        return;
    // A top-level window's Refresh repaints all of it, controls and all,
    // whatever rectangle it is given: only the client widget keeps it.
    if (GtkWidget* client = data->win->m_wxwindow)
        gtk_widget_queue_draw_area(client, rc.left, rc.top, rc.Width(), rc.Height());
    else
        data->win->RefreshRect(wxRect(rc.left, rc.top, rc.Width(), rc.Height()), false);
}

COLORREF WxWindows::DialogBackground()
{
    wxColour c = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    return RGB(c.Red(), c.Green(), c.Blue());
}

}  // namespace

std::unique_ptr<WindowDriver> MakeWindows()
{
    return std::make_unique<WxWindows>();
}

}  // namespace fw::wx
