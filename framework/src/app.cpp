// The application object, message boxes, strings, icons and start-up.
#include "core.h"
#include "resources.h"

#include <fw/app.h>
#include <fw/sys.h>

#include <cstdio>
#include <map>

namespace {

CWinApp* g_app = nullptr;

struct AppNames {
    std::string given;      // the name passed to the constructor, if any
    std::string appName;
    std::string exeName;
    std::string helpPath;
    std::string exePath;    // as SetAppPaths was given it
    std::vector<std::string> arguments;   // after the program's name
};

// Whether args[i] is the language option; skips i past its value, which
// it gives in value. The option's value may follow in the next argument or
// after '='.
bool LanguageOption(const std::vector<std::string>& args, std::size_t& i, std::string* value)
{
    const std::string& arg = args[i];
    if (arg.rfind("--lang=", 0) == 0) {
        if (value)
            *value = arg.substr(7);
        return true;
    }
    if (arg != "--lang")
        return false;
    if (i + 1 < args.size()) {
        i++;
        if (value)
            *value = args[i];
    }
    return true;
}

AppNames& Names()
{
    static AppNames names;
    return names;
}

bool IsRegularFile(const std::string& path)
{
    return !path.empty() && fw::System().FileStatus(path) == fw::SystemDriver::FileKind::Regular;
}

void ApplyNames(CWinApp* app)
{
    AppNames& n = Names();
    app->m_pszAppName = !n.given.empty() ? n.given.c_str() : (!n.appName.empty() ? n.appName.c_str() : nullptr);
    app->m_pszExeName = n.exeName.empty() ? nullptr : n.exeName.c_str();
    app->m_pszHelpFilePath = n.helpPath.empty() ? nullptr : n.helpPath.c_str();
}

// Icon images are kept premultiplied, as they are composed.
std::shared_ptr<const fw::IconImage> Premultiplied(const fw::res::IconImage& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return nullptr;
    auto out = std::make_shared<fw::IconImage>();
    out->width = image.width;
    out->height = image.height;
    out->argb.reserve(image.argb.size());
    for (std::uint32_t p : image.argb) {
        std::uint32_t a = p >> 24;
        auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        out->argb.push_back((a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF));
    }
    return out;
}

std::string LoadedString(UINT nID, const char* fallback)
{
    CString s;
    return AfxLoadString(nID, s) ? s.str() : std::string(fallback);
}

}  // namespace

namespace fw {

void SetAppPaths(const std::string& exePath)
{
    AppNames& n = Names();
    n.exePath = exePath;
    SystemDriver& sys = System();
    std::size_t slash = std::string::npos;
    for (std::size_t i = 0; i < exePath.size(); i++)
        if (sys.IsSeparator(exePath[i]))
            slash = i;
    std::string dir = slash == std::string::npos ? "." : exePath.substr(0, slash == 0 ? 1 : slash);
    std::string file = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    n.exeName = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    n.appName = n.exeName;
    const std::string sep(1, sys.Separator());
    // A language other than the resources' first has its page as NAME.CODE.html.
    const res::ResourceFile& resources = res::ProgramResources();
    std::vector<std::string> pages;
    if (resources.Language() != resources.BaseLanguage() && !res::LanguageCode(resources.Language()).empty())
        pages.push_back(n.exeName + "." + res::LanguageCode(resources.Language()) + ".html");
    pages.push_back(n.exeName + ".html");
    n.helpPath.clear();
    for (const std::string& page : pages) {
        std::string beside = dir + sep + page;
        std::string shared = dir + sep + ".." + sep + "share" + sep + n.exeName + sep + page;
        n.helpPath = IsRegularFile(beside) ? beside : shared;
        if (IsRegularFile(n.helpPath))
            break;
    }
    if (g_app)
        ApplyNames(g_app);
}

int ShowMessageBox(const std::string& text, UINT type)
{
    CWinApp* app = AfxGetApp();
    MessageBoxRequest req;
    req.text = text;
    req.caption = app && app->m_pszAppName ? app->m_pszAppName : Names().appName;
    req.type = type;
    if (!HasPort()) {
        std::fprintf(stderr, "%s: %s\n", req.caption.c_str(), text.c_str());
        return MessageBoxDismissed(type);
    }
    FwWindow* owner = ActiveDialog();
    int result = IDCANCEL;
    RunCommonModal(owner, [&] { result = Dialogs().MessageBox(owner, req); });
    return result;
}

}  // namespace fw

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName)
        Names().given = lpszAppName;
    g_app = this;
    ApplyNames(this);
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    static std::map<UINT, std::unique_ptr<FwIcon>> cache;
    auto it = cache.find(nIDResource);
    if (it != cache.end())
        return it->second.get();
    std::vector<fw::res::IconImage> images;
    if (!fw::res::ProgramResources().FindIcon(static_cast<int>(nIDResource), images) || images.empty())
        return nullptr;
    auto icon = std::make_unique<FwIcon>();
    icon->nID = static_cast<int>(nIDResource);
    for (const auto& image : images)
        if (auto converted = Premultiplied(image))
            icon->images.push_back(std::move(converted));
    if (icon->images.empty())
        return nullptr;
    HICON h = icon.get();
    cache[nIDResource] = std::move(icon);
    return h;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const std::vector<std::string>& args = Names().arguments;
    bool options = true;
    for (std::size_t i = 0; i < args.size(); i++) {
        const std::string& arg = args[i];
        const bool last = i + 1 == args.size();
        if (options && arg == "--") {
            options = false;
            continue;
        }
        if (options && LanguageOption(args, i, nullptr))
            continue;
        const bool flag = options && arg[0] == '-';
        rCmdInfo.ParseParam(arg.c_str() + (flag ? 1 : 0), flag ? TRUE : FALSE, last ? TRUE : FALSE);
    }
}

BOOL CWinApp::Enable3dControlsStatic()
{
    return TRUE;
}

void CWinApp::OnHelp()
{
    std::string path = m_pszHelpFilePath ? m_pszHelpFilePath : "";
    if (!IsRegularFile(path)) {
        std::string name = m_pszExeName ? m_pszExeName : "the program";
        fw::ShowMessageBox("The help file " + name + ".html cannot be found.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!fw::HasPort())
        return;
    fw::HelpRequest req;
    req.path = path;
    req.caption = LoadedString(FW_IDS_HELP_CAPTION, "Help");
    req.closeText = LoadedString(FW_IDS_HELP_CLOSE, "Close");
    req.unavailable = LoadedString(FW_IDS_HELP_UNAVAILABLE, "The help viewer cannot be loaded:");
    FwWindow* owner = fw::ActiveDialog();
    fw::RunCommonModal(owner, [&] { fw::Dialogs().ShowHelp(owner, req); });
}

CCommandLineInfo::CCommandLineInfo() = default;
CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    (void)bLast;
    if (bFlag || m_nShellCommand == FileOpen || !pszParam || !*pszParam)
        return;
    m_strFileName = pszParam;
    m_nShellCommand = FileOpen;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

BOOL AfxEnableControlContainer(void* pOccManager)
{
    (void)pOccManager;
    return TRUE;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    (void)nIDHelp;
    return fw::ShowMessageBox(lpszText ? lpszText : "", nType);
}

void AfxChooseLanguage(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc && argv[i]; i++)
        args.push_back(argv[i]);
    std::string option;
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; i++)
        LanguageOption(args, i, &option);

    const fw::res::ResourceFile& resources = fw::res::ProgramResources();
    std::vector<std::string> available;
    for (std::uint16_t language : resources.Languages())
        available.push_back(fw::res::LanguageCode(language));
    const std::string code = fw::sys::ChooseLanguage(option, fw::System().PreferredLanguages(), available);
    // The system's own texts in the language the window speaks: the chosen
    // one, else the resources' first.
    fw::System().SpeakLanguage(!code.empty() || available.empty() ? code : available.front());
    std::uint16_t chosen = 0;   // the resources' first language
    for (std::uint16_t language : resources.Languages())
        if (!code.empty() && fw::res::LanguageCode(language) == code) {
            chosen = language;
            break;
        }
    fw::res::SetProgramLanguage(chosen);
    // The help page follows the language.
    if (!Names().exePath.empty())
        fw::SetAppPaths(Names().exePath);
}

int AfxWinMain(int argc, char** argv)
{
    AfxChooseLanguage(argc, argv);
    fw::SetAppPaths(fw::System().ProgramPath(argc, argv));
    Names().arguments.clear();
    for (int i = 1; i < argc && argv[i]; i++)
        Names().arguments.push_back(argv[i]);
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fputs("The program has no application object.\n", stderr);
        return 1;
    }
    app->InitInstance();   // dialog programs return FALSE; nothing follows either way
    return app->ExitInstance();
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    std::string text;
    if (!fw::res::ProgramResources().FindString(static_cast<int>(nID), text)) {
        rString.Empty();
        return FALSE;
    }
    rString = CString(text);
    return TRUE;
}

BOOL CString::LoadString(UINT nID)
{
    return AfxLoadString(nID, *this);
}
