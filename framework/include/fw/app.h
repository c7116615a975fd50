// The application object and start-up.
#pragma once

#include <fw/wnd.h>

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    HICON LoadIcon(UINT nIDResource) const;
    BOOL Enable3dControlsStatic();
    // Shows the program's help file (ID_HELP, F1).
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;       // the program file's name without extension, unless given
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    std::string m_strAppName, m_strExeName, m_strHelpFilePath;
    friend int AfxWinMain(int argc, char** argv);
};

CWinApp* AfxGetApp();
BOOL AfxEnableControlContainer(void* pOccManager = nullptr);
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The framework's start-up: picks the backend, calls InitInstance and, since
// dialog programs return FALSE from it, ends without a message loop.
int AfxWinMain(int argc, char** argv);

// Loads string resource nID into rString; false when there is none.
BOOL AfxLoadString(UINT nID, CString& rString);
