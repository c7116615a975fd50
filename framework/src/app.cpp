// The application object: the one CWinApp, named after the program file.
#include "app_state.h"
#include "core.h"

#include <fw/app.h>

namespace {

// Tracks the current application object and gives it its names. The constructor and SetAppPaths
// may run in either order: each updates fw::Names() and then has ApplyNames refresh the object, if
// there is one.
CWinApp* g_app = nullptr;

void ApplyNames(CWinApp* app)
{
    fw::AppNames& n = fw::Names();
    // These members borrow the strings' buffers, so ApplyNames must run again after the strings
    // change.
    app->m_pszAppName = !n.given.empty() ? n.given.c_str() : (!n.appName.empty() ? n.appName.c_str() : nullptr);
    app->m_pszExeName = n.exeName.empty() ? nullptr : n.exeName.c_str();
    app->m_pszHelpFilePath = n.helpPath.empty() ? nullptr : n.helpPath.c_str();
}

}  // namespace

namespace fw {

AppNames& Names()
{
    // Built on first use, so a global CWinApp can be constructed before main.
    static AppNames names;
    return names;
}

void SetAppPaths(const std::string& exePath)
{
    AppNames& n = Names();
    n.exePath = exePath;
    SystemDriver& sys = System();
    std::size_t slash = std::string::npos;
    for (std::size_t i = 0; i < exePath.size(); i++)
        if (sys.IsSeparator(exePath[i]))
            slash = i;
    // A separator at index 0 is kept as the folder itself; without any, the folder is ".".
    std::string dir = slash == std::string::npos ? "." : exePath.substr(0, slash == 0 ? 1 : slash);
    std::string file = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    // "a.b.exe" gives "a.b", while a leading dot starts no extension.
    n.exeName = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    n.appName = n.exeName;
    n.helpPath = HelpPagePath(dir, n.exeName);
    if (g_app)
        ApplyNames(g_app);
}

}  // namespace fw

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName)
        fw::Names().given = lpszAppName;
    g_app = this;
    ApplyNames(this);
}

CWinApp::~CWinApp()
{
    // An object that a later one has replaced must not clear its successor.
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

BOOL CWinApp::Enable3dControlsStatic()
{
    return TRUE;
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
