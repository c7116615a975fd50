// The common file-open dialog, asked of the port.
#include "core.h"

#include <fw/dlgs.h>

#include <algorithm>
#include <cstring>

namespace {

// Description and pattern pairs, each NUL-ended, ended by an empty description.
std::vector<std::pair<std::string, std::string>> ParseFilter(const char* p)
{
    // "Text\0*.txt\0\0" gives the single pair ("Text", "*.txt"). Null gives no pairs.
    std::vector<std::pair<std::string, std::string>> filters;
    if (!p)
        return filters;
    while (*p) {
        std::string description = p;
        p += description.size() + 1;
        std::string pattern = p;
        p += pattern.size() + 1;
        filters.emplace_back(description, pattern);
        // A description without a pattern is kept, but ends the list: p may now be past the last
        // NUL, and reading on would leave the string.
        if (pattern.empty())
            break;
    }
    return filters;
}

}  // namespace

// lpszDefExt is kept as a pointer, so the caller's string must live until DoModal has read it; the
// file name and filter are copied.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd)
{
    m_szFileName[0] = '\0';
    if (lpszFileName) {
        std::strncpy(m_szFileName, lpszFileName, sizeof m_szFileName - 1);
        // strncpy adds no NUL when the name fills the space.
        m_szFileName[sizeof m_szFileName - 1] = '\0';
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = sizeof m_szFileName;
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.Flags = dwFlags;
    if (lpszFilter) {
        m_strFilter = lpszFilter;
        for (char& c : m_strFilter)
            if (c == '|')
                c = '\0';
        // Together with c_str's own terminator this makes the double NUL ParseFilter stops at,
        // even if the caller's filter lacks its closing bars.
        m_strFilter += '\0';
        // Points into m_strFilter, which must not be changed from here on.
        m_ofn.lpstrFilter = m_strFilter.c_str();
    }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    fw::FileDialogRequest req;
    req.open = m_bOpenFileDialog != FALSE;
    req.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
    req.filters = ParseFilter(m_ofn.lpstrFilter);
    int count = static_cast<int>(req.filters.size());
    int index = static_cast<int>(m_ofn.nFilterIndex);
    // Counted from 1; 0 or anything past the last filter selects the first.
    req.filterIndex = index >= 1 && index <= count ? index : 1;
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0)
        req.initialName = std::string(m_ofn.lpstrFile, strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile));
    req.initialDir = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
    req.defExt = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : "";
    req.flags = m_ofn.Flags;

    if (!fw::HasPort())
        return IDCANCEL;
    FwWindow* owner = fw::OwnerFor(m_pParentWnd);
    fw::FileDialogAnswer answer;
    fw::RunCommonModal(owner, [&] { answer = fw::Dialogs().FileDialog(owner, req); });
    // An empty path counts as cancelled, and the name buffer is left untouched.
    if (!answer.ok || answer.path.empty())
        return IDCANCEL;

    m_strChosen = answer.path;
    // The program's buffer gets what fits, cut at a character boundary.
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
        // Room is kept for the NUL, then n backs out of any UTF-8 continuation byte. With nMaxFile
        // 4, "ab" and a two-byte letter start at n = 3, inside the letter, and end as "ab".
        std::size_t n = std::min<std::size_t>(m_strChosen.size(), m_ofn.nMaxFile - 1);
        while (n > 0 && n < m_strChosen.size() && (static_cast<unsigned char>(m_strChosen[n]) & 0xC0) == 0x80)
            n--;
        std::memcpy(m_ofn.lpstrFile, m_strChosen.data(), n);
        m_ofn.lpstrFile[n] = '\0';
    }
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    // The full chosen path comes first, since the buffer may hold it cut short. Before a
    // successful DoModal this gives the initial name.
    if (!m_strChosen.empty())
        return CString(m_strChosen);
    return CString(m_ofn.lpstrFile && m_ofn.nMaxFile > 0
                       ? std::string(m_ofn.lpstrFile, strnlen(m_ofn.lpstrFile, m_ofn.nMaxFile))
                       : std::string());
}

CString CFileDialog::GetFileName() const
{
    return CString(fw::FileNameOf(GetPathName().str()));
}
