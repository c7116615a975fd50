// The application object, message boxes, strings, icons and start-up.
#include "core.h"
#include "resources.h"

#include <fw/app.h>

#include <cstdio>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

CWinApp* g_app = nullptr;

struct AppNames {
    std::string given;      // the name passed to the constructor, if any
    std::string appName;
    std::string exeName;
    std::string helpPath;
};
AppNames& Names()
{
    static AppNames names;
    return names;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void ApplyNames(CWinApp* app)
{
    AppNames& n = Names();
    app->m_pszAppName = !n.given.empty() ? n.given.c_str() : (!n.appName.empty() ? n.appName.c_str() : nullptr);
    app->m_pszExeName = n.exeName.empty() ? nullptr : n.exeName.c_str();
    app->m_pszHelpFilePath = n.helpPath.empty() ? nullptr : n.helpPath.c_str();
}

std::string ProgramPath(int argc, char** argv)
{
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0)
        return std::string(buf, static_cast<std::size_t>(n));
    return argc > 0 && argv && argv[0] ? argv[0] : "";
}

// Icon images become premultiplied cairo surfaces.
cairo_surface_t* IconSurface(const fw::res::IconImage& image)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        image.argb.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height; y++) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; x++) {
            std::uint32_t p = image.argb[static_cast<std::size_t>(y) * image.width + x];
            std::uint32_t a = p >> 24;
            auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) | mul(p & 0xFF);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

namespace fw {

void SetAppPaths(const std::string& exePath)
{
    AppNames& n = Names();
    std::size_t slash = exePath.rfind('/');
    std::string dir = slash == std::string::npos ? "." : exePath.substr(0, slash == 0 ? 1 : slash);
    std::string file = slash == std::string::npos ? exePath : exePath.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    n.exeName = dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
    n.appName = n.exeName;
    std::string beside = dir + "/" + n.exeName + ".html";
    std::string shared = dir + "/../share/" + n.exeName + "/" + n.exeName + ".html";
    n.helpPath = IsRegularFile(beside) ? beside : shared;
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
    Backend* b = TryBackend();
    if (!b) {
        std::fprintf(stderr, "%s: %s\n", req.caption.c_str(), text.c_str());
        return (type & 0x0F) == MB_OK ? IDOK : IDCANCEL;
    }
    FwWindow* owner = ActiveDialog();
    int result = IDCANCEL;
    RunCommonModal(owner, [&] { result = b->MessageBox(owner, req); });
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
        if (cairo_surface_t* s = IconSurface(image))
            icon->images.push_back({image.width, image.height, s});
    if (icon->images.empty())
        return nullptr;
    HICON h = icon.get();
    cache[nIDResource] = std::move(icon);
    return h;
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
    fw::Backend* b = fw::TryBackend();
    if (!b)
        return;
    FwWindow* owner = fw::ActiveDialog();
    fw::RunCommonModal(owner, [&] { b->ShowHelp(owner, path); });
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

int AfxWinMain(int argc, char** argv)
{
    fw::SetAppPaths(ProgramPath(argc, argv));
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
