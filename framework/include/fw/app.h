// The application object and start-up.
#pragma once

#include <fw/wnd.h>

// What the command line asks of the program. CWinApp::ParseCommandLine
// hands it the arguments one by one.
class CCommandLineInfo {
public:
    CCommandLineInfo();
    virtual ~CCommandLineInfo();

    // One argument: bFlag when it is an option (it began with '-', which is
    // taken off), bLast for the last one. Here the first argument that is
    // not an option names the file to open; options, further files and
    // empty arguments are ignored.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    enum { FileNew, FileOpen } m_nShellCommand = FileNew;   // FileOpen once a file is named
    CString m_strFileName;                                 // that file, as given
};

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // The program's start; a dialog program runs its window here and returns
    // FALSE. There is no message loop after it either way.
    virtual BOOL InitInstance();
    // The program's exit code.
    virtual int ExitInstance();

    // Hands rCmdInfo the arguments AfxWinMain received, after the program's
    // name. "--" ends the options: it is not handed on, and what follows
    // it is never an option. The framework's own "--lang CODE" (or
    // "--lang=CODE") is not handed on either.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);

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
// application after the program file, chooses the language
// (AfxChooseLanguage), keeps the arguments for ParseCommandLine (UTF-8),
// calls InitInstance, then ExitInstance, and returns the latter's exit code.
// There is no message loop.
int AfxWinMain(int argc, char** argv);

// Chooses the language the program's resources are loaded in: "--lang
// CODE" among the arguments (before "--"), else the first of the user's
// preferred languages that the resources have, else their first language.
// AfxWinMain calls it; a port calls it earlier when it must speak before,
// or before it starts a thread: the choice may set the environment
// (SystemDriver::SpeakLanguage), and then, asked again, changes nothing.
void AfxChooseLanguage(int argc, char** argv);

// Loads string resource nID into rString; false when there is none.
BOOL AfxLoadString(UINT nID, CString& rString);

namespace fw {

// The one language choice, AfxChooseLanguage's, for a tool that reads its
// own options: option (the value given to "--lang", empty when none) when
// the resources have it, else the first of the user's preferred languages
// that they have, else their first language. Loads the resources in it and
// has the system's own texts follow; returns its code (empty when the
// program has no resources).
std::string ChooseProgramLanguage(const std::string& option);

}  // namespace fw
