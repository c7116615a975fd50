// Sarv's own windows on the Win32 port under Wine, at whatever dpi the
// system is set to: the About box's icon beside its text and inside the
// box, and the main window's frame carrying the state in words where a
// screen reader asks for it. Each test runs the main window and looks from
// its timer, which keeps ticking inside the About box's loop too.
#include "SarvDlg.h"
#include "SarvStepText.h"
#include "native_probe.h"

#include <fw/sys.h>
#include <fw/win32_port.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const UINT_PTR kProbe = 77;   // the program's own timer is 1
const unsigned kClose = 0xF060;   // SC_CLOSE
// Ticks after which a test that saw nothing ends the window all the same.
const int kGiveUp = 500;

class CProbeDlg : public CSarvDlg {
public:
    std::function<void()> m_onTick;   // ends the dialog when it is done
    int m_ticks = 0;

    void* Native() const { return probe::TopLevelOf(m_hWnd->Child(IDOK)->native); }
    void Forward() { OnButtonForward(); }

protected:
    BOOL OnInitDialog() override
    {
        BOOL focus = CSarvDlg::OnInitDialog();
        SetTimer(kProbe, 10, nullptr);
        return focus;
    }

    // Called when a timer elapses: the test's own, or the program's.
    void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent != kProbe) {
            CSarvDlg::OnTimer(nIDEvent);
            return;
        }
        if (++m_ticks == kGiveUp) {
            KillTimer(kProbe);
            EndDialog(IDCANCEL);
            return;
        }
        if (m_onTick)
            m_onTick();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeDlg, CSarvDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

bool Overlap(const probe::NativeControl& a, const probe::NativeControl& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The icon is where the template puts it, the size it has at 96 dpi (the
// dialog's pixels are 96 dpi's at any setting), clear of every text and
// inside the box.
TEST(SarvWin32, AboutBoxIconStandsBesideItsText)
{
    CProbeDlg dlg;
    std::vector<probe::NativeControl> controls;
    int width = 0, height = 0;
    bool asked = false, seen = false;
    dlg.m_onTick = [&] {
        void* box = probe::FindCaption(L"About Sarv");
        if (!asked) {
            probe::PostSysCommand(dlg.Native(), IDM_ABOUTBOX);
            asked = true;
        } else if (box && !seen) {
            seen = true;
            controls = probe::Controls(box);
            probe::ClientSize(box, &width, &height);
            probe::PostSysCommand(box, kClose);
        } else if (seen && !box) {
            dlg.EndDialog(IDOK);
        }
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << "the About box never came, or never went";
    ASSERT_TRUE(seen);
    const probe::NativeControl* icon = nullptr;
    for (const auto& c : controls)
        if (c.cls == L"Static" && (c.style & 0x1F) == 0x3 /* SS_ICON */)
            icon = &c;
    ASSERT_NE(icon, nullptr) << "no icon in the About box";
    EXPECT_EQ(icon->left, probe::UnitsX(11));
    EXPECT_EQ(icon->top, probe::UnitsY(17));
    EXPECT_EQ(icon->right - icon->left, 32);
    EXPECT_EQ(icon->bottom - icon->top, 32);
    EXPECT_LE(icon->right, width);
    EXPECT_LE(icon->bottom, height) << "the icon is cut by the box's edge";
    int texts = 0;
    for (const auto& c : controls) {
        if (&c == icon || c.cls != L"Static")
            continue;
        ++texts;
        EXPECT_FALSE(Overlap(*icon, c)) << "the icon covers \"" << fw::sys::Utf8(c.text) << "\"";
    }
    EXPECT_EQ(texts, 2);
}

// The frame (control 1007) is among the main window's windows with the
// state the picture shows, in words, as the state changes.
TEST(SarvWin32, FrameCarriesTheStateText)
{
    CProbeDlg dlg;
    dlg.m_strStartFile = SARV_EXAMPLES_DIR "/triangle.in";
    std::vector<std::wstring> shown, described, named;
    dlg.m_onTick = [&] {
        std::wstring text;
        for (const auto& c : probe::Controls(dlg.Native()))
            if (c.id == IDC_CANVAS)
                text = c.text;
        const std::wstring want = fw::sys::Utf16(DescribeTree(dlg.m_tree));
        if (text.empty() || text != want || (!shown.empty() && shown.back() == text))
            return;
        shown.push_back(text);
        described.push_back(want);
        std::wstring name;
        if (probe::AccessibleName(dlg.m_hWnd->Child(IDC_CANVAS)->native, &name))
            named.push_back(name);
        if (shown.size() == 1)
            dlg.Forward();
        else
            dlg.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK) << "the frame's window never carried the state's text; it had "
                                   << testing::PrintToString(shown);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0], shown[1]);
    EXPECT_EQ(named, described) << "the accessibility interface does not name the frame by the state";
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    fw::InstallPort(fw::MakeWin32Port());
    const int result = RUN_ALL_TESTS();
    fw::RemovePort();
    return result;
}
