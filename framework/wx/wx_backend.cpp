#include "wx_backend.h"

#include <fw/app.h>

#include <wx/wx.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/html/htmlwin.h>
#include <wx/iconbndl.h>
#include <wx/settings.h>
#include <wx/statbox.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace fw {
namespace {

// Our dialogs are laid out in dialog units meant for a small UI font: stock
// GTK 3 buttons and entries (34 px) do not fit 20-23 px controls. Scoped to
// our own windows; message boxes and the file chooser keep the theme.
const char kDialogCss[] =
    "window.fw-dialog, window.fw-dialog * { font-family: \"DejaVu Sans\"; font-size: 8pt; }\n"
    "window.fw-dialog button { min-height: 0; min-width: 0; padding: 0 4px; }\n"
    "window.fw-dialog button.fw-default { border-color: #3c3c3c; }\n"
    "window.fw-dialog entry { min-height: 0; padding: 0 3px; }\n";

const int kMenuBase = 1000;   // popup ids of the system menu's items

wxString Utf8(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }
std::string Utf8(const wxString& s)
{
    wxScopedCharBuffer buf = s.utf8_str();
    return std::string(buf.data(), buf.length());
}

wxBitmap BitmapFromImage(const FwIcon::Image& image)
{
    cairo_surface_t* s = image.surface;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    wxImage img(w, h);
    img.InitAlpha();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24;
            auto un = [a](unsigned c) { return a ? static_cast<unsigned char>(std::min(255u, c * 255 / a)) : 0; };
            img.SetRGB(x, y, un((p >> 16) & 0xFF), un((p >> 8) & 0xFF), un(p & 0xFF));
            img.SetAlpha(x, y, static_cast<unsigned char>(a));
        }
    }
    return wxBitmap(img);
}

class WxBackend;

// A wx timer for one (window, id) pair.
class FwTimer : public wxTimer {
public:
    FwTimer(WxBackend* backend, FwWindow* w, UINT_PTR id) : m_backend(backend), m_window(w), m_id(id) {}
    void Notify() override;

private:
    WxBackend* m_backend;
    FwWindow* m_window;
    UINT_PTR m_id;
};

// What the backend keeps for one dialog.
struct DialogData {
    wxDialog* win = nullptr;
    wxGUIEventLoop* loop = nullptr;
    bool ended = false;        // EndModalLoop came
    bool destroyed = false;    // DestroyDialogWindow came while its loop ran
    bool painting = false;
    FwWindow* pendingFocus = nullptr;   // focus given before the window was shown
};

class WxBackend : public Backend {
public:
    WxBackend();
    ~WxBackend() override;

    void CreateDialogWindow(FwWindow* dlg) override;
    void ShowDialogWindow(FwWindow* dlg) override;
    void DestroyDialogWindow(FwWindow* dlg) override;
    void RunModalLoop(FwWindow* dlg) override;
    void EndModalLoop(FwWindow* dlg) override;

    void UpdateEnabled(FwWindow* w) override;
    void UpdateText(FwWindow* w) override;
    std::string ReadText(FwWindow* w) override;
    void UpdateIcon(FwWindow* dlg) override;
    void SetFocus(FwWindow* w) override;
    FwWindow* GetFocus() override;
    void SelectAllText(FwWindow* edit) override;
    bool IsIconic(FwWindow* dlg) override;
    void InvalidatePicture(FwWindow* dlg, const CRect& rc) override;

    void SetTimer(FwWindow* w, UINT_PTR id, UINT ms) override;
    void KillTimer(FwWindow* w, UINT_PTR id) override;

    COLORREF DialogBackground() override;

    int MessageBox(FwWindow* owner, const MessageBoxRequest& req) override;
    FileDialogAnswer FileDialog(FwWindow* owner, const FileDialogRequest& req) override;
    void ShowHelp(FwWindow* owner, const std::string& path) override;

    void TimerFired(FwWindow* w, UINT_PTR id);

private:
    static DialogData* Data(const FwWindow* dlg)
    {
        return dlg ? static_cast<DialogData*>(dlg->native) : nullptr;
    }
    wxWindow* Native(const FwWindow* w) const;
    FwWindow* FwOf(wxWindow* w) const;
    wxWindow* ParentFor(FwWindow* owner) const;
    void CreateControl(FwWindow* dlg, FwWindow* c);
    void ApplyText(FwWindow* w, wxWindow* native);
    void ApplyIcons(FwWindow* dlg);
    void PopupSystemMenu(FwWindow* dlg, const wxPoint& at);
    void BindDialog(wxDialog* win);
    void PurgeTimers();
    void TrackOrigin(FwWindow* dlg);

    std::unordered_map<wxWindow*, FwWindow*> m_fwOf;
    std::vector<DialogData*> m_loops;                  // running modal loops, innermost last
    FwWindow* m_reported = nullptr;                    // the control the core was last told has the focus
    FwWindow* m_pressed = nullptr;                     // a button under a mouse press
    unsigned m_pressSerial = 0;
    std::map<std::pair<FwWindow*, UINT_PTR>, std::unique_ptr<FwTimer>> m_timers;
    std::vector<std::unique_ptr<FwTimer>> m_deadTimers;   // deleted once no Notify is running
    int m_notifyDepth = 0;
};

void FwTimer::Notify() { m_backend->TimerFired(m_window, m_id); }

WxBackend::WxBackend()
{
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, kDialogCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    // The program writes nothing to disk: no recently-used list from the chooser.
    g_object_set(gtk_settings_get_default(), "gtk-recent-files-enabled", FALSE, nullptr);
}

WxBackend::~WxBackend()
{
    for (auto& t : m_timers)
        t.second->Stop();
}

wxWindow* WxBackend::Native(const FwWindow* w) const
{
    if (!w)
        return nullptr;
    if (w->kind == FwWindow::Kind::Dialog) {
        DialogData* d = Data(w);
        return d ? d->win : nullptr;
    }
    return static_cast<wxWindow*>(w->native);
}

FwWindow* WxBackend::FwOf(wxWindow* w) const
{
    auto it = m_fwOf.find(w);
    return it == m_fwOf.end() ? nullptr : it->second;
}

// The window a common dialog is shown over: the owner, else the innermost
// modal dialog.
wxWindow* WxBackend::ParentFor(FwWindow* owner) const
{
    if (wxWindow* w = Native(owner ? owner->TopLevel() : nullptr))
        return w;
    for (auto it = m_loops.rbegin(); it != m_loops.rend(); ++it)
        if ((*it)->win && !(*it)->destroyed)
            return (*it)->win;
    return nullptr;
}

void WxBackend::CreateDialogWindow(FwWindow* dlg)
{
    auto* data = new DialogData;
    dlg->native = data;
    wxWindow* parent = Native(dlg->parent);
    data->win = new wxDialog(parent, wxID_ANY, Utf8(dlg->text), wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    wxDialog* win = data->win;
    gtk_style_context_add_class(gtk_widget_get_style_context(win->m_widget), "fw-dialog");
    win->SetClientSize(dlg->rect.Width(), dlg->rect.Height());
    m_fwOf[win] = dlg;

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
    // Until it is shown, where it was asked to go; ShowDialogWindow and the
    // moves after it give the real place.
    wxPoint origin = win->GetPosition();
    dlg->rect = CRect(CPoint(origin.x, origin.y), CSize(dlg->rect.Width(), dlg->rect.Height()));
    ApplyIcons(dlg);
    BindDialog(win);
}

void WxBackend::CreateControl(FwWindow* dlg, FwWindow* c)
{
    wxDialog* win = Data(dlg)->win;
    wxPoint pos(c->rect.left, c->rect.top);
    wxSize size(c->rect.Width(), c->rect.Height());
    wxWindow* w = nullptr;
    switch (c->kind) {
    case FwWindow::Kind::Button:
        if (c->IsGroupBox()) {
            w = new wxStaticBox(win, wxID_ANY, wxString(), pos, size);
        } else {
            auto* b = new wxButton(win, wxID_ANY, wxString(), pos, size);
            if (c->IsDefaultButton())
                gtk_style_context_add_class(gtk_widget_get_style_context(b->m_widget), "fw-default");
            b->Bind(wxEVT_LEFT_DOWN, [this, b](wxMouseEvent& ev) {
                ev.Skip();
                m_pressed = FwOf(b);
                m_pressSerial = ModalSerial();
            });
            b->Bind(wxEVT_BUTTON, [this, b](wxCommandEvent&) {
                FwWindow* fw = FwOf(b);
                if (!fw)
                    return;
                // A modal loop run by the focus change of this very press (a
                // validation message) swallows the click, as on the window system.
                bool lost = m_pressed == fw && m_pressSerial != ModalSerial();
                m_pressed = nullptr;
                if (!lost)
                    DispatchClick(fw);
            });
            w = b;
        }
        break;
    case FwWindow::Kind::Edit:
        w = new wxTextCtrl(win, wxID_ANY, wxString(), pos, size);
        break;
    case FwWindow::Kind::Static: {
        DWORD type = c->style & SS_TYPEMASK;
        if (type == SS_ICON) {
            HICON icon = c->iconId && AfxGetApp() ? AfxGetApp()->LoadIcon(static_cast<UINT>(c->iconId)) : nullptr;
            const FwIcon::Image* image = icon ? icon->Best(32) : nullptr;
            if (image)
                w = new wxStaticBitmap(win, wxID_ANY, BitmapFromImage(*image), pos,
                                       wxSize(image->width, image->height));
        } else if (type <= 2) {   // SS_LEFT, SS_CENTER, SS_RIGHT
            long align = type == 1 ? wxALIGN_CENTRE_HORIZONTAL : type == 2 ? wxALIGN_RIGHT : wxALIGN_LEFT;
            w = new wxStaticText(win, wxID_ANY, wxString(), pos, size, align | wxST_NO_AUTORESIZE);
        }
        // The rectangle and frame kinds are painted by the core into the picture.
        break;
    }
    case FwWindow::Kind::Dialog:
        break;
    }
    c->native = w;
    if (!w)
        return;
    m_fwOf[w] = c;
    ApplyText(c, w);
    if (!c->enabled)
        w->Disable();
    if (!c->visible)
        w->Hide();
    if (c->kind == FwWindow::Kind::Button || c->kind == FwWindow::Kind::Edit) {
        w->Bind(wxEVT_SET_FOCUS, [this, w](wxFocusEvent& ev) {
            ev.Skip();
            FwWindow* fw = FwOf(w);
            if (!fw || fw == m_reported)
                return;
            FwWindow* lost = m_reported;
            m_reported = fw;
            // Synchronously, inside GTK's focus handling: a message box shown by
            // the kill-focus handler then takes the mouse release of the click
            // that moved the focus, so that click is lost.
            DispatchFocusChange(lost, fw);
        });
    }
}

void WxBackend::ApplyText(FwWindow* w, wxWindow* native)
{
    wxString text = Utf8(w->text);
    switch (w->kind) {
    case FwWindow::Kind::Dialog:
        native->SetLabel(text);
        break;
    case FwWindow::Kind::Edit:
        static_cast<wxTextCtrl*>(native)->ChangeValue(text);
        break;
    case FwWindow::Kind::Button:
        native->SetLabel(text);
        break;
    case FwWindow::Kind::Static:
        if (auto* st = dynamic_cast<wxStaticText*>(native)) {
            if (w->style & SS_NOPREFIX)
                st->SetLabelText(text);
            else
                st->SetLabel(text);
            st->Wrap(w->rect.Width());
        }
        break;
    }
}

void WxBackend::ApplyIcons(FwWindow* dlg)
{
    wxIconBundle bundle;
    for (HICON icon : {dlg->bigIcon, dlg->smallIcon}) {
        if (!icon)
            continue;
        for (const auto& image : icon->images) {
            if (!image.surface)
                continue;
            wxIcon ic;
            ic.CopyFromBitmap(BitmapFromImage(image));
            bundle.AddIcon(ic);
        }
    }
    if (!bundle.IsEmpty())
        Data(dlg)->win->SetIcons(bundle);
}

void WxBackend::BindDialog(wxDialog* win)
{
    win->Bind(wxEVT_PAINT, [this, win](wxPaintEvent&) {
        wxPaintDC pdc(win);
        FwWindow* dlg = FwOf(win);
        DialogData* data = Data(dlg);
        if (!dlg || !data)
            return;
        // WM_PAINT first; what it draws lands in the picture shown below.
        data->painting = true;
        DispatchPaint(dlg);
        data->painting = false;
        auto* cr = static_cast<cairo_t*>(pdc.GetHandle());
        if (cr && dlg->picture) {
            cairo_save(cr);
            cairo_surface_flush(dlg->picture);
            cairo_set_source_surface(cr, dlg->picture, 0, 0);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    });
    win->Bind(wxEVT_CHAR_HOOK, [this, win](wxKeyEvent& ev) {
        FwWindow* dlg = FwOf(win);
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
    win->Bind(wxEVT_CLOSE_WINDOW, [this, win](wxCloseEvent& ev) {
        FwWindow* dlg = FwOf(win);
        if (!dlg || !ev.CanVeto()) {
            ev.Skip();
            return;
        }
        ev.Veto();
        DispatchClose(dlg);
    });
    win->Bind(wxEVT_RIGHT_DOWN, [this, win](wxMouseEvent& ev) {
        if (FwWindow* dlg = FwOf(win))
            PopupSystemMenu(dlg, ev.GetPosition());
    });
    win->Bind(wxEVT_MOVE, [this, win](wxMoveEvent& ev) {
        ev.Skip();
        if (FwWindow* dlg = FwOf(win))
            TrackOrigin(dlg);
    });
}

// The core keeps a dialog's client origin in screen pixels.
void WxBackend::TrackOrigin(FwWindow* dlg)
{
    DialogData* data = Data(dlg);
    if (!data || !data->win->IsShown())
        return;
    wxPoint origin = data->win->ClientToScreen(wxPoint(0, 0));
    dlg->rect = CRect(CPoint(origin.x, origin.y), CSize(dlg->rect.Width(), dlg->rect.Height()));
}

void WxBackend::PopupSystemMenu(FwWindow* dlg, const wxPoint& at)
{
    DialogData* data = Data(dlg);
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
    if (Data(dlg) != data || data->destroyed)
        return;
    DispatchSysCommand(dlg, static_cast<UINT>(items[static_cast<std::size_t>(chosen - kMenuBase)].nID));
}

void WxBackend::ShowDialogWindow(FwWindow* dlg)
{
    DialogData* data = Data(dlg);
    if (!data)
        return;
    data->win->Show();
    data->win->Raise();
    TrackOrigin(dlg);
    FwWindow* focus = data->pendingFocus ? data->pendingFocus : dlg->focus;
    data->pendingFocus = nullptr;
    if (wxWindow* w = Native(focus)) {
        m_reported = focus;
        w->SetFocus();
    }
}

void WxBackend::DestroyDialogWindow(FwWindow* dlg)
{
    DialogData* data = Data(dlg);
    if (!data)
        return;
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->first.first == dlg || it->first.first->parent == dlg) {
            it->second->Stop();
            m_deadTimers.push_back(std::move(it->second));
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
    PurgeTimers();
    for (auto& c : dlg->children) {
        if (c->native)
            m_fwOf.erase(static_cast<wxWindow*>(c->native));
        if (m_reported == c.get())
            m_reported = nullptr;
        if (m_pressed == c.get())
            m_pressed = nullptr;
        c->native = nullptr;
    }
    m_fwOf.erase(data->win);
    dlg->native = nullptr;
    // Child dialogs of ours still open would go with their wx parent.
    data->win->Hide();
    data->win->Destroy();
    data->win = nullptr;
    if (data->loop) {
        // RunModalLoop still runs for it: it ends the loop and frees data.
        data->destroyed = true;
        data->ended = true;
        if (!m_loops.empty() && m_loops.back() == data)
            data->loop->ScheduleExit();
    } else {
        delete data;
    }
}

void WxBackend::RunModalLoop(FwWindow* dlg)
{
    DialogData* data = Data(dlg);
    if (!data || data->ended)
        return;
    if (dlg->parent)   // input to every other window stops; timers go on
        gtk_window_set_modal(GTK_WINDOW(data->win->m_widget), TRUE);
    wxGUIEventLoop loop;
    data->loop = &loop;
    m_loops.push_back(data);
    loop.Run();
    m_loops.erase(std::find(m_loops.begin(), m_loops.end(), data));
    data->loop = nullptr;
    if (data->destroyed)
        delete data;
    else if (data->win)
        gtk_window_set_modal(GTK_WINDOW(data->win->m_widget), FALSE);
    // An outer loop ended while this one ran: end it now that it is innermost.
    if (!m_loops.empty() && m_loops.back()->ended && m_loops.back()->loop)
        m_loops.back()->loop->ScheduleExit();
}

void WxBackend::EndModalLoop(FwWindow* dlg)
{
    DialogData* data = Data(dlg);
    if (!data)
        return;
    data->ended = true;
    if (data->loop && !m_loops.empty() && m_loops.back() == data)
        data->loop->ScheduleExit();
}

void WxBackend::UpdateEnabled(FwWindow* w)
{
    // A dialog disabled under a modal window of its own is blocked by the
    // modal grab; disabling it natively would grey all its controls.
    if (w->kind == FwWindow::Kind::Dialog)
        return;
    if (wxWindow* n = Native(w))
        n->Enable(w->enabled);
}

void WxBackend::UpdateText(FwWindow* w)
{
    if (wxWindow* n = Native(w))
        ApplyText(w, n);
}

std::string WxBackend::ReadText(FwWindow* w)
{
    if (auto* t = dynamic_cast<wxTextCtrl*>(Native(w)))
        return Utf8(t->GetValue());
    return w->text;
}

void WxBackend::UpdateIcon(FwWindow* dlg)
{
    if (Data(dlg))
        ApplyIcons(dlg);
}

void WxBackend::SetFocus(FwWindow* w)
{
    // The core moved the focus itself and has sent the notifications.
    m_reported = w;
    wxWindow* n = Native(w);
    if (!n)
        return;
    DialogData* data = Data(w->TopLevel());
    if (data && !data->win->IsShown())
        data->pendingFocus = w;
    else
        n->SetFocus();
}

FwWindow* WxBackend::GetFocus()
{
    return FwOf(wxWindow::FindFocus());
}

void WxBackend::SelectAllText(FwWindow* edit)
{
    if (auto* t = dynamic_cast<wxTextCtrl*>(Native(edit)))
        t->SelectAll();
}

bool WxBackend::IsIconic(FwWindow* dlg)
{
    DialogData* data = Data(dlg);
    return data && data->win->IsIconized();
}

void WxBackend::InvalidatePicture(FwWindow* dlg, const CRect& rc)
{
    DialogData* data = Data(dlg);
    if (!data || data->painting || rc.IsRectEmpty())
        return;
    data->win->RefreshRect(wxRect(rc.left, rc.top, rc.Width(), rc.Height()), false);
}

void WxBackend::SetTimer(FwWindow* w, UINT_PTR id, UINT ms)
{
    PurgeTimers();
    auto& t = m_timers[{w, id}];
    if (!t)
        t = std::make_unique<FwTimer>(this, w, id);
    // Start restarts a running timer: the period counts from now.
    t->Start(ms == 0 ? 1 : static_cast<int>(std::min<UINT>(ms, 0x7FFFFFFF)));
}

void WxBackend::KillTimer(FwWindow* w, UINT_PTR id)
{
    auto it = m_timers.find({w, id});
    if (it != m_timers.end())
        it->second->Stop();   // kept: its Notify may be running right now
}

void WxBackend::TimerFired(FwWindow* w, UINT_PTR id)
{
    ++m_notifyDepth;
    DispatchTimer(w, id);
    --m_notifyDepth;
}

void WxBackend::PurgeTimers()
{
    if (m_notifyDepth == 0)
        m_deadTimers.clear();
}

COLORREF WxBackend::DialogBackground()
{
    wxColour c = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    return RGB(c.Red(), c.Green(), c.Blue());
}

int WxBackend::MessageBox(FwWindow* owner, const MessageBoxRequest& req)
{
    UINT icon = req.type & 0xF0;
    GtkMessageType type = icon == MB_ICONEXCLAMATION ? GTK_MESSAGE_WARNING
                        : icon == MB_ICONHAND        ? GTK_MESSAGE_ERROR
                        : icon == MB_ICONQUESTION    ? GTK_MESSAGE_QUESTION
                                                     : GTK_MESSAGE_INFO;
    UINT buttons = req.type & 0x0F;
    GtkButtonsType gtkButtons = buttons == MB_OKCANCEL ? GTK_BUTTONS_OK_CANCEL
                              : buttons == MB_YESNO    ? GTK_BUTTONS_YES_NO
                                                       : GTK_BUTTONS_OK;
    wxWindow* parent = ParentFor(owner);
    GtkWidget* box = gtk_message_dialog_new(parent ? GTK_WINDOW(parent->m_widget) : nullptr,
                                            GTK_DIALOG_MODAL, type, gtkButtons, "%s", req.text.c_str());
    gtk_window_set_title(GTK_WINDOW(box), req.caption.c_str());
    // GTK 3 shows no icon for the message type by itself.
    const char* iconName = type == GTK_MESSAGE_WARNING  ? "dialog-warning"
                         : type == GTK_MESSAGE_ERROR    ? "dialog-error"
                         : type == GTK_MESSAGE_QUESTION ? "dialog-question"
                                                        : (icon ? "dialog-information" : nullptr);
    if (iconName) {
        GtkWidget* image = gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_DIALOG);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(box), image);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_widget_show(image);
    }
    gint response = gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    switch (response) {
    case GTK_RESPONSE_OK: return IDOK;
    case GTK_RESPONSE_YES: return IDYES;
    case GTK_RESPONSE_NO: return IDNO;
    default:
        // Closing a box that has only OK answers OK.
        return buttons == MB_OK ? IDOK : buttons == MB_YESNO ? IDNO : IDCANCEL;
    }
}

// A pattern matched regardless of case, as the window system's file dialog
// does: "*.in" lists GRAPH.IN too.
std::string CaseInsensitivePattern(const std::string& pattern)
{
    std::string out;
    for (char c : pattern) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            out += '[';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

FileDialogAnswer WxBackend::FileDialog(FwWindow* owner, const FileDialogRequest& req)
{
    wxString wildcard;
    for (const auto& f : req.filters) {
        // GTK's "*.*" wants a dot in the name; the window system's lists every file.
        std::string patterns;
        std::istringstream in(f.second);
        for (std::string p; std::getline(in, p, ';');) {
            p = p == "*.*" ? "*" : CaseInsensitivePattern(p);
            patterns += (patterns.empty() ? "" : ";") + p;
        }
        if (!wildcard.empty())
            wildcard += "|";
        wildcard += Utf8(f.first) + "|" + Utf8(patterns);
    }
    long style = req.open ? wxFD_OPEN : wxFD_SAVE;
    if (!req.open && (req.flags & OFN_OVERWRITEPROMPT))
        style |= wxFD_OVERWRITE_PROMPT;
    wxString dir = req.initialDir.empty() ? wxGetCwd() : Utf8(req.initialDir);
    wxString title = req.title.empty() ? wxString(wxFileSelectorPromptStr) : Utf8(req.title);
    wxFileDialog fd(ParentFor(owner), title, dir, Utf8(req.initialName),
                    wildcard.empty() ? wxString("*") : wildcard, style);
    if (!req.filters.empty())
        fd.SetFilterIndex(std::clamp(req.filterIndex, 1, static_cast<int>(req.filters.size())) - 1);
    FileDialogAnswer answer;
    if (fd.ShowModal() != wxID_OK)
        return answer;
    // The name's bytes as GTK has them: no round trip through wx's locale.
    gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(fd.GetHandle()));
    if (name) {
        answer.path = name;
        g_free(name);
    } else {
        answer.path = Utf8(fd.GetPath());
    }
    answer.ok = !answer.path.empty();
    return answer;
}

void WxBackend::ShowHelp(FwWindow* owner, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && page.empty())
        page = "<p>Cannot open the help file " + path + ".</p>";
    wxDialog dlg(ParentFor(owner), wxID_ANY, wxString::FromUTF8("Справка"), wxDefaultPosition, wxSize(640, 560),
                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* html = new wxHtmlWindow(&dlg, wxID_ANY, wxDefaultPosition, wxSize(620, 480));
    html->SetPage(wxString::FromUTF8(page.data(), page.size()));
    if (!html->GetOpenedPageTitle().empty())
        dlg.SetTitle(html->GetOpenedPageTitle());
    auto* close = new wxButton(&dlg, wxID_CANCEL, wxString::FromUTF8("Закрыть"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(html, 1, wxEXPAND);
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 8);
    dlg.SetSizer(sizer);
    dlg.SetEscapeId(wxID_CANCEL);
    close->SetFocus();
    dlg.CentreOnParent();
    dlg.ShowModal();
}

}  // namespace

std::unique_ptr<Backend> CreateWxBackend()
{
    return std::make_unique<WxBackend>();
}

}  // namespace fw
