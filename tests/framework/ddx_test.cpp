// Data exchange and validation of an integer field.
#include "fwtest.h"

#include <gtest/gtest.h>

#include <climits>

using fw::sim::Harness;
using fw::sim::Kind;

namespace {

const char* const kInteger = "Please enter an integer.";
const char* const kRange = "Please enter an integer between 0 and 10000.";

struct TextCase {
    const char* text;
    bool ok;
    int stored;           // m_nValue afterwards (it was 500)
    const char* message;  // null: none
};

}  // namespace

TEST(DataExchange, IntegerFieldWithRange)
{
    const TextCase cases[] = {
        {"0", true, 0, nullptr},
        {"10000", true, 10000, nullptr},
        {"10001", false, 10001, kRange},  // read, then refused by the range
        {"-1", false, -1, kRange},
        {"abc", false, 500, kInteger},  // not read: the member keeps its value
        {"", false, 500, kInteger},
        {" 42 ", true, 42, nullptr},
        {"\t7\t", true, 7, nullptr},
        {"+5", true, 5, nullptr},
        {"99999999999", false, INT_MAX, kRange},  // beyond int: saturated, then refused
        {"-99999999999", false, INT_MIN, kRange},
        {"4 2", false, 500, kInteger},
        {"12a", false, 500, kInteger},
        {"--1", false, 500, kInteger},
        {"+", false, 500, kInteger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        Harness sim("/opt/tools/bin/fwcheck");
        CTestDlg dlg;
        dlg.m_bValidateOnKillFocus = false;
        auto d = sim.Open(dlg);
        d.Type(IDC_VALUE, c.text);
        d.Focus(IDOK);  // the focus is elsewhere when the exchange starts
        EXPECT_EQ(dlg.UpdateData(TRUE), c.ok ? TRUE : FALSE);
        EXPECT_EQ(dlg.m_nValue, c.stored);
        auto boxes = sim.Shown(Kind::MessageBox);
        if (!c.message) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(d.FocusId(), IDOK);
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_EQ(boxes[0].caption, "fwcheck");
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
        // Back in the field with all of its text selected.
        EXPECT_EQ(d.FocusId(), IDC_VALUE);
        int length = static_cast<int>(std::string(c.text).size());
        EXPECT_EQ(d.Selection(IDC_VALUE), std::make_pair(0, length));
    }
}

TEST(DataExchange, LoadingWritesDecimalAndBindsControlsOnce)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    dlg.m_nValue = -42;
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(d.Text(IDC_VALUE), "-42");
    // A later exchange leaves the binding alone, even to another object.
    HWND bound = dlg.m_btnFirst.m_hWnd;
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.m_btnFirst.m_hWnd, bound);
    EXPECT_EQ(bound->pWnd, &dlg.m_btnFirst);
}

TEST(DataExchange, OkRefusedKeepsTheWindowOpen)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    dlg.m_bValidateOnKillFocus = false;
    auto d = sim.Open(dlg);
    d.Type(IDC_VALUE, "20000");
    d.Focus(IDOK);
    d.Click(IDOK);
    EXPECT_FALSE(d.Ended());
    EXPECT_EQ(sim.Shown(Kind::MessageBox).size(), 1u);
    d.Type(IDC_VALUE, "20");
    d.Click(IDOK);
    EXPECT_EQ(d.Result(), IDOK);
    EXPECT_EQ(dlg.m_nValue, 20);
}
