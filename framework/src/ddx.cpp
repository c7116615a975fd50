// Dialog data exchange and validation, with the standard prompts.
#include "core.h"

#include <fw/app.h>
#include <fw/ddx.h>

#include <climits>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks or tabs, an optional sign, digits, blanks or tabs. A number beyond
// int is read but saturated, so that a range check refuses it.
bool ParseInt(const std::string& s, int& value)
{
    std::size_t i = 0, n = s.size();
    while (i < n && IsBlank(s[i]))
        i++;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    std::size_t digits = i;
    long long magnitude = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        // Once magnitude passes LLONG_MAX / 100 further digits are skipped, so the multiplication
        // can't overflow. The scan goes on to the last digit, and the value kept is still far
        // beyond int.
        if (magnitude <= LLONG_MAX / 100)
            magnitude = magnitude * 10 + (s[i] - '0');
        i++;
    }
    // Empty text, blanks alone or a lone sign end here, with value left as it was.
    if (i == digits)
        return false;
    while (i < n && IsBlank(s[i]))
        i++;
    if (i != n)
        return false;
    long long v = negative ? -magnitude : magnitude;
    // "99999999999" becomes INT_MAX and "-99999999999" becomes INT_MIN.
    value = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    return true;
}

// Replaces the first occurrence only; text without it comes back unchanged.
std::string Substitute(std::string text, const std::string& what, const std::string& with)
{
    std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWnd = m_pDlgWnd && m_pDlgWnd->m_hWnd ? m_pDlgWnd->m_hWnd->Child(nIDC) : nullptr;
    // Remembered for Fail, which gives this control the focus. A null here makes Fail skip the
    // focus and only throw.
    m_hWndLastControl = hWnd;
    m_bEditLastControl = FALSE;
    return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWnd = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return hWnd;
}

// The exchange's failure unwinds to here: the one place that catches it.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    try {
        // A failure skips the rest of the exchange: members read before it keep their new values,
        // later ones their old ones.
        DoDataExchange(&dx);
    } catch (const fw::DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CDataExchange::Fail()
{
    // Control does not come back from here: the caller's remaining exchanges are abandoned by the
    // throw.
    if (m_hWndLastControl) {
        fw::SetFocusTo(m_hWndLastControl);
        if (m_bEditLastControl)
            if (fw::HasPortWindow(m_hWndLastControl))
                fw::Windows().SelectAllText(m_hWndLastControl);
    }
    throw fw::DataExchangeFailure();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd)
        return;   // bound on the first exchange
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!hWnd)
        return;
    // An object already attached lets go first, so that two objects don't both claim the window.
    if (hWnd->pWnd)
        hWnd->pWnd->m_hWnd = nullptr;
    hWnd->pWnd = &rControl;
    rControl.m_hWnd = hWnd;
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (!hWnd)
        return;
    CWnd* pCtrl = CWnd::FromHandle(hWnd);
    if (!pDX->m_bSaveAndValidate) {
        hWnd->wholeNumber = true;
        pCtrl->SetWindowText(std::to_string(value).c_str());
        return;
    }
    CString text;
    pCtrl->GetWindowText(text);
    // ParseInt writes value only when it succeeds, so a refused entry leaves the member as it was.
    if (!ParseInt(text.str(), value)) {
        AfxMessageBox("Please enter an integer.", MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (!hWnd)
        return;
    CWnd* pCtrl = CWnd::FromHandle(hWnd);
    if (pDX->m_bSaveAndValidate)
        pCtrl->GetWindowText(value);
    else
        pCtrl->SetWindowText(value);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Both limits are allowed values. Call this right after the DDX_Text of the same field,
    // because Fail goes to the control prepared last.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    std::string text = "Please enter an integer between %1 and %2.";
    // With limits 1 and 10 the prompt reads "Please enter an integer between 1 and 10."
    text = Substitute(text, "%1", std::to_string(minVal));
    text = Substitute(text, "%2", std::to_string(maxVal));
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

// ---------------------------------------------------------------------------

void CWnd::DoDataExchange(CDataExchange* pDX)
{
    (void)pDX;
}
