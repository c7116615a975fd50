// The picture the window draws: layout, colours, layering, the error text,
// and that nothing but a redraw changes it.
#include "session.h"

#include <algorithm>
#include <vector>

using namespace sarvtest;

namespace {

// A path through the vertices 0 .. n-1, so that all of them are listed.
std::string PathGraph(int n)
{
    std::string s;
    for (int v = 0; v + 1 < n; v++)
        s += std::to_string(v) + " " + std::to_string(v + 1) + " 1\n";
    return s;
}

std::string CompleteGraph(int n)
{
    std::string s;
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++)
            s += std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(1 + (a + b) % 9) + "\n";
    return s;
}

// The window, sarv-cli and the other tests take the layout by name, so its
// values are checked against the numbers here once; and the window must draw
// where the layout says, in the area its template gives.
TEST(Picture, LayoutValuesAndTheWindowThatUsesThem)
{
    EXPECT_EQ(kClientSize, CSize(641, 496));
    EXPECT_EQ(kGraphArea, CRect(12, 64, 630, 473));
    EXPECT_EQ(kGraphCenter, CPoint(320, 270));
    EXPECT_EQ(kGraphRadius, 150);
    EXPECT_EQ(kMessageRect, CRect(250, 230, 400, 600));
    CString error;
    ASSERT_TRUE(error.LoadString(IDS_INPUT_ERROR));
    EXPECT_EQ(error, "Ошибка ввода!");
    struct Colour { const char* name; COLORREF value, colorref; };
    for (const Colour& c : {Colour{"graph area", kGraphBackColor, 0x00FFFFFF}, Colour{"edge", kEdgeColor, 0x00464646},
                            Colour{"tree", kTreeColor, 0x000000FA}, Colour{"disc", kDiscColor, 0x00AAAAAA},
                            Colour{"weight text", kWeightTextColor, 0x00FA0000},
                            Colour{"vertex text", kVertexTextColor, 0x0096FA96}})
        EXPECT_EQ(c.value, c.colorref) << c.name;

    Session s;
    CRect client;
    s.dlg.GetClientRect(&client);
    EXPECT_EQ(client, CRect(CPoint(0, 0), kClientSize));
    EXPECT_EQ(s.dlg.m_rcGraph, kGraphArea);
    EXPECT_EQ(s.dlg.m_ptCenter, kGraphCenter);
    EXPECT_EQ(s.dlg.m_nRadius, kGraphRadius);
    EXPECT_EQ(s.dlg.m_pCanvas, &s.dlg);
}

TEST(Picture, VertexOffsetsForEachVertexCount)
{
    const std::vector<std::vector<CPoint>> table = {
        {{0, 150}, {0, -149}},
        {{0, 150}, {129, -75}, {-129, -74}},
        {{0, 150}, {149, 0}, {0, -149}, {-149, 0}},
        {{0, 150}, {142, 46}, {88, -121}, {-88, -121}, {-142, 46}},
        {{0, 150}, {129, 74}, {129, -75}, {0, -149}, {-129, -74}, {-129, 75}},
        {{0, 150}, {117, 93}, {146, -33}, {65, -135}, {-65, -135}, {-146, -33}, {-117, 93}},
        {{0, 150}, {106, 106}, {149, 0}, {106, -106}, {0, -149}, {-106, -106}, {-149, 0}, {-106, 106}},
        {{0, 150}, {96, 114}, {147, 26}, {129, -74}, {51, -140}, {-51, -140}, {-129, -75}, {-147, 26}, {-96, 114}},
        {{0, 150}, {88, 121}, {142, 46}, {142, -46}, {88, -121}, {0, -149}, {-88, -121}, {-142, -46}, {-142, 46},
         {-88, 121}},
    };
    for (const auto& offsets : table) {
        int n = static_cast<int>(offsets.size());
        SCOPED_TRACE(n);
        Session s;
        s.Load(PathGraph(n));
        for (int v = 0; v < n; v++) {
            EXPECT_EQ(s.dlg.m_tree.m_ptVertex[v].x, offsets[v].x) << "vertex " << v;
            EXPECT_EQ(s.dlg.m_tree.m_ptVertex[v].y, offsets[v].y) << "vertex " << v;
        }
    }
}

TEST(Picture, PositionsFollowTheListNotTheNumbers)
{
    Session s;
    s.Load("2 5 1\n5 7 2\n2 7 3\n");
    // 2 at the top, 5 lower left, 7 lower right.
    EXPECT_TRUE(s.DiscRim(320, 120, kGrey));
    EXPECT_TRUE(s.DiscRim(191, 345, kGrey));
    EXPECT_TRUE(s.DiscRim(449, 344, kGrey));
    // The label of {5, 7}: midpoint (320, 344), circle (312, 336)-(328, 352).
    EXPECT_EQ(s.Pixel(320, 336), kGrey);
    EXPECT_EQ(s.Pixel(320, 351), kGrey);
    EXPECT_EQ(s.Pixel(314, 344), kWhite);
    // An unlisted number takes no place: vertex 0's offset stays (0, 0).
    EXPECT_EQ(s.dlg.m_tree.m_ptVertex[0], CPoint(0, 0));
}

int CountColour(const Session& s, int l, int t, int r, int b, std::uint32_t rgb)
{
    int n = 0;
    for (int y = t; y < b; y++)
        for (int x = l; x < r; x++)
            n += s.Pixel(x, y) == rgb;
    return n;
}

// The triangle 0 (320,120), 1 (191,345), 2 (449,344); labels of {0,1} at
// (255,232), {0,2} at (384,232), {1,2} at (320,344).
struct Look {
    std::uint32_t rim0, rim1, rim2;      // vertex rims
    std::uint32_t e01, e02, e12;         // edges and their label rims
};

void ExpectLook(const Session& s, const Look& l)
{
    EXPECT_TRUE(s.DiscRim(320, 120, l.rim0));
    EXPECT_TRUE(s.DiscRim(191, 345, l.rim1));
    EXPECT_TRUE(s.DiscRim(449, 344, l.rim2));
    struct Label { int mx, my; std::uint32_t rgb; int x, y; };   // with a point on the line
    for (const Label& e : {Label{255, 232, l.e01, 287, 176}, Label{384, 232, l.e02, 352, 176},
                           Label{320, 344, l.e12, 255, 344}}) {
        SCOPED_TRACE(testing::Message() << "label at " << e.mx << "," << e.my);
        EXPECT_EQ(s.Pixel(e.mx, e.my - 8), e.rgb);
        EXPECT_EQ(s.Pixel(e.mx, e.my + 7), e.rgb);
        EXPECT_EQ(s.Pixel(e.mx - 8, e.my), e.rgb);
        EXPECT_TRUE(s.Near(e.x, e.y, e.rgb));
        // White inside, the weight in blue.
        EXPECT_EQ(s.Pixel(e.mx - 6, e.my - 1), kWhite);
        EXPECT_GT(CountColour(s, e.mx - 5, e.my - 7, e.mx + 5, e.my + 7, PixelOf(kWeightTextColor)), 0);
    }
    for (CPoint p : {CPoint(320, 120), CPoint(191, 345), CPoint(449, 344)}) {
        // Grey fill beside the number, the number in pale green.
        EXPECT_EQ(s.Pixel(p.x - 11, p.y), kDisc);
        EXPECT_EQ(s.Pixel(p.x + 10, p.y), kDisc);
        EXPECT_GT(CountColour(s, p.x - 15, p.y - 8, p.x + 15, p.y + 15, PixelOf(kVertexTextColor)), 0);
    }
}

TEST(Picture, TreeInRedAtEachStepForwardAndBack)
{
    Session s;
    s.Load(kTriangle);
    ExpectLook(s, {kGrey, kGrey, kGrey, kGrey, kGrey, kGrey});

    const std::vector<Look> forward = {
        {kRed, kGrey, kGrey, kGrey, kGrey, kGrey},
        {kRed, kGrey, kRed, kGrey, kRed, kGrey},
        {kRed, kRed, kRed, kGrey, kRed, kRed},
    };
    for (std::size_t i = 0; i < forward.size(); i++) {
        SCOPED_TRACE(testing::Message() << "after " << i + 1 << " x >>");
        s.d.Click(IDC_FORWARD);
        s.sim.Advance(1);
        ExpectLook(s, forward[i]);
    }
    s.d.Click(IDC_BACK);
    s.sim.Advance(1);
    SCOPED_TRACE("after <<");
    ExpectLook(s, forward[1]);
}

TEST(Picture, TheRedrawFollowsAtTheTickNotAtTheClick)
{
    Session s;
    s.Open(kTriangle);
    EXPECT_EQ(s.Pixel(305, 120), kWhite) << "nothing drawn before the tick";
    s.sim.Advance(1);
    EXPECT_TRUE(s.DiscRim(320, 120, kGrey));
    s.d.Click(IDC_FORWARD);
    EXPECT_TRUE(s.DiscRim(320, 120, kGrey));
    s.sim.Advance(1);
    EXPECT_TRUE(s.DiscRim(320, 120, kRed));
}

TEST(Picture, LaterDiagonalLabelLiesOnTop)
{
    // Listed 0 top, 1 left, 2 bottom, 3 right; the tree takes 0-1, 1-3, 3-2,
    // so the diagonal {1,3} is red and {0,2} grey. Their labels overlap:
    // {0,2} at (320,269), {1,3} at (320,270), drawn later.
    Session s;
    s.Load("0 1 1\n1 3 2\n0 2 9\n2 3 3\n");
    for (int i = 0; i < 4; i++)
        s.d.Click(IDC_FORWARD);
    s.sim.Advance(1);
    EXPECT_EQ(s.Pixel(320, 261), kGrey);   // top of {0,2}, above {1,3}'s circle
    EXPECT_EQ(s.Pixel(320, 262), kRed);    // top of {1,3}, over {0,2}'s white inside
    EXPECT_EQ(s.Pixel(320, 277), kRed);    // bottom of {1,3}
}

TEST(Picture, EverythingStaysInsideItsBoxForAnyVertexCount)
{
    const CRect box(156, 105, 484, 434);
    for (int n = 2; n <= 10; n++) {
        SCOPED_TRACE(n);
        Session s;
        s.Load(CompleteGraph(n));
        int outside = 0, inside = 0;
        for (int y = kGraphArea.top; y < kGraphArea.bottom; y++)
            for (int x = kGraphArea.left; x < kGraphArea.right; x++) {
                bool white = s.Pixel(x, y) == kWhite;
                if (box.PtInRect(CPoint(x, y)))
                    inside += !white;
                else
                    outside += !white;
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 0);
    }
}

TEST(Picture, PaintingKeepsThePicture)
{
    Session s;
    s.Load(kTriangle);
    s.d.Click(IDC_FORWARD);
    s.sim.Advance(1);
    std::vector<std::uint32_t> before;
    for (int y = kGraphArea.top; y < kGraphArea.bottom; y += 3)
        for (int x = kGraphArea.left; x < kGraphArea.right; x += 3)
            before.push_back(s.Pixel(x, y));

    s.d.Paint();
    s.d.SetIconic(true);   // minimised: the icon is painted, not into the picture
    s.d.Paint();
    s.d.SetIconic(false);
    s.d.Paint();

    std::vector<std::uint32_t> after;
    for (int y = kGraphArea.top; y < kGraphArea.bottom; y += 3)
        for (int x = kGraphArea.left; x < kGraphArea.right; x += 3)
            after.push_back(s.Pixel(x, y));
    EXPECT_TRUE(before == after);
}

TEST(Picture, InputErrorClearsTheAreaAndShowsTheMessage)
{
    Session s;
    s.Load(kTriangle);
    s.Open("0 1 5 7\n");
    // At once, without waiting for a tick.
    EXPECT_EQ(s.Pixel(320 - 15, 120), kWhite) << "the previous graph is gone";
    int dark = s.DarkPixels(250, 230, 400, 260);
    EXPECT_GT(dark, 20);
    EXPECT_EQ(s.DarkPixels(12, 64, 630, 229), 0);
    EXPECT_EQ(s.DarkPixels(12, 262, 630, 473), 0);
    // Centred on the rectangle (250, 230)-(400, 600): its middle is x = 325.
    // Every pixel of ink counts: a thin stroke ('!') may be grey only.
    int l = 400, r = 250;
    for (int y = 230; y < 260; y++)
        for (int x = 250; x < 400; x++)
            if (s.Pixel(x, y) != kWhite) {
                l = std::min(l, x);
                r = std::max(r, x);
            }
    EXPECT_NEAR((l + r) / 2.0, 325, 3) << "ink from x = " << l << " to " << r;
    EXPECT_TRUE(s.dlg.m_tree.m_vVertices.empty());
}

TEST(Picture, InputErrorDuringPlayStaysVisible)
{
    Session s;
    s.Load(kTriangle);
    s.d.Click(IDC_AUTO);
    s.sim.Advance(500);
    s.Open("0 0 5\n");
    s.sim.Advance(2000);
    EXPECT_GT(s.MessageInk(), 20);
    EXPECT_TRUE(s.sim.Timers().empty());
    EXPECT_EQ(s.State(), kEmpty);
}

TEST(Picture, EmptyVertexListDrawsNothing)
{
    Session s;
    CSarvTree tree;
    tree.m_ptVertex[3] = CPoint(7, 7);
    s.sim.ClearInvalidated();
    tree.Draw(&s.dlg, kGraphCenter.x, kGraphCenter.y, kGraphRadius);
    const CRect& a = kGraphArea;
    EXPECT_EQ(s.DarkPixels(a.left, a.top, a.right, a.bottom), 0);
    EXPECT_EQ(CountColour(s, a.left, a.top, a.right, a.bottom, kWhite), a.Width() * a.Height());
    EXPECT_EQ(tree.m_ptVertex[3], CPoint(7, 7));
}

}  // namespace
