// The help page: found beside the program file or in its share folder, in
// the language the program speaks, and shown on F1 (ID_HELP).
#include "app_state.h"
#include "core.h"
#include "resources.h"

#include <fw/app.h>

namespace {

// An empty path is refused before the file system is asked, and a directory of that name does not
// count as a page.
bool IsRegularFile(const std::string& path)
{
    return !path.empty() && fw::System().FileStatus(path) == fw::SystemDriver::FileKind::Regular;
}

std::string LoadedString(UINT nID, const char* fallback)
{
    CString s;
    return AfxLoadString(nID, s) ? s.str() : std::string(fallback);
}

}  // namespace

namespace fw {

std::string HelpPagePath(const std::string& dir, const std::string& exeName)
{
    const std::string sep(1, System().Separator());
    // A language other than the resources' first has its page as NAME.CODE.html.
    const res::ResourceFile& resources = res::ProgramResources();
    std::vector<std::string> pages;
    // The language's own page goes in first and the plain one last, so the plain page is the
    // fallback when no translated file exists.
    if (resources.Language() != resources.BaseLanguage() && !res::LanguageCode(resources.Language()).empty())
        pages.push_back(exeName + "." + res::LanguageCode(resources.Language()) + ".html");
    pages.push_back(exeName + ".html");
    std::string path;
    for (const std::string& page : pages) {
        std::string beside = dir + sep + page;
        std::string shared = dir + sep + ".." + sep + "share" + sep + exeName + sep + page;
        // For each page the program's folder wins over the share folder. With dir /opt/bin and
        // name calc, the second place is /opt/bin/../share/calc/calc.html.
        path = IsRegularFile(beside) ? beside : shared;
        if (IsRegularFile(path))
            break;
    }
    // If no page was found, this is still the shared path of the plain page, so a caller must test
    // the file before opening it.
    return path;
}

}  // namespace fw

void CWinApp::OnHelp()
{
    std::string path = m_pszHelpFilePath ? m_pszHelpFilePath : "";
    // Tested at each call, so a page removed while the program runs gives the message instead of
    // an empty viewer.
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
