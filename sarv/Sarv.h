// The application: runs the main window and ends when it closes.
#pragma once

#include <fw/fw.h>

class CSarvApp : public CWinApp {
public:
    CSarvApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
