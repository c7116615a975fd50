// Classes shared by the framework's tests: an application object and a
// dialog on the test resource script that records what reaches it.
#pragma once

#include "fwtest_res.h"

#include <fw/fw.h>
#include <fw/sim.h>

#include <functional>
#include <string>
#include <vector>

class CTestApp : public CWinApp {
public:
    BOOL InitInstance() override;
    std::function<void()> m_onInit;  // what InitInstance runs
    int m_nAppCommands = 0;

protected:
    void OnAppCommand() { m_nAppCommands++; }
    DECLARE_MESSAGE_MAP()
};

extern CTestApp theApp;
// The program file the tests' harnesses name: the application is "fwtest".
constexpr const char* kTestExe = "/nonexistent/bin/fwtest";
// A command only the application handles.
constexpr int ID_APP_ONLY = 0x8100;

class CTestDlg : public CDialog {
public:
    explicit CTestDlg(UINT nIDTemplate = IDD_TEST) : CDialog(nIDTemplate) {}

    int m_nValue = 500;
    CButton m_btnFirst;
    CRect m_rcFrame;
    std::vector<std::string> m_events;
    bool m_bValidateOnKillFocus = true;
    std::function<void()> m_onFirst, m_onSecond;
    std::function<void(UINT_PTR)> m_onTimer;
    std::function<void(HDROP)> m_onDrop;  // reads dropped files; the base handler follows

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnFirst();
    void OnSecond();
    void OnKillfocusValue();
    void OnSetfocusValue();
    void OnTimer(UINT_PTR nIDEvent);
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    void OnDropFiles(HDROP hDropInfo);
    DECLARE_MESSAGE_MAP()
};

// A derived map: its own entry for IDC_FIRST comes before the base's.
class CDerivedDlg : public CTestDlg {
protected:
    void OnFirstDerived() { m_events.push_back("first(derived)"); }
    DECLARE_MESSAGE_MAP()
};

class CNestedDlg : public CDialog {
public:
    CNestedDlg() : CDialog(IDD_NESTED) {}
};
