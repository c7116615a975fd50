// String resources, in the language the program speaks.
#include "resources.h"

#include <fw/app.h>

BOOL AfxLoadString(UINT nID, CString& rString)
{
    std::string text;
    if (!fw::res::ProgramResources().FindString(static_cast<int>(nID), text)) {
        rString.Empty();
        return FALSE;
    }
    rString = CString(text);
    return TRUE;
}

BOOL CString::LoadString(UINT nID)
{
    return AfxLoadString(nID, *this);
}
