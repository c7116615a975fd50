// The file dialog, the application object, strings, icons and help.
#include "fwtest.h"
#include "scratch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using fw::sim::Answer;
using fw::sim::Harness;
using fw::sim::Kind;
using fw::sim::Modal;

namespace {

// The filter as a program builds it: pieces with NULs inside one string.
CString ProgramFilter()
{
    CString f = "Все файлы";
    f += '\0';
    f += "*.*";
    f += '\0';
    f += "Входные файлы (*.in)";
    f += '\0';
    f += "*.in";
    f += '\0';
    return f;
}

}  // namespace

TEST(FileDialog, PassesTheProgramsRequestAndReturnsTheChoice)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    sim.Respond(Kind::FileDialog, [&](Harness&, const Modal& m) {
        EXPECT_FALSE(d.Enabled());  // the owner waits
        EXPECT_TRUE(m.file.open);
        EXPECT_EQ(m.file.title, "Открытие входного файла");
        using Filters = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(m.file.filters, (Filters{{"Все файлы", "*.*"}, {"Входные файлы (*.in)", "*.in"}}));
        EXPECT_EQ(m.file.filterIndex, 2);
        EXPECT_EQ(m.file.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
        EXPECT_EQ(m.file.defExt, "");
        EXPECT_EQ(m.file.initialName, "");
        return Answer::Choose("/home/u/graphs/k4");
    });
    CFileDialog fd(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
    char szFile[260];
    szFile[0] = '\0';
    fd.m_ofn.lpstrFile = szFile;
    char szTitle[] = "Открытие входного файла";
    fd.m_ofn.lpstrTitle = szTitle;
    CString filter = ProgramFilter();
    fd.m_ofn.lpstrFilter = filter;
    fd.m_ofn.nFilterIndex = 2;
    ASSERT_EQ(fd.DoModal(), IDOK);
    EXPECT_TRUE(d.Enabled());
    EXPECT_EQ(fd.GetPathName(), "/home/u/graphs/k4");  // no extension added
    EXPECT_EQ(fd.GetFileName(), "k4");
    EXPECT_STREQ(szFile, "/home/u/graphs/k4");
}

TEST(FileDialog, LongPathIsNeverCutShortOrRefused)
{
    Harness sim(kTestExe);
    std::string path = "/home/u";
    while (path.size() < 400)
        path += "/Входные графы";
    path += "/граф.in";
    sim.ChooseFile(path);
    CFileDialog fd(TRUE);
    char szFile[260];
    szFile[0] = '\0';
    fd.m_ofn.lpstrFile = szFile;
    ASSERT_EQ(fd.DoModal(), IDOK);
    EXPECT_EQ(fd.GetPathName().str(), path);
    EXPECT_EQ(fd.GetFileName(), "граф.in");
    // The short buffer holds what fits, ended within it, on a character boundary.
    std::string kept = szFile;
    EXPECT_LE(kept.size(), 259u);
    EXPECT_EQ(path.compare(0, kept.size(), kept), 0);
    EXPECT_NE(static_cast<unsigned char>(path[kept.size()]) & 0xC0, 0x80);
}

TEST(FileDialog, CancelAndConstructorFilter)
{
    Harness sim(kTestExe);
    sim.CancelFileDialog();
    CFileDialog fd(TRUE, "in", "start.in", OFN_FILEMUSTEXIST, "Graphs|*.in|All|*.*|");
    fd.m_ofn.nFilterIndex = 7;  // out of range: the first
    EXPECT_EQ(fd.DoModal(), IDCANCEL);
    const Modal& m = sim.Log().at(0);
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(m.file.filters, (Filters{{"Graphs", "*.in"}, {"All", "*.*"}}));
    EXPECT_EQ(m.file.filterIndex, 1);
    EXPECT_EQ(m.file.initialName, "start.in");
    EXPECT_EQ(m.file.defExt, "in");
    EXPECT_EQ(m.result, IDCANCEL);
    CFileDialog unanswered(TRUE);
    EXPECT_EQ(unanswered.DoModal(), IDCANCEL);
    EXPECT_FALSE(sim.Log().at(1).answered);
}

TEST(Application, ResourcesStringsAndIcons)
{
    CString s;
    EXPECT_TRUE(s.LoadString(IDS_ABOUT));
    EXPECT_EQ(s, "&About Test...");
    EXPECT_FALSE(AfxLoadString(4711, s));
    EXPECT_TRUE(s.IsEmpty());

    HICON icon = theApp.LoadIcon(IDI_TEST);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(theApp.LoadIcon(IDI_TEST), icon);  // loaded once
    ASSERT_EQ(icon->images.size(), 2u);
    EXPECT_EQ(icon->Best(32)->width, 32);
    EXPECT_EQ(icon->Best(16)->width, 16);
    EXPECT_EQ(theApp.LoadIcon(4711), nullptr);
    EXPECT_TRUE(theApp.Enable3dControlsStatic());
    EXPECT_TRUE(AfxEnableControlContainer());
    EXPECT_EQ(AfxGetApp(), &theApp);
}

TEST(Application, DrawIconPaintsThe32PixelImage)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    HICON icon = theApp.LoadIcon(IDI_TEST);
    ASSERT_NE(icon, nullptr);
    dlg.SetIcon(icon, TRUE);
    EXPECT_EQ(d.Icon(true), icon);
    {
        CPaintDC dc(&dlg);
        EXPECT_TRUE(dc.DrawIcon(100, 100, icon));  // on the white frame
    }
    int changed = 0;
    for (int y = 90; y < 142; y++)
        for (int x = 90; x < 142; x++) {
            bool inside = x >= 100 && x < 132 && y >= 100 && y < 132;
            if (!inside)
                EXPECT_EQ(d.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
            else
                changed += d.Pixel(x, y) != 0xFFFFFFu;
        }
    EXPECT_GT(changed, 100);
}

TEST(Application, HelpFileBesideTheProgramOrInShareOrAMessage)
{
    ScratchDir scratch;
    // Joined with the system's own separator, as the program joins its names.
    auto in = [](const std::string& dir, const char* name) { return (std::filesystem::path(dir) / name).string(); };
    std::string bin = in(scratch.path().string(), "bin"), share = in(in(scratch.path().string(), "share"), "fwdemo");
    ASSERT_TRUE(std::filesystem::create_directories(bin));
    ASSERT_TRUE(std::filesystem::create_directories(share));
    {
        Harness sim(in(bin, "fwdemo"));
        EXPECT_STREQ(theApp.m_pszExeName, "fwdemo");
        EXPECT_STREQ(theApp.m_pszAppName, "fwdemo");
        CTestDlg dlg;
        auto d = sim.Open(dlg);
        d.Press(fw::Key::F1);  // neither file exists
        auto boxes = sim.Shown(Kind::MessageBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "The help file fwdemo.html cannot be found.");
        EXPECT_EQ(boxes[0].caption, "fwdemo");
    }
    std::ofstream(in(share, "fwdemo.html")) << "<html></html>";
    {
        Harness sim(in(bin, "fwdemo"));
        CTestDlg dlg;
        auto d = sim.Open(dlg);
        sim.Respond(Kind::Help, [&](Harness&, const Modal&) {
            EXPECT_FALSE(d.Enabled());
            return Answer();
        });
        d.Press(fw::Key::F1);
        auto help = sim.Shown(Kind::Help);
        ASSERT_EQ(help.size(), 1u);
        EXPECT_EQ(help[0].text, in(in(in(in(bin, ".."), "share"), "fwdemo"), "fwdemo.html"));
        EXPECT_TRUE(help[0].answered);
        EXPECT_TRUE(d.Enabled());
    }
    std::ofstream(in(bin, "fwdemo.html")) << "<html></html>";
    {
        Harness sim(in(bin, "fwdemo.exe"));  // the extension is not part of the name
        EXPECT_STREQ(theApp.m_pszHelpFilePath, in(bin, "fwdemo.html").c_str());
    }
}

TEST(Application, WinMainRunsInitInstanceAndClearsTheMainWindow)
{
    Harness sim(kTestExe);
    INT_PTR result = 0;
    theApp.m_onInit = [&] {
        CTestDlg dlg;
        theApp.m_pMainWnd = &dlg;
        result = dlg.DoModal();
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);  // cleared with the window
    };
    sim.HandleDialog([](Harness&, fw::sim::Dialog d) { d.CloseBox(); });
    char arg0[] = "anything";
    char* argv[] = {arg0, nullptr};
    EXPECT_EQ(AfxWinMain(1, argv), 0);
    theApp.m_onInit = nullptr;
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_STREQ(theApp.m_pszAppName, "fw_tests");  // named after the program file
}

namespace {

// Runs the framework's start-up with these arguments after the program's
// name; InitInstance parses them into info.
void StartWith(const std::vector<std::string>& args, CCommandLineInfo& info)
{
    std::vector<std::string> all{"/opt/bin/fwtest"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    theApp.m_onInit = [&] { theApp.ParseCommandLine(info); };
    AfxWinMain(static_cast<int>(all.size()), argv.data());
    theApp.m_onInit = nullptr;
}

// Records every argument as ParseParam hears it.
class CRecordingInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override
    {
        m_heard.push_back(std::string(bFlag ? "flag " : "") + pszParam + (bLast ? " (last)" : ""));
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    }
    std::vector<std::string> m_heard;
};

}  // namespace

TEST(CommandLine, TheFirstArgumentThatIsNoOptionNamesTheFile)
{
    const struct {
        const char* what;
        std::vector<std::string> args;
        const char* file;  // nullptr: none
    } cases[] = {
        {"none", {}, nullptr},
        {"a file", {"граф 1.in"}, "граф 1.in"},
        {"a relative path", {"../graphs/k4.in"}, "../graphs/k4.in"},
        {"options first", {"-x", "--verbose", "g.in"}, "g.in"},
        {"an option after the file", {"g.in", "--later"}, "g.in"},
        {"only options", {"-x", "--size=3"}, nullptr},
        {"two files", {"first.in", "second.in"}, "first.in"},
        {"a lone dash is an option", {"-", "g.in"}, "g.in"},
        {"-- ends the options", {"--", "-g.in"}, "-g.in"},
        {"-- after a file", {"g.in", "--", "h.in"}, "g.in"},
        {"a second -- is a file", {"--", "--"}, "--"},
        {"an empty argument names nothing", {"", "g.in"}, "g.in"},
        {"the language's value is no file", {"--lang", "en", "g.in"}, "g.in"},
        {"the language with =", {"--lang=en", "g.in"}, "g.in"},
        {"the language last, with no value", {"g.in", "--lang"}, "g.in"},
        {"--lang after -- is a file", {"--", "--lang", "en"}, "--lang"},
    };
    fw::sim::Harness sim(kTestExe);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCommandLineInfo info;
        StartWith(c.args, info);
        EXPECT_EQ(info.m_strFileName, c.file ? c.file : "");
        EXPECT_EQ(info.m_nShellCommand, c.file ? CCommandLineInfo::FileOpen : CCommandLineInfo::FileNew);
    }
}

TEST(CommandLine, ParseParamHearsEachArgumentWithItsFlags)
{
    fw::sim::Harness sim(kTestExe);
    CRecordingInfo info;
    StartWith({"-a", "b.in", "--", "-c", "d"}, info);
    EXPECT_EQ(info.m_heard, (std::vector<std::string>{"flag a", "b.in", "-c", "d (last)"}));
    EXPECT_EQ(info.m_strFileName, "b.in");
}

TEST(Language, StartUpChoosesItAndLookupsFallBackToTheFirst)
{
    struct Case {
        const char* what;
        std::vector<std::string> preferred;  // as the system gives them
        std::vector<std::string> args;
        bool english;
        const char* spoken;  // what the system is told, for its own texts: the window's language
    } cases[] = {
        {"nothing preferred", {}, {}, false, "ru"},
        {"a language the resources lack", {"de_DE.UTF-8"}, {}, false, "ru"},
        {"the first that they have", {"de_DE.UTF-8", "en_US.UTF-8", "ru_RU.UTF-8"}, {}, true, "en"},
        {"another region of it", {"en-AU"}, {}, true, "en"},
        {"--lang over the preferences", {"en_GB.UTF-8"}, {"--lang", "ru"}, false, "ru"},
        {"--lang=en", {}, {"--lang=en"}, true, "en"},
        {"--lang naming what they lack", {"en_GB.UTF-8"}, {"--lang", "xx"}, true, "en"},
        {"--lang after -- is no option", {}, {"--", "--lang", "en"}, false, "ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness sim(kTestExe);
        sim.SetPreferredLanguages(c.preferred);
        CCommandLineInfo info;
        StartWith(c.args, info);
        CString s;
        ASSERT_TRUE(s.LoadString(IDC_SECOND));
        EXPECT_EQ(s, c.english ? "Second step" : "Второй шаг");
        // What the second language lacks comes in the first.
        ASSERT_TRUE(s.LoadString(IDS_ABOUT));
        EXPECT_EQ(s, "&About Test...");
        ASSERT_TRUE(s.LoadString(IDC_FIRST));
        EXPECT_EQ(s, "Делает первый шаг\nПервый шаг");
        CDialog nested(IDD_NESTED);
        EXPECT_EQ(sim.Open(nested).Caption(), c.english ? "Nested, in English" : "Nested");
        sim.Close(nested);
        CTestDlg main;
        EXPECT_EQ(sim.Open(main).Caption(), "Проверка");
        // The system's own texts are asked to follow.
        EXPECT_EQ(sim.SpokenLanguage(), c.spoken);
    }
    // The next harness starts in the first language again.
    Harness sim(kTestExe);
    CString s;
    ASSERT_TRUE(s.LoadString(IDC_SECOND));
    EXPECT_EQ(s, "Второй шаг");
}

TEST(DroppedFiles, ReachOnlyAnEnabledWindowThatTakesThem)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    const std::vector<std::string> files{"/home/u/Графы Сарва/граф 1.in", "/home/u/second.in"};
    std::vector<std::string> got;
    CPoint at;
    BOOL inside = FALSE;
    dlg.m_onDrop = [&](HDROP h) {
        got.clear();
        for (UINT i = 0; i < DragQueryFile(h, 0xFFFFFFFF, nullptr, 0); i++) {
            CString name;
            UINT n = DragQueryFile(h, i, nullptr, 0);
            EXPECT_EQ(DragQueryFile(h, i, name.GetBuffer(static_cast<int>(n)), n + 1), n);
            name.ReleaseBuffer();
            got.push_back(name.str());
        }
        inside = DragQueryPoint(h, &at);
        DragFinish(h);  // and the base handler again: nothing happens
    };

    EXPECT_FALSE(d.AcceptsFiles());
    d.DropFiles(files);
    EXPECT_TRUE(got.empty()) << "a window that does not take files heard of them";

    dlg.DragAcceptFiles();
    EXPECT_TRUE(d.AcceptsFiles());
    d.DropFiles(files, CPoint(30, 40));
    EXPECT_EQ(got, files);
    EXPECT_EQ(at, CPoint(30, 40));
    EXPECT_TRUE(inside);
    d.DropFiles({files[1]}, CPoint(-5, 40));
    EXPECT_EQ(got, std::vector<std::string>{files[1]});
    EXPECT_FALSE(inside) << "left of the client area";

    // Under a modal window of its own the window takes no input, drops included.
    got.clear();
    sim.Respond(Kind::MessageBox, [&](Harness&, const Modal&) {
        d.DropFiles(files);
        return Answer();
    });
    AfxMessageBox("busy");
    EXPECT_TRUE(got.empty());

    dlg.DragAcceptFiles(FALSE);
    d.DropFiles(files);
    EXPECT_TRUE(got.empty());
}

TEST(DroppedFiles, ReadingCutsAtACharacterAndAFinishedDropHoldsNothing)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    dlg.DragAcceptFiles();
    HDROP kept = nullptr;
    dlg.m_onDrop = [&](HDROP h) {
        kept = h;
        char buf[7];
        // "/tmp/" and the first of the two bytes of "г" would fit: only "/tmp/" is given.
        EXPECT_EQ(DragQueryFile(h, 0, buf, sizeof buf), 5u);
        EXPECT_STREQ(buf, "/tmp/");
        EXPECT_EQ(DragQueryFile(h, 0, buf, 1), 0u);
        EXPECT_STREQ(buf, "");
        EXPECT_EQ(DragQueryFile(h, 1, buf, sizeof buf), 0u) << "past the last file";
    };
    d.DropFiles({"/tmp/граф.in"});
    // The base handler finished the drop.
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(DragQueryFile(kept, 0xFFFFFFFF, nullptr, 0), 0u);
    CPoint at(7, 7);
    EXPECT_FALSE(DragQueryPoint(kept, &at));
    EXPECT_EQ(at, CPoint(7, 7));
}
