// Standalone wx/GTK 3 experiments behind the backend's choices. Not part of
// the build; compile by hand (see README) and run under Xvfb.
//   layout   compact buttons and edit fields at the main window's pixel rects
//   chooser  the GTK file chooser in open mode: filters, a typed missing name
//   focusbox a message box shown from an edit field's kill-focus
//   timers   a timer ticking inside a message box, the chooser and a dialog
#include <wx/wx.h>
#include <wx/filedlg.h>
#include <gtk/gtk.h>

#include <cstdio>

static const char* kCss =
    "window.fw-dialog, window.fw-dialog * { font-family: \"DejaVu Sans\"; font-size: 8pt; }\n"
    "window.fw-dialog button { min-height: 0; min-width: 0; padding: 0 4px; }\n"
    "window.fw-dialog entry { min-height: 0; padding: 0 3px; }\n";

static void InstallCss()
{
    GtkCssProvider* p = gtk_css_provider_new();
    gtk_css_provider_load_from_data(p, kCss, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(p),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(p);
}

static wxDialog* MakeMain()
{
    auto* d = new wxDialog(nullptr, wxID_ANY, wxString::FromUTF8("Визуализатор алгоритма Сарва"), wxPoint(20, 20),
                           wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    gtk_style_context_add_class(gtk_widget_get_style_context(d->m_widget), "fw-dialog");
    d->SetClientSize(641, 496);
    struct C { const char* kind; const char* text; int x, y, w, h; };
    const C cs[] = {
        {"g", "Загрузить граф", 11, 11, 100, 46},       {"g", "Управление визуализацией", 122, 11, 192, 46},
        {"g", "Задержка", 323, 11, 138, 46},            {"b", "Выход", 555, 26, 75, 23},
        {"s", "Sarv developers, 2026", 443, 478, 189, 13}, {"e", "500", 332, 29, 60, 20},
        {"b", "<<", 131, 29, 48, 20},                   {"b", "Авто", 191, 29, 48, 20},
        {"b", ">>", 254, 29, 48, 20},                   {"b", "Ок", 404, 29, 48, 20},
        {"b", "Помощь", 470, 26, 75, 23},               {"b", "Открыть", 21, 29, 78, 20},
    };
    for (const C& c : cs) {
        wxString t = wxString::FromUTF8(c.text);
        wxPoint p(c.x, c.y);
        wxSize s(c.w, c.h);
        switch (c.kind[0]) {
        case 'g': new wxStaticBox(d, wxID_ANY, t, p, s); break;
        case 'b': new wxButton(d, wxID_ANY, t, p, s); break;
        case 'e': new wxTextCtrl(d, wxID_ANY, t, p, s); break;
        case 's': new wxStaticText(d, wxID_ANY, t, p, s); break;
        }
    }
    return d;
}

// Finds the chooser widget inside the dialog.
static void FindChooser(GtkWidget* w, gpointer out)
{
    if (*static_cast<GtkWidget**>(out))
        return;
    if (GTK_IS_FILE_CHOOSER_WIDGET(w))
        *static_cast<GtkWidget**>(out) = w;
    else if (GTK_IS_CONTAINER(w))
        gtk_container_forall(GTK_CONTAINER(w), FindChooser, out);
}

// Opens the location entry, so that a typed name goes there and not to the search.
static void ShowLocationEntry(GtkWidget* dialog, gpointer)
{
    GtkWidget* chooser = nullptr;
    FindChooser(dialog, &chooser);
    if (chooser)
        g_signal_emit_by_name(chooser, "location-popup", "");
}

class App : public wxApp {
public:
    bool OnInit() override
    {
        InstallCss();
        wxString mode = argc > 1 ? argv[1] : "layout";
        if (mode == "layout") {
            MakeMain()->Show();
            return true;
        }
        if (mode == "chooser") {
            wxFileDialog fd(nullptr, wxString::FromUTF8("Открытие входного файла"), wxGetCwd(), "",
                            wxString::FromUTF8("Все файлы|*|Входные файлы (*.in)|*.in"), wxFD_OPEN);
            fd.SetFilterIndex(1);
            if (argc > 2 && argv[2] == "entry")
                g_signal_connect(fd.GetHandle(), "map", G_CALLBACK(ShowLocationEntry), nullptr);
            int r = fd.ShowModal();
            std::printf("chooser %s %s\n", r == wxID_OK ? "ok" : "cancel", fd.GetPath().utf8_str().data());
            std::fflush(stdout);
            return false;
        }
        if (mode == "focusbox") {
            auto* d = new wxDialog(nullptr, wxID_ANY, "focusbox", wxPoint(20, 20), wxSize(300, 100));
            auto* e = new wxTextCtrl(d, wxID_ANY, "abc", wxPoint(10, 10), wxSize(100, 28));
            auto* b = new wxButton(d, wxID_ANY, "Go", wxPoint(150, 10), wxSize(80, 28));
            const bool sync = argc > 2 && argv[2] == "sync";
            e->Bind(wxEVT_KILL_FOCUS, [sync](wxFocusEvent& ev) {
                ev.Skip();
                auto box = [] {
                    std::printf("box shown\n");
                    std::fflush(stdout);
                    wxMessageBox("Please enter an integer.", "focusbox", wxOK | wxICON_WARNING);
                    std::printf("box closed\n");
                    std::fflush(stdout);
                };
                // "sync" runs the nested loop inside GTK's focus-out handler.
                if (sync)
                    box();
                else
                    wxTheApp->CallAfter(box);
            });
            b->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { std::printf("clicked\n"); std::fflush(stdout); });
            d->Show();
            e->SetFocus();
            return true;
        }
        if (mode == "timers") {
            auto* t = new wxTimer();
            t->Bind(wxEVT_TIMER, [](wxTimerEvent&) { std::printf("tick\n"); std::fflush(stdout); });
            t->Start(100);
            auto* d = MakeMain();
            d->Show();
            CallAfter([d] {
                wxMessageBox("box", "timers", wxOK);
                wxFileDialog fd(d, "chooser", wxGetCwd(), "", "*", wxFD_OPEN);
                fd.ShowModal();
                wxDialog inner(d, wxID_ANY, "inner");
                inner.ShowModal();
                std::printf("done\n");
                std::fflush(stdout);
                d->Destroy();
            });
            return true;
        }
        return false;
    }
};

wxIMPLEMENT_APP(App);
