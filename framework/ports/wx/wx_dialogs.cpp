// Message boxes in GTK, the file chooser and the help viewer of wx.
#include "wx_help.h"
#include "wx_port.h"

#include <wx/dynload.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fw::wx {

namespace {

// The help viewer module, loaded on first use from the program's folder (the
// build tree), else from where it is installed relative to that folder, and
// unloaded with the port, before wx cleans up: wx then knows the modules the
// library brought only until then, and frees its record of the library.
class HelpViewer {
public:
    HelpViewer() = default;
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    ~HelpViewer()
    {
        if (!m_loaded.empty())
            wxPluginManager::UnloadLibrary(wxString::FromUTF8(m_loaded.c_str()));
    }

    // The viewer, or null when the module cannot be loaded; then *error says
    // why, a line per place tried.
    FwWxShowHelp Load(std::string* error)
    {
        if (m_show || !m_failure.empty()) {
            *error = m_failure;
            return m_show;
        }
        const std::string self = System().ProgramPath(0, nullptr);
        const std::size_t slash = self.find_last_of('/');
        const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : self.substr(0, slash);
        const std::string tried[] = {dir + "/" FW_WX_HELP_MODULE, dir + "/" FW_WX_HELP_FROM_BIN "/" FW_WX_HELP_MODULE};
        std::string reasons;
        for (const std::string& path : tried) {
            if (System().FileStatus(path) == SystemDriver::FileKind::Missing) {
                reasons += path + ": no such file\n";
                continue;
            }
            // Through the plugin manager, which starts the wx modules the
            // library brings (the HTML tag handlers): wx started its own before.
            const char* why = "cannot be loaded (a library it needs may be missing)";
            wxPluginLibrary* module = nullptr;
            {
                wxLogNull quiet;
                module = wxPluginManager::LoadLibrary(wxString::FromUTF8(path.c_str()), wxDL_NOW | wxDL_VERBATIM);
            }
            if (module) {
                m_show = reinterpret_cast<FwWxShowHelp>(module->GetSymbol("fw_wx_show_help"));
                if (m_show) {
                    m_loaded = path;
                    return m_show;
                }
                wxPluginManager::UnloadLibrary(wxString::FromUTF8(path.c_str()));
                why = "no viewer in the module";
            }
            reasons += path + ": " + why + "\n";
        }
        reasons.pop_back();
        m_failure = reasons;
        *error = m_failure;
        return nullptr;
    }

private:
    FwWxShowHelp m_show = nullptr;
    std::string m_loaded;    // the module's path once loaded
    std::string m_failure;   // why it could not be, once tried
};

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

// GTK sizes its file chooser from the font alone, which may not fit a small
// screen; without a window manager nothing would move it back on screen. A
// maximum size of the work area of the monitor it opens on keeps it whole.
void FitOnMonitor(GtkWidget* dialog, wxWindow* parent)
{
    GdkDisplay* display = gtk_widget_get_display(dialog);
    GdkMonitor* monitor = nullptr;
    if (parent && parent->m_widget && gtk_widget_get_window(parent->m_widget))
        monitor = gdk_display_get_monitor_at_window(display, gtk_widget_get_window(parent->m_widget));
    if (!monitor)
        monitor = gdk_display_get_primary_monitor(display);
    if (!monitor)
        monitor = gdk_display_get_monitor(display, 0);
    if (!monitor)
        return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    GdkGeometry hints{};
    hints.max_width = area.width;
    hints.max_height = area.height;
    gtk_window_set_geometry_hints(GTK_WINDOW(dialog), nullptr, &hints, GDK_HINT_MAX_SIZE);
}

// The desktop's list of recently used files is the user's. GTK writes the list
// it read back whenever its main loop ends (after every nested loop, the
// chooser's included, even cancelled), leaving out entries older than this
// many days, 30 by default; -1 keeps every entry, whatever its age.
void KeepEveryRecentFile()
{
    g_object_set(gtk_settings_get_default(), "gtk-recent-files-max-age", -1, nullptr);
}

class WxDialogs : public DialogsDriver {
public:
    int MessageBox(FwWindow* owner, const MessageBoxRequest& req) override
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
        wxWindow* parent = State().ParentFor(owner);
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
            return MessageBoxDismissed(req.type);
        }
    }

    FileDialogAnswer FileDialog(FwWindow* owner, const FileDialogRequest& req) override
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
        KeepEveryRecentFile();
        wxFileDialog fd(State().ParentFor(owner), title, dir, Utf8(req.initialName),
                        wildcard.empty() ? wxString("*") : wildcard, style);
        if (!req.filters.empty())
            fd.SetFilterIndex(std::clamp(req.filterIndex, 1, static_cast<int>(req.filters.size())) - 1);
        FitOnMonitor(fd.m_widget, State().ParentFor(owner));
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

    void ShowHelp(FwWindow* owner, const HelpRequest& req) override
    {
        const std::string& path = req.path;
        std::ifstream in(path, std::ios::binary);
        std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && page.empty())
            page = "<p>Cannot open the help file " + path + ".</p>";
        std::string error;
        FwWxShowHelp show = m_help.Load(&error);
        if (!show) {
            wxMessageBox(Utf8(req.unavailable + "\n\n" + error), Utf8(req.caption), wxOK | wxICON_ERROR,
                         State().ParentFor(owner));
            return;
        }
        show(State().ParentFor(owner), req.caption.c_str(), req.closeText.c_str(), page.data(), page.size());
    }

private:
    HelpViewer m_help;
};

}  // namespace

std::unique_ptr<DialogsDriver> MakeDialogs()
{
    return std::make_unique<WxDialogs>();
}

}  // namespace fw::wx
