// Dialog data exchange: moving values between controls and members, with
// the standard prompts when a value is refused.
#pragma once

#include <fw/wnd.h>

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;   // TRUE: controls to members
    CWnd* m_pDlgWnd;

    // Remembers the control that a following validation refers to.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Gives the focus back to the last prepared control (its text selected
    // when it is an edit field) and abandons the exchange.
    [[noreturn]] void Fail();

    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Binds a control member to the dialog's control on the first exchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Loading writes value in decimal. Saving reads a signed decimal integer:
// blanks or tabs, an optional sign, digits, blanks or tabs. Anything else
// (an empty field too) brings "Please enter an integer." and fails, value
// unchanged; a number beyond int is stored saturated, for a range check to
// refuse.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Saving only: outside minVal..maxVal brings "Please enter an integer
// between <min> and <max>." and fails.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
