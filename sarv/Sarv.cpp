// The application object: starts the main window and ends with it.
#include "Sarv.h"

#include "PracticeDlg.h"
#include "SarvDlg.h"

#include <cstring>

/////////////////////////////////////////////////////////////////////////////
// CSarvCommandLineInfo

// The option has lost one of its dashes: "--practice" comes as "-practice".
void CSarvCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag && std::strcmp(pszParam, "-practice") == 0)
        m_bPractice = true;
    else
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

/////////////////////////////////////////////////////////////////////////////
// CSarvApp

BEGIN_MESSAGE_MAP(CSarvApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CSarvApp::CSarvApp()
{
}

// The one application object.
CSarvApp theApp;

/////////////////////////////////////////////////////////////////////////////
// CSarvApp initialization

// Called when the program starts: runs the main window (or, asked for, the
// practice window) to its end, with the file the command line names, if any.
BOOL CSarvApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    // A file named on the command line opens with the window.
    CSarvCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    if (cmdInfo.m_bPractice) {
        CPracticeDlg dlg;
        dlg.m_strStartFile = cmdInfo.m_strFileName;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        return FALSE;
    }

    CSarvDlg dlg;
    dlg.m_strStartFile = cmdInfo.m_strFileName;
    m_pMainWnd = &dlg;
    INT_PTR nResponse = dlg.DoModal();
    (void)nResponse;

    // The window has closed: end the program without a message loop.
    return FALSE;
}
