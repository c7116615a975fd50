// The application: runs the main window and ends when it closes.
#pragma once

#include <fw/fw.h>

// The command line: a file to open, and "--practice" for the practice
// window instead of the main one.
class CSarvCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    bool m_bPractice = false;
};

class CSarvApp : public CWinApp {
public:
    CSarvApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
