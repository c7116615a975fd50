// Message boxes: over the active window, titled with the application's name;
// on stderr while no port is installed.
#include "app_state.h"
#include "core.h"

#include <fw/app.h>

#include <cstdio>

namespace fw {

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

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    (void)nIDHelp;
    return fw::ShowMessageBox(lpszText ? lpszText : "", nType);
}
