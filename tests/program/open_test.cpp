// Opening a graph file: the chooser's request and the graph object behind
// each of the three outcomes.
#include "session.h"

#include "odd_files.h"

#include <vector>

using namespace sarvtest;
using fw::sim::Kind;

namespace {

TEST(Open, TheChooserAsksForInputFiles)
{
    Session s;
    // A cancelled chooser is still recorded among the shown dialogs, so its request can be read
    // without loading any file.
    s.OpenCancelled();
    auto shown = s.sim.Shown(Kind::FileDialog);
    ASSERT_EQ(shown.size(), 1u);
    const fw::FileDialogRequest& r = shown[0].file;
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.title, "Открытие входного файла");
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0], std::make_pair(std::string("Все файлы"), std::string("*.*")));
    EXPECT_EQ(r.filters[1], std::make_pair(std::string("Входные файлы (*.in)"), std::string("*.in")));
    // The index counts from 1, so 2 preselects the *.in filter, which is filters[1] here.
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_EQ(r.flags, static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_EQ(r.defExt, "");
    EXPECT_EQ(r.initialName, "");
}

TEST(Open, OpenGraphReportsEachOutcomeByItsCode)
{
    // The codes are part of the contract, so the names are checked against them.
    struct Case { const char* what; const char* content; int code, named; };
    // A null content stands for cancelling the chooser; any other is written to g.in and chosen.
    const Case cases[] = {
        {"loaded", kTriangle, 0, kGraphLoaded},
        {"input error", "0 1 12\n", 1, kInputError},
        {"cancelled", nullptr, 2, kCancelled},
    };
    Session s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.content)
            s.sim.ChooseFile(s.dir.Write("g.in", c.content));
        else
            s.sim.CancelFileDialog();
        // Called on the tree directly rather than through the Open button, because the code is its
        // return value. The chooser's answer has to be queued before the call.
        EXPECT_EQ(s.dlg.m_tree.OpenGraph(), c.code);
        EXPECT_EQ(c.named, c.code);
    }
}

TEST(Open, LoadedGraphIsReadyForStepping)
{
    Session s;
    s.Open("0 1 5 1 2 3 0 2 4", "triangle.txt");   // any extension loads
    const CSarvTree& t = s.dlg.m_tree;
    EXPECT_EQ(t.m_strPath, (s.dir.path() / "triangle.txt").string());
    EXPECT_EQ(t.m_strName, "triangle.txt");
    EXPECT_EQ(t.m_vVertices, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(t.m_vEdges.size(), 3u);
    // Edges are held by ascending weight, not in file order: the file gives 5, 3, 4, the list 3,
    // 4, 5. File order would put 5 first and 4 last.
    EXPECT_EQ(t.m_vEdges[0].nWeight, 3);
    EXPECT_EQ(t.m_vEdges[2].nWeight, 5);
    EXPECT_EQ(t.m_nStep, 0);
}

TEST(Open, CancelKeepsTheGraphItsStepPathAndName)
{
    Session s;
    s.Load(kTriangle);
    s.d.Click(IDC_FORWARD);
    s.d.Click(IDC_FORWARD);
    // Copied before the second opening, so the comparison below is with the values of the loaded
    // graph.
    CString path = s.dlg.m_tree.m_strPath, name = s.dlg.m_tree.m_strName;
    s.OpenCancelled();
    EXPECT_EQ(s.dlg.m_tree.m_strPath, path);
    EXPECT_EQ(s.dlg.m_tree.m_strName, name);
    EXPECT_EQ(s.Step(), 2);
    EXPECT_EQ(s.dlg.m_tree.m_vVertices.size(), 3u);
    EXPECT_EQ(s.State(), kStepping);
}

TEST(Open, MissingFileIsAnInputErrorAndKeepsItsName)
{
    Session s;
    s.Load(kTriangle);
    // Only the path is built, nothing is written there, so the open itself has to fail.
    std::string missing = s.dir.path().string() + "/нет такого";   // typed, no extension added
    s.sim.ChooseFile(missing);
    s.d.Click(IDC_OPEN);
    EXPECT_EQ(s.dlg.m_tree.m_strPath, missing);
    EXPECT_EQ(s.dlg.m_tree.m_strName, "нет такого");
    EXPECT_TRUE(s.dlg.m_tree.m_vVertices.empty());
    EXPECT_EQ(s.State(), kEmpty);
    EXPECT_GT(s.MessageInk(), 20);
}

// A FIFO with no writer would hold the window for good, /dev/zero never
// ends, CON waits for the keyboard: each is refused at once, like a file
// that cannot be opened.
TEST(Open, WhatIsNotARegularFileIsAnInputErrorAtOnce)
{
    Session s;
    // The scratch directory itself is the first path tried, ahead of the odd files.
    std::vector<std::string> paths{s.dir.path().string()};
    for (const OddFile& f : OddFiles(s.dir.path()))
        paths.push_back(f.path);
    for (const std::string& path : paths) {
        // A fresh graph for each path: without it, the empty state after one refusal would let the
        // next pass unnoticed.
        s.Load(kTriangle);
        s.sim.ChooseFile(path);
        s.d.Click(IDC_OPEN);
        EXPECT_EQ(s.dlg.m_tree.m_strPath, path);
        EXPECT_TRUE(s.dlg.m_tree.m_vEdges.empty()) << path;
        EXPECT_EQ(s.State(), kEmpty) << path;
        EXPECT_GT(s.DarkPixels(250, 230, 400, 260), 20) << path;
    }
}

// The record read before the refusal is given back with the refusal.
TEST(Open, FailedLoadLeavesNoVertexListAndNoRecords)
{
    Session s;
    s.Open("0 1 5 7");
    EXPECT_EQ(s.dlg.m_tree.m_vEdges.capacity(), 0u);
    EXPECT_TRUE(s.dlg.m_tree.m_vVertices.empty());
    EXPECT_EQ(s.State(), kEmpty);
}

TEST(Open, OpeningTheSameFileAgainStartsOver)
{
    Session s;
    std::string path = s.dir.Write("t.in", kTriangle);
    s.sim.ChooseFile(path);
    s.d.Click(IDC_OPEN);
    s.d.Click(IDC_FORWARD);
    s.d.Click(IDC_FORWARD);
    // Each opening uses up one queued answer, so the same path is queued again.
    s.sim.ChooseFile(path);
    s.d.Click(IDC_OPEN);
    EXPECT_EQ(s.Step(), 0);
    EXPECT_EQ(s.State(), kStart);
    // All ten entries must be back at zero, not just those of the triangle's vertices 0 to 2.
    for (int v = 0; v < 10; v++)
        EXPECT_EQ(s.dlg.m_tree.m_nOrder[v], 0);
}

}  // namespace
