#include "Sarv.h"

#include "SarvDlg.h"

BEGIN_MESSAGE_MAP(CSarvApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CSarvApp::CSarvApp()
{
}

CSarvApp theApp;

BOOL CSarvApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControlsStatic();

    CSarvDlg dlg;
    m_pMainWnd = &dlg;
    INT_PTR nResponse = dlg.DoModal();
    (void)nResponse;

    // The window has closed: end the program without a message loop.
    return FALSE;
}
