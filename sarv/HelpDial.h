// The short "about the program" dialog opened by "Помощь".
#pragma once

#include "resource.h"

#include <fw/fw.h>

class CHelpDial : public CDialog {
public:
    explicit CHelpDial(CWnd* pParent = nullptr);

    enum { IDD = IDD_HELPDIAL };

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
