// The application object and start-up.
#pragma once

#include <fw/wnd.h>

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // The program's start; a dialog program runs its window here and returns
    // FALSE. There is no message loop after it either way.
    virtual BOOL InitInstance();
    // The program's exit code.
    virtual int ExitInstance();

    // The icon group nIDResource, loaded once and kept for the program's life.
    HICON LoadIcon(UINT nIDResource) const;
    // Does nothing: the three-dimensional look is the toolkit's own.
    BOOL Enable3dControlsStatic();
    // Shows the help file m_pszHelpFilePath (ID_HELP, F1), or says that it
    // cannot be found.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;           // cleared when that window is destroyed
    LPCTSTR m_pszAppName = nullptr;       // the program file's name without extension, unless given
    LPCTSTR m_pszExeName = nullptr;       // the program file's name without extension
    LPCTSTR m_pszHelpFilePath = nullptr;  // <exe dir>/<exe name>.html when it exists,
                                          // else <exe dir>/../share/<exe name>/<exe name>.html

    DECLARE_MESSAGE_MAP()
};

// The one application object (null when the program has none).
CWinApp* AfxGetApp();
// Does nothing: dialogs here host no embedded controls.
BOOL AfxEnableControlContainer(void* pOccManager = nullptr);
// A message box over the active window, titled with the application's name;
// returns the button chosen.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The framework's start-up, once a port is installed: names the
// application after the program file, calls InitInstance, then ExitInstance,
// and returns the latter's exit code. There is no message loop.
int AfxWinMain(int argc, char** argv);

// Loads string resource nID into rString; false when there is none.
BOOL AfxLoadString(UINT nID, CString& rString);
