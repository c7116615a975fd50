// The toolkit's floor for the main window: plain wxWidgets showing the same
// 12 controls at the same pixels with the same style sheet, and no framework.
// The start-up yardstick beside bare_dialog. Ends when asked to close.
#include <wx/wx.h>

#include <gtk/gtk.h>

namespace {

const char kCss[] =
    "window.fw-dialog, window.fw-dialog * { font-family: \"DejaVu Sans\"; font-size: 8pt; }\n"
    "window.fw-dialog button { min-height: 0; min-width: 0; padding: 0 4px; }\n"
    "window.fw-dialog button.fw-default { border-color: #3c3c3c; }\n"
    "window.fw-dialog entry { min-height: 0; padding: 0 3px; }\n";

enum class Kind { Button, Edit, Group, Label };
struct Control {
    Kind kind;
    const char* text;
    int x, y, width, height;
    bool isDefault;
};
// The main window's template in client pixels.
const Control kControls[] = {
    {Kind::Button, "Открыть", 21, 29, 78, 20, false},
    {Kind::Button, "<<", 131, 29, 48, 20, false},
    {Kind::Button, "Авто", 191, 29, 48, 20, false},
    {Kind::Button, ">>", 254, 29, 48, 20, false},
    {Kind::Button, "Ок", 404, 29, 48, 20, false},
    {Kind::Button, "Помощь", 470, 26, 75, 23, false},
    {Kind::Button, "Выход", 555, 26, 75, 23, true},
    {Kind::Edit, "", 332, 29, 60, 20, false},
    {Kind::Group, "Загрузить граф", 11, 11, 101, 46, false},
    {Kind::Group, "Управление визуализацией", 122, 11, 192, 46, false},
    {Kind::Group, "Задержка", 323, 11, 138, 46, false},
    {Kind::Label, "Разработчики Sarv, 2026", 443, 478, 189, 13, false},
};

class PlainApp : public wxApp {
public:
    bool OnInit() override
    {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, kCss, -1, nullptr);
        gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_object_unref(css);
        auto* dlg = new wxDialog(nullptr, wxID_ANY, wxString::FromUTF8("Визуализатор алгоритма Сарва"),
                                 wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
        gtk_style_context_add_class(gtk_widget_get_style_context(dlg->m_widget), "fw-dialog");
        dlg->SetClientSize(641, 496);
        // Group boxes first, beneath what they frame.
        for (bool groups : {true, false})
            for (const Control& c : kControls) {
                if ((c.kind == Kind::Group) != groups)
                    continue;
                wxPoint pos(c.x, c.y);
                wxSize size(c.width, c.height);
                wxString text = wxString::FromUTF8(c.text);
                switch (c.kind) {
                case Kind::Group:
                    new wxStaticBox(dlg, wxID_ANY, text, pos, size);
                    break;
                case Kind::Button: {
                    auto* b = new wxButton(dlg, wxID_ANY, text, pos, size);
                    if (c.isDefault)
                        gtk_style_context_add_class(gtk_widget_get_style_context(b->m_widget), "fw-default");
                    break;
                }
                case Kind::Edit:
                    new wxTextCtrl(dlg, wxID_ANY, "500", pos, size);  // the initial delay
                    break;
                case Kind::Label:
                    new wxStaticText(dlg, wxID_ANY, text, pos, size, wxST_NO_AUTORESIZE);
                    break;
                }
            }
        dlg->Bind(wxEVT_CLOSE_WINDOW, [dlg](wxCloseEvent&) { dlg->Destroy(); });
        dlg->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(PlainApp);
