// The help dialog: a template and an OK button, nothing more.
#include "HelpDial.h"

/////////////////////////////////////////////////////////////////////////////
// CHelpDial

CHelpDial::CHelpDial(CWnd* pParent) : CDialog(CHelpDial::IDD, pParent)
{
}

void CHelpDial::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CHelpDial, CDialog)
END_MESSAGE_MAP()
