// The common file-open dialog.
#pragma once

#include <fw/wnd.h>

enum : DWORD {
    OFN_OVERWRITEPROMPT = 0x00000002,
    OFN_HIDEREADONLY = 0x00000004,
    OFN_FILEMUSTEXIST = 0x00001000,
};

struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    LPCTSTR lpstrFilter;        // pairs of description and pattern, each NUL-ended, then a NUL
    DWORD nFilterIndex;         // 1-based
    LPTSTR lpstrFile;           // in: initial name; out: the chosen path
    DWORD nMaxFile;
    LPCTSTR lpstrInitialDir;
    LPCTSTR lpstrTitle;
    DWORD Flags;
    LPCTSTR lpstrDefExt;
};

class CFileDialog {
public:
    // lpszFilter, when given, is "description|pattern|...|" pairs.
    explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    virtual ~CFileDialog();
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // Shows the dialog as m_ofn describes it: lpstrFilter (description and
    // pattern pairs, each NUL-ended, then a NUL), nFilterIndex (1-based),
    // lpstrTitle, lpstrFile (the initial name), lpstrDefExt, Flags. IDOK
    // when a file was chosen, IDCANCEL otherwise. The chosen path is copied
    // into lpstrFile as far as nMaxFile allows; GetPathName has all of it.
    virtual INT_PTR DoModal();
    CString GetPathName() const;   // the full path chosen, never cut short
    CString GetFileName() const;   // its last component

    OPENFILENAME m_ofn;

private:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;
    char m_szFileName[260];
    std::string m_strFilter;       // the constructor's "a|b|" filter in NUL-separated form
    std::string m_strChosen;       // the whole path, even when lpstrFile is too short for it
};
