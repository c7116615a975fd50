// The application object: starts the main window and ends with it.
#include "Sarv.h"

#include "SarvDlg.h"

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

// Called when the program starts: runs the main window to its end, with the
// file the command line names, if any.
BOOL CSarvApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    // A file named on the command line opens with the window.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    CSarvDlg dlg;
    dlg.m_strStartFile = cmdInfo.m_strFileName;
    m_pMainWnd = &dlg;
    INT_PTR nResponse = dlg.DoModal();
    (void)nResponse;

    // The window has closed: end the program without a message loop.
    return FALSE;
}
