// The Win32 port against the system's real windows: what the sim port
// takes for granted of the platform, proved through the port's own code.
// Each test runs a dialog of the test script and looks at it from its first
// timer tick, when the window is up and painted.
#include "native_probe.h"
#include "port_test_res.h"
#include "scratch.h"

#include <fw/app.h>
#include <fw/dlgs.h>
#include <fw/fw.h>
#include <fw/gdi_painter.h>
#include <fw/sys.h>
#include <fw/win32_port.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

int g_testsResult = 1;

class CPortApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        g_testsResult = RUN_ALL_TESTS();
        return FALSE;
    }
};

CPortApp theApp;

const UINT_PTR kShown = 1, kTick = 2;
// Ticks after which a system dialog that was not recognised is cancelled,
// so that a failing test ends.
const int kGiveUp = 250;

class CPortDlg : public CDialog {
public:
    CPortDlg() : CDialog(IDD_PORT) {}

    std::function<void()> m_onShown;            // at the first tick; it ends the dialog
    std::function<void(UINT_PTR)> m_onTick;     // the tests' own timers
    std::vector<UINT> m_sysCommands;
    std::vector<std::string> m_dropped;         // the files of the last drop
    CPoint m_dropPoint;
    std::vector<CPoint> m_presses;              // OnLButtonDown's points
    std::vector<UINT> m_keys, m_chars;          // OnKeyDown's and OnChar's

    FwWindow* Control(int id) const { return m_hWnd->Child(id); }
    // The system's window behind the dialog (the port keeps it to itself).
    void* Native() const { return probe::TopLevelOf(Control(IDOK)->native); }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (CMenu* menu = GetSystemMenu(FALSE)) {
            CString about;
            AfxLoadString(IDS_ABOUT, about);
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUT, about);
        }
        SetTimer(kShown, 1, nullptr);
        return TRUE;
    }

    void OnTimer(UINT_PTR id)
    {
        if (id != kShown) {
            if (m_onTick)
                m_onTick(id);
            return;
        }
        KillTimer(kShown);
        if (m_onShown)
            m_onShown();
        else
            EndDialog(IDOK);
    }

    void OnSysCommand(UINT id, LPARAM lParam)
    {
        if ((id & 0xFFF0) == IDM_ABOUT)
            m_sysCommands.push_back(id);
        else
            CDialog::OnSysCommand(id, lParam);
    }

    void OnDropFiles(HDROP hDropInfo)
    {
        m_dropped.clear();
        for (UINT i = 0; i < DragQueryFile(hDropInfo, 0xFFFFFFFF, nullptr, 0); ++i) {
            CString name;
            UINT n = DragQueryFile(hDropInfo, i, nullptr, 0);
            DragQueryFile(hDropInfo, i, name.GetBuffer(static_cast<int>(n)), n + 1);
            name.ReleaseBuffer();
            m_dropped.push_back(name.str());
        }
        DragQueryPoint(hDropInfo, &m_dropPoint);
        DragFinish(hDropInfo);
    }

    void OnLButtonDown(UINT nFlags, CPoint point)
    {
        if (nFlags == MK_LBUTTON)
            m_presses.push_back(point);
    }

    void OnKeyDown(UINT nChar, UINT, UINT) { m_keys.push_back(nChar); }
    void OnChar(UINT nChar, UINT, UINT) { m_chars.push_back(nChar); }

    // Shapes of the core's rasteriser in the frame: edges, a disc, a slope.
    void OnPaint()
    {
        CPaintDC dc(this);
        CPen red(PS_SOLID, 3, RGB(250, 0, 0));
        CPen* old = dc.SelectObject(&red);
        dc.Ellipse(100, 100, 160, 160);
        dc.MoveTo(200, 80);
        dc.LineTo(420, 300);
        dc.SelectObject(old);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPortDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_DROPFILES()
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

using probe::UnitsX;
using probe::UnitsY;

TEST(Win32Port, DialogFromTemplateHasItsControlsInOrderAtTheirPixels)
{
    CPortDlg dlg;
    bool checked = false;
    dlg.m_onShown = [&] {
        void* native = dlg.Native();
        int w = 0, h = 0;
        probe::ClientSize(native, &w, &h);
        EXPECT_EQ(w, 641);
        EXPECT_EQ(h, 496);
        // UTF-8 in the script, UTF-16 on the window.
        EXPECT_EQ(probe::Caption(native), L"Проверка порта");
        // Cyrillic text needs a font of the Russian character set, or the
        // default one (1) the system picks by the text: never ANSI (0).
        int dialogCharset = probe::FontCharset(native);
        EXPECT_TRUE(dialogCharset == 1 || dialogCharset == 204) << dialogCharset;
        for (int id : {IDOK, IDC_FIRST, IDC_GROUP, IDC_VALUE, IDC_LABEL})
            EXPECT_EQ(probe::FontCharset(dlg.Control(id)->native), 204) << "control " << id;

        struct Want {
            const wchar_t* cls;
            int id;
            const wchar_t* text;
            int x, y, cx, cy;      // the template's units
            unsigned typeMask, type;
        };
        const Want want[] = {
            {L"Button", IDOK, L"Выход", 370, 16, 50, 14, 0xF, 0x1 /* BS_DEFPUSHBUTTON */},
            {L"Button", IDC_FIRST, L"Шаг", 87, 18, 32, 12, 0xF, 0x0 /* BS_PUSHBUTTON */},
            {L"Button", IDC_GROUP, L"Группа", 81, 7, 128, 28, 0xF, 0x7 /* BS_GROUPBOX */},
            {L"Edit", IDC_VALUE, L"", 221, 18, 40, 12, 0x0, 0x0},
            {L"Static", IDC_LABEL, L"Вес", 295, 294, 126, 8, 0x1F, 0x0 /* SS_LEFT */},
            {L"Static", IDC_CENTRED, L"Итог", 270, 20, 60, 8, 0x1F, 0x1 /* SS_CENTER */},
            // The frame: painted by the core, its window there for its text.
            {L"Static", IDC_CANVAS, L"", 7, 39, 413, 253, 0x1F, 0xD /* SS_OWNERDRAW */},
        };
        std::vector<probe::NativeControl> got = probe::Controls(native);
        // No ASSERT in here: the dialog must still end.
        EXPECT_EQ(got.size(), std::size(want));
        for (std::size_t i = 0; i < std::min(got.size(), std::size(want)); ++i) {
            const Want& c = want[i];
            SCOPED_TRACE(testing::Message() << "control " << i << " id " << c.id);
            EXPECT_EQ(got[i].cls, c.cls);
            EXPECT_EQ(got[i].id, c.id);
            EXPECT_EQ(got[i].text, c.text);
            EXPECT_EQ(got[i].style & c.typeMask, c.type);
            EXPECT_TRUE(got[i].visible);
            // A border drawn by the system (the edit field's) lies inside these.
            EXPECT_EQ(got[i].left, UnitsX(c.x));
            EXPECT_EQ(got[i].top, UnitsY(c.y));
            // Each of x, y, width and height rounded on its own.
            EXPECT_EQ(got[i].right, UnitsX(c.x) + UnitsX(c.cx));
            EXPECT_EQ(got[i].bottom, UnitsY(c.y) + UnitsY(c.cy));
        }
        checked = true;
        dlg.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(checked);
}

TEST(Win32Port, SystemMenuHoldsTheProgramsItemAndReportsIt)
{
    CPortDlg dlg;
    std::vector<probe::MenuEntry> menu;
    dlg.m_onShown = [&] {
        menu = probe::SystemMenu(dlg.Native());
        // The item chosen comes back through the message loop: the dialog
        // ends on the first tick after it.
        probe::PostSysCommand(dlg.Native(), IDM_ABOUT);
        dlg.m_onTick = [&](UINT_PTR) {
            if (!dlg.m_sysCommands.empty())
                dlg.EndDialog(IDOK);
        };
        dlg.SetTimer(kTick, 10, nullptr);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{IDM_ABOUT});
    ASSERT_GE(menu.size(), 3u);
    bool close = false;
    for (const auto& e : menu)
        close = close || e.id == 0xF060;   // SC_CLOSE
    EXPECT_TRUE(close) << "the system's own items are gone";
    EXPECT_EQ(menu[menu.size() - 2].id, 0u) << "no separator before the program's item";
    EXPECT_EQ(menu.back().id, static_cast<unsigned>(IDM_ABOUT));
    EXPECT_EQ(menu.back().text, L"&О программе...");
}

// Files dropped by the shell reach the program in UTF-8 while it takes
// them, and the system knows when it does.
TEST(Win32Port, DroppedFilesReachTheProgramWhileItTakesThem)
{
    CPortDlg dlg;
    bool acceptsBefore = true, accepts = false, acceptsAfter = true;
    std::vector<std::string> refused;
    int ticks = 0;
    dlg.m_onShown = [&] {
        void* native = dlg.Native();
        acceptsBefore = probe::AcceptsFiles(native);
        const std::vector<std::wstring> files{L"C:\\Графы Сарва\\граф 1.in", L"D:\\second.in"};
        // Refused before DragAcceptFiles; then taken; each arrives through the loop.
        probe::PostDroppedFiles(native, files, 30, 40);
        dlg.m_onTick = [&, native, files](UINT_PTR) {
            ++ticks;
            if (ticks == 3) {
                refused = dlg.m_dropped;
                dlg.DragAcceptFiles();
                accepts = probe::AcceptsFiles(native);
                probe::PostDroppedFiles(native, files, 30, 40);
            }
            if ((ticks > 3 && !dlg.m_dropped.empty()) || ticks == kGiveUp) {
                dlg.DragAcceptFiles(FALSE);
                acceptsAfter = probe::AcceptsFiles(native);
                dlg.EndDialog(IDOK);
            }
        };
        dlg.SetTimer(kTick, 10, nullptr);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(acceptsBefore);
    EXPECT_TRUE(refused.empty()) << "a window that does not take files heard of them";
    EXPECT_TRUE(accepts);
    EXPECT_EQ(dlg.m_dropped, (std::vector<std::string>{"C:\\Графы Сарва\\граф 1.in", "D:\\second.in"}));
    EXPECT_EQ(dlg.m_dropPoint, CPoint(30, 40));
    EXPECT_FALSE(acceptsAfter);
}

// Clicks at client pixels of the frame and of a static text reach the
// program's OnLButtonDown, through the system's own finding of the window
// under the pointer; a digit typed while a button has the focus reaches
// OnKeyDown and OnChar, and Tab still moves the focus on.
TEST(Win32Port, ClicksAndKeysNoControlTakesReachTheProgram)
{
    CPortDlg dlg;
    int ticks = 0;
    int focusAfterTab = 0;
    CRect where;
    dlg.m_onShown = [&] {
        dlg.GetWindowRect(&where);
        dlg.GetDlgItem(IDC_FIRST)->SetFocus();
        probe::ClickAt(dlg.Native(), 100, 200);   // the frame
        probe::ClickAt(dlg.Native(), 450, 484);   // the label "Вес"
        probe::PressKey('7');
        probe::PressKey(VK_TAB);
        dlg.m_onTick = [&](UINT_PTR) {
            ++ticks;
            CWnd* focus = CWnd::GetFocus();
            if ((dlg.m_presses.size() >= 2 && !dlg.m_chars.empty() && focus && focus->GetDlgCtrlID() != IDC_FIRST) ||
                ticks == kGiveUp) {
                focusAfterTab = focus ? focus->GetDlgCtrlID() : 0;
                dlg.EndDialog(IDOK);
            }
        };
        dlg.SetTimer(kTick, 10, nullptr);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_presses, (std::vector<CPoint>{{100, 200}, {450, 484}}))
        << "the window at " << where.left << ", " << where.top;
    EXPECT_EQ(dlg.m_keys, std::vector<UINT>{'7'});
    EXPECT_EQ(dlg.m_chars, std::vector<UINT>{'7'});
    EXPECT_EQ(focusAfterTab, IDC_VALUE) << "Tab is the dialog's: the next tab stop after the button";
}

// The program's timer keeps ticking while the system's own modal loop (a
// message box) runs; the box is the warning box titled with the program.
TEST(Win32Port, TimerTicksInsideAMessageBoxLoop)
{
    CPortDlg dlg;
    int ticks = 0;
    void* box = nullptr;
    std::vector<std::wstring> texts, buttons;
    bool icon = false;
    int answer = 0;
    dlg.m_onShown = [&] {
        dlg.m_onTick = [&](UINT_PTR) {
            ++ticks;
            if (box || ticks < 3)
                return;
            box = probe::FindCaption(L"win32_port_tests");
            if (!box) {
                if (ticks == kGiveUp)
                    probe::PressCancel(probe::ActiveWindow());
                return;
            }
            texts = probe::TextsOf(box, L"Static");
            buttons = probe::TextsOf(box, L"Button");
            for (const auto& c : probe::Controls(box))
                icon = icon || (c.cls == L"Static" && (c.style & 0x1F) == 0x3 /* SS_ICON */);
            probe::PressCancel(box);
        };
        dlg.SetTimer(kTick, 10, nullptr);
        answer = AfxMessageBox("Задержка вне пределов", MB_ICONWARNING | MB_OK);
        dlg.KillTimer(kTick);
        dlg.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_NE(box, nullptr) << "no message box titled with the program's name; ticks: " << ticks;
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Задержка вне пределов"), texts.end());
    EXPECT_EQ(buttons.size(), 1u) << "an OK box has one button";
    EXPECT_TRUE(icon) << "no icon on a warning box";
}

// What the window shows of the frame is the core's picture to the pixel,
// the frame's window painted last and its text never drawn.
TEST(Win32Port, WindowShowsThePicturesPixels)
{
    CPortDlg dlg;
    std::vector<std::uint32_t> shown;
    int w = 0, h = 0;
    fw::Picture picture;
    void* frameWindow = nullptr;
    dlg.m_onShown = [&] {
        dlg.GetDlgItem(IDC_CANVAS)->SetWindowText("Шаг 2 из 3: вершина 2, ребро 0–2 (вес 4); вес дерева 4");
        frameWindow = dlg.Control(IDC_CANVAS)->native;
        if (frameWindow)
            probe::PaintNow(frameWindow);
        shown = probe::ClientPixels(dlg.Native(), &w, &h);
        picture = dlg.m_hWnd->picture;
        dlg.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NE(frameWindow, nullptr) << "the frame has no window";
    ASSERT_EQ(picture.width, w);
    ASSERT_EQ(picture.height, h);
    // The frame's inside: no control covers it.
    const CRect frame(UnitsX(7) + 1, UnitsY(39) + 1, UnitsX(7 + 413) - 1, UnitsY(39 + 253) - 1);
    int differ = 0, red = 0;
    std::string first;
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x) {
            std::uint32_t want = picture.At(x, y), got = shown[static_cast<std::size_t>(y) * w + x];
            red += want == 0xFA0000u;
            if (want != got && differ++ == 0)
                first = testing::PrintToString(std::vector<unsigned>{unsigned(x), unsigned(y), want, got});
        }
    EXPECT_GT(red, 100) << "the shapes were not drawn";
    EXPECT_EQ(differ, 0) << "first (x, y, picture, window): " << first;
}

// The frame's text (the picture in words) is on its window, where a screen
// reader asks for it: the static text of the frame's id among the dialog's
// windows, as the text changes.
TEST(Win32Port, FrameCarriesItsTextForScreenReaders)
{
    CPortDlg dlg;
    std::vector<std::wstring> texts, names;
    dlg.m_onShown = [&] {
        for (const char* text : {"Старт: вершин 3, рёбер 3", "Ошибка ввода!"}) {
            dlg.GetDlgItem(IDC_CANVAS)->SetWindowText(text);
            for (const probe::NativeControl& c : probe::Controls(dlg.Native()))
                if (c.id == IDC_CANVAS)
                    texts.push_back(c.text);
            std::wstring name;
            if (void* frame = dlg.Control(IDC_CANVAS)->native; frame && probe::AccessibleName(frame, &name))
                names.push_back(name);
        }
        dlg.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    const std::vector<std::wstring> want{L"Старт: вершин 3, рёбер 3", L"Ошибка ввода!"};
    EXPECT_EQ(texts, want) << "no window of the frame's id with its text";
    EXPECT_EQ(names, want) << "the accessibility interface does not name the frame by its text";
}

// GDI text lands centred in its box, from the box's top, in the colour.
TEST(Win32Port, GdiTextIsCentredInItsBox)
{
    auto painter = fw::MakeGdiPainter();
    struct Case {
        const char* text;
        CRect box;
    };
    const Case cases[] = {{"15", CRect(40, 10, 60, 24)}, {"Итог 128", CRect(20, 30, 180, 50)}, {"7", CRect(150, 2, 160, 16)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fw::Picture pic;
        pic.width = 200;
        pic.height = 60;
        pic.pixels.assign(static_cast<std::size_t>(pic.width) * pic.height, 0xFFFFFFu);
        fw::TextRequest req;
        req.text = c.text;
        req.rect = c.box;
        req.format = DT_CENTER | DT_NOCLIP;
        req.color = RGB(0, 0, 200);
        req.opaque = false;
        int height = painter->DrawText(pic, CRect(0, 0, pic.width, pic.height), CPoint(0, 0), req);
        EXPECT_GT(height, 0);
        int left = pic.width, right = -1, top = pic.height, bottom = -1;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                if (pic.At(x, y) != 0xFFFFFFu) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_GE(right, left) << "nothing drawn";
        // The ink's middle on the box's middle, give or take a pixel of the glyphs' side bearings.
        EXPECT_NEAR((left + right + 1) / 2.0, (c.box.left + c.box.right) / 2.0, 1.5);
        EXPECT_GE(top, c.box.top);
        EXPECT_LE(bottom, c.box.top + height);
    }
}

std::uint32_t PixelOf(COLORREF c)
{
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// The painter's text, rasterised once and kept, lands on the pixels GDI
// itself draws, in the program's text colours: placed by the format,
// clipped to the box (or only to the clip with DT_NOCLIP), over stripes
// that transparent text leaves showing.
TEST(Win32Port, GdiTextIsWhatGdiDraws)
{
    auto painter = fw::MakeGdiPainter();
    struct Case {
        const char* text;
        CRect box;
        UINT format;
        COLORREF color;
        bool opaque;
        CRect clip;
        CPoint origin;
    };
    const CRect all(0, 0, 200, 60);
    const COLORREF weight = RGB(0, 0, 250), vertex = RGB(150, 250, 150), black = RGB(0, 0, 0), red = RGB(250, 0, 0);
    const Case cases[] = {
        {"7", CRect(40, 10, 50, 24), DT_CENTER, weight, false, all, CPoint(0, 0)},
        {"15", CRect(40, 10, 50, 24), DT_CENTER, vertex, false, all, CPoint(0, 0)},
        {"Ошибка ввода!", CRect(60, 20, 110, 40), DT_CENTER, black, false, all, CPoint(0, 0)},
        {"Ошибка ввода!", CRect(60, 20, 110, 40), DT_CENTER | DT_NOCLIP, black, false, CRect(0, 0, 90, 60),
         CPoint(0, 0)},
        {"Итог 128", CRect(20, 30, 180, 50), DT_RIGHT, red, true, all, CPoint(0, 0)},
        {"Итог 128", CRect(20, 30, 180, 50), 0, weight, true, all, CPoint(7, -5)},
        {"Итог 128", CRect(-20, -4, 60, 12), DT_CENTER, red, false, all, CPoint(0, 0)},
        {"7", CRect(40, 10, 50, 24), DT_CENTER, weight, false, all, CPoint(0, 0)},   // the kept mask again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.format & DT_NOCLIP ? " unclipped" : "") + (c.opaque ? " opaque" : ""));
        fw::Picture pic;
        pic.width = 200;
        pic.height = 60;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                pic.pixels.push_back((x / 3 + y) % 2 ? 0xFFFFFFu : 0x40A0E0u);
        std::vector<std::uint32_t> want = pic.pixels;
        fw::TextRequest req;
        req.text = c.text;
        req.rect = c.box;
        req.format = c.format;
        req.color = c.color;
        req.bkColor = RGB(0, 120, 0);
        req.opaque = c.opaque;
        const int height = painter->DrawText(pic, c.clip, c.origin, req);

        // GDI's own drawing of the same, clipped to the same rectangle.
        const CRect& k = c.clip;
        std::vector<std::uint32_t> clipped;
        for (int y = k.top; y < k.bottom; ++y)
            for (int x = k.left; x < k.right; ++x)
                clipped.push_back(want[static_cast<std::size_t>(y) * pic.width + x]);
        probe::GdiDrawText(clipped, k.Width(), k.Height(), fw::sys::Utf16(c.text), c.box.left + c.origin.x - k.left,
                           c.box.top + c.origin.y - k.top, c.box.right + c.origin.x - k.left,
                           c.box.bottom + c.origin.y - k.top, c.format, req.color, req.bkColor, c.opaque);
        for (int y = k.top; y < k.bottom; ++y)
            for (int x = k.left; x < k.right; ++x)
                want[static_cast<std::size_t>(y) * pic.width + x] =
                    clipped[static_cast<std::size_t>(y - k.top) * k.Width() + (x - k.left)];

        EXPECT_GT(height, 8);
        // The blend rounds once more than GDI's own; a channel between dark
        // and light (the vertex digits' 150) is smoothed by the system in a
        // way of its own, which the blend follows to within a quarter of the
        // range. A pixel out of place differs by the whole range.
        const int tolerance = c.color == vertex ? 64 : 2;
        int differ = 0, inked = 0, most = 0;
        std::string first;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x) {
                const std::uint32_t got = pic.At(x, y), w = want[static_cast<std::size_t>(y) * pic.width + x];
                inked += w == PixelOf(c.color);
                int d = 0;
                for (int shift = 0; shift <= 16; shift += 8)
                    d = std::max(d, std::abs(int((got >> shift) & 0xFF) - int((w >> shift) & 0xFF)));
                if (d > tolerance && differ++ == 0)
                    first = testing::PrintToString(std::vector<unsigned>{unsigned(x), unsigned(y), w, got});
                most = std::max(most, d);
            }
        EXPECT_GT(inked, 5) << "GDI drew no text";
        EXPECT_EQ(differ, 0) << "most " << most << "; first (x, y, GDI, painter): " << first;
    }
}

// Runs a system window's blocking call from the dialog's first tick. Once a
// window with the caption is up, look gets it and it is cancelled; one that
// never shows is cancelled after kGiveUp ticks. Returns the window seen.
void* LookWhileShown(const std::wstring& caption, const std::function<void(void*)>& look,
                     const std::function<void(CPortDlg&)>& run)
{
    CPortDlg dlg;
    void* shown = nullptr;
    dlg.m_onShown = [&] {
        int ticks = 0;
        dlg.m_onTick = [&](UINT_PTR) {
            if (shown)
                return;
            shown = probe::FindCaption(caption);
            if (!shown) {
                if (++ticks == kGiveUp)
                    probe::PressCancel(probe::ActiveWindow());
                return;
            }
            look(shown);
            probe::PressCancel(shown);
        };
        dlg.SetTimer(kTick, 20, nullptr);
        run(dlg);
        dlg.KillTimer(kTick);
        dlg.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    return shown;
}

// The file dialog shows the program's title and filter; nothing is chosen.
TEST(Win32Port, FileDialogHasTheProgramsTitleAndFilter)
{
    std::vector<std::wstring> items;
    INT_PTR answer = 0;
    void* shown = LookWhileShown(
        L"Открытие графа", [&](void* box) { items = probe::ComboItems(box); },
        [&](CPortDlg& dlg) {
            CFileDialog files(TRUE, "in", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                              "Графы (*.in)|*.in|Все файлы (*.*)|*.*||", &dlg);
            files.m_ofn.lpstrTitle = "Открытие графа";
            answer = files.DoModal();
        });
    ASSERT_NE(shown, nullptr) << "no file dialog with the title";
    EXPECT_EQ(answer, IDCANCEL);
    for (const wchar_t* want : {L"Графы (*.in)", L"Все файлы (*.*)"})
        EXPECT_NE(std::find(items.begin(), items.end(), want), items.end()) << "no filter item";
}

// A typed name of a file that does not exist comes back as the choice: the
// program asks for neither OFN_FILEMUSTEXIST nor OFN_PATHMUSTEXIST, so
// loading it fails and the window says "Ошибка ввода!".
TEST(Win32Port, FileDialogGivesBackATypedNameOfNoFile)
{
    ScratchDir dir;
    const std::string missing = (dir.path() / "no such file.in").string();
    CPortDlg dlg;
    INT_PTR answer = 0;
    std::string chosen;
    dlg.m_onShown = [&] {
        bool typed = false;
        int waited = 0, after = 0;
        dlg.m_onTick = [&](UINT_PTR) {
            if (!typed) {
                if (void* files = probe::FindCaption(L"Открытие графа")) {
                    probe::ChooseFileName(files, fw::sys::Utf16(missing));
                    typed = true;
                } else if (++waited == kGiveUp) {
                    probe::PressCancel(probe::ActiveWindow());
                }
                return;
            }
            // A dialog that refused the name (and its complaint) is cancelled, so the test ends.
            if (++after > 50)
                if (void* active = probe::ActiveWindow(); active && active != dlg.Native())
                    probe::PressCancel(active);
        };
        dlg.SetTimer(kTick, 20, nullptr);
        CFileDialog files(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                          "Все файлы|*.*|Графы (*.in)|*.in||", &dlg);
        files.m_ofn.lpstrTitle = "Открытие графа";
        answer = files.DoModal();
        chosen = files.GetPathName().str();
        dlg.KillTimer(kTick);
        dlg.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(answer, IDOK) << "the dialog refused the name";
    EXPECT_EQ(chosen, missing);
}

// The help window opens at the top of a text longer than it shows.
TEST(Win32Port, HelpWindowOpensAtTheTop)
{
    ScratchDir dir;
    std::string page = "<html><head><title>Длинная справка</title></head><body>";
    for (int i = 1; i <= 80; ++i)
        page += "<p>Строка " + std::to_string(i) + "</p>";
    page += "</body></html>";
    const std::string path = dir.Write("help.html", page);
    int first = -1, count = -1;
    void* shown = LookWhileShown(
        L"Длинная справка", [&](void* box) { probe::EditLines(box, &first, &count); },
        [&](CPortDlg&) {
            LPCTSTR before = AfxGetApp()->m_pszHelpFilePath;
            AfxGetApp()->m_pszHelpFilePath = path.c_str();
            AfxGetApp()->OnHelp();
            AfxGetApp()->m_pszHelpFilePath = before;
        });
    ASSERT_NE(shown, nullptr) << "no help window with the page's title";
    EXPECT_GE(count, 80) << "the text is not longer than the window shows";
    EXPECT_EQ(first, 0) << "the help opened scrolled down";
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    fw::InstallPort(fw::MakeWin32Port());
    AfxWinMain(argc, argv);
    fw::RemovePort();
    return g_testsResult;
}
