// The program's main on the wx port: starts wx without its own main loop,
// installs the port and hands over to the framework's start-up.
#include <fw/app.h>
#include <fw/wx_port.h>

#include <wx/wx.h>
#include <wx/log.h>

#include <pango/pangocairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class FwWxApp : public wxApp {
public:
    // No command-line parsing here: the program reads its own arguments.
    bool OnInit() override { return true; }
    // The dialog templates are laid out left to right. Asked, wx would build
    // its whole table of languages to look up the locale's direction as the
    // first window is shown.
    wxLayoutDirection GetLayoutDirection() const override { return wxLayout_LeftToRight; }
};

// The program's arguments: GTK's own options that take a value in the next
// argument are left out with it, so that "--display :1" names no file ":1".
// GTK gets them all from its copy.
std::vector<char*> ProgramArguments(int argc, char** argv)
{
    static const char* const kWithValue[] = {"--display", "--class", "--name", "--gtk-module",
                                             "--gtk-debug", "--gtk-no-debug", "--gdk-debug", "--gdk-no-debug"};
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--") == 0) {
            args.insert(args.end(), argv + i, argv + argc);
            break;
        }
        bool gtkOption = false;
        for (const char* option : kWithValue)
            gtkOption = gtkOption || (i > 0 && i + 1 < argc && std::strcmp(argv[i], option) == 0);
        if (gtkOption)
            ++i;
        else
            args.push_back(argv[i]);
    }
    args.push_back(nullptr);
    return args;
}

// The display to open: GTK's "--display NAME" among the arguments, else
// X's, else Wayland's; empty when none is named. wx opens it; only a display
// not named at all is caught before.
std::string DisplayNamed(int argc, char** argv)
{
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--display") == 0 && i + 1 < argc)
            return argv[i + 1];
        if (std::strncmp(argv[i], "--display=", 10) == 0)
            return argv[i] + 10;
    }
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* display = std::getenv(name);
        if (display && *display)
            return display;
    }
    return {};
}

// One line on stderr: the program's own words from its string table, if it
// has them, in the language chosen: that there is no display, or that the
// one named cannot be connected to.
int NoDisplay(char** argv, const std::string& display)
{
    const char* argv0 = argv[0];
    std::string name = argv0 && *argv0 ? argv0 : "";
    std::string::size_type slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    CString text;
    if (display.empty()) {
        if (!AfxLoadString(FW_IDS_NO_DISPLAY, text))
            text = "no display to open a window on (set DISPLAY)";
    } else {
        CString format;
        if (!AfxLoadString(FW_IDS_DISPLAY_REFUSED, format))
            format = "could not connect to the display %s";
        text.Format(format, display.c_str());
    }
    std::string line = (name.empty() ? "" : name + ": ") + static_cast<const char*>(text) + "\n";
    std::fputs(line.c_str(), stderr);
    return 1;
}

// wx's debug checks would otherwise ask in a message box, which hangs an
// unattended run.
void AssertToStderr(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    std::fprintf(stderr, "wx assertion %s failed in %s (%s:%d): %s\n", static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(func.utf8_str()), static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(msg.utf8_str()));
}

}  // namespace

int main(int argc, char** argv)
{
    // What the program sets in its environment is set first, while it is the
    // only thread: getenv on another thread is not safe against a change.
    // GTK probes OpenGL at start-up, which costs time and memory we never use.
    setenv("GDK_GL", "disable", 0);
    // The language, which the system's own texts follow (LANGUAGE).
    AfxChooseLanguage(argc, argv);

    // The toolkit takes its options out of a copy of its own.
    std::vector<char*> wxArgv(argv, argv + argc);
    wxArgv.push_back(nullptr);
    int wxArgc = argc;
    const std::string display = DisplayNamed(argc, argv);
    if (display.empty())
        return NoDisplay(argv, display);

    wxApp::SetInstance(new FwWxApp);
    bool started;
    {
        // A display that cannot be opened gives the program's one line, not wx's.
        wxLogNull quiet;
        started = wxEntryStart(wxArgc, wxArgv.data());
    }
    if (!started)
        return NoDisplay(argv, display);
    // The font map once the toolkit has made its own changes to the
    // environment: pango loads the font configuration on a thread of its own
    // then, which runs while the window is built, instead of holding up its
    // first label.
    pango_cairo_font_map_get_default();
    wxSetAssertHandler(AssertToStderr);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    int rc = 1;
    if (wxTheApp->CallOnInit()) {
        fw::InstallPort(fw::MakeWxPort());
        std::vector<char*> args = ProgramArguments(argc, argv);
        rc = AfxWinMain(static_cast<int>(args.size()) - 1, args.data());
        fw::RemovePort();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return rc;
}
