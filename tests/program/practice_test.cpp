// The practice window on the sim backend: picks by click and by digits, the
// buttons, the feedback and counters they give, and how the picture marks
// the tree, the cut, the wrong pick and a chosen vertex.
#include "practice_session.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace practicetest;

namespace {

// How an edge or a vertex must look after a row's script.
struct Look {
    // DashDot: the wrong pick's line; Cross: its cross around the weight
    // circle (lines of other edges may cross it). Judge a line's pattern on
    // a long edge: discs and its circle hide most of a short one.
    enum Kind { Tree, Plain, Cut, DashDot, Cross, Dotted, Joined, Outside, Chosen } kind;
    // The two ends of an edge. Joined, Outside and Chosen judge a single vertex and read only a,
    // so the table writes 0 for b there.
    int a, b;
};

// Judges one mark by sampling pixels, after the row's script has run. The picture is only read, so
// the looks of a row can be listed in any order. The ASSERT in the Tree case returns from this
// function alone: the caller's loop goes on with the next look and the next row.
void ExpectLook(const PracticeSession& s, const Look& look)
{
    // The kind is an unscoped enum, so a failure prints it as its position in the list, counted
    // from 0: Cut between 0 and 5 reads "look 2 of 0-5".
    SCOPED_TRACE(testing::Message() << "look " << look.kind << " of " << look.a << "-" << look.b);
    switch (look.kind) {
    case Look::Tree: {
        // Red all along, three pixels wide, where the main window's is one.
        const auto red = s.Along(look.a, look.b, kRed);
        // Without enough samples the next check would pass for nothing, since 0 hits of 0 samples
        // are equal too. That is why this one is an ASSERT: on failure nothing below it is judged.
        ASSERT_GT(red.count, 10);
        EXPECT_EQ(red.hits, red.count);
        // The wide samples may miss up to about a fifth, while the middle of the line may miss
        // nothing. The product is taken before the integer division: 25 samples need 25 * 8 / 10 =
        // 20 wide hits.
        EXPECT_GE(red.wideHits, red.count * 8 / 10);
        break;
    }
    case Look::Plain: {
        const auto grey = s.Along(look.a, look.b, kGrey);
        EXPECT_EQ(grey.hits, grey.count);
        // An unmarked edge must also be free of each mark's colour, so a mark left behind by an
        // earlier step of the script fails here, as after a hint that a right pick has ended.
        EXPECT_EQ(s.Along(look.a, look.b, kRed).hits, 0);
        EXPECT_EQ(s.Along(look.a, look.b, kBlue).hits, 0);
        EXPECT_EQ(s.Along(look.a, look.b, kBlack).hits, 0);
        break;
    }
    case Look::Cut: {
        // Dashed: three quarters of it drawn.
        const double share = s.Along(look.a, look.b, kBlue).Share();
        // The limits lie on both sides of the nominal 0.75: a solid line, with a share near 1,
        // fails the upper one, and a line drawn for only half its length fails the lower one.
        EXPECT_GT(share, 0.55);
        EXPECT_LT(share, 0.95);
        // An edge of the cut has one end outside the tree, so it can never be a tree edge at the
        // same time.
        EXPECT_EQ(s.Along(look.a, look.b, kRed).hits, 0);
        break;
    }
    case Look::Dotted: {
        // Dots: half of it drawn.
        const double share = s.Along(look.a, look.b, kBlack).Share();
        EXPECT_GT(share, 0.3);
        EXPECT_LT(share, 0.7);
        // The dots replace the cut's dashes and are not laid over them. After "v0 hint t5" the
        // edge 0-5 is both in the cut and at the chosen vertex, and must show no blue at all.
        EXPECT_EQ(s.Along(look.a, look.b, kBlue).hits, 0);
        break;
    }
    case Look::DashDot: {
        // Half of it drawn, in dashes and dots.
        const double share = s.Along(look.a, look.b, kBlack).Share();
        EXPECT_GT(share, 0.3);
        // The upper limit is there to tell the broken line from a solid black one. The lower one
        // asks for more than the odd black pixel where another mark crosses.
        EXPECT_LT(share, 0.8);
        break;
    }
    case Look::Cross: {
        // Its arms stand out of the weight circle.
        const CPoint m = s.Mid(look.a, look.b);
        // Visits the four diagonal points 11 pixels across and 11 down from the middle of the
        // edge, which is about 15.6 pixels from it, one point on each arm of the cross.
        for (int sx : {-1, 1})
            for (int sy : {-1, 1})
                EXPECT_TRUE(s.Near(m.x + sx * 11, m.y + sy * 11, kBlack)) << sx << "," << sy;
        EXPECT_TRUE(s.Near(m.x, m.y - kWeightRadius, kBlack)) << "a rim as wide as the line";
        break;
    }
    // The second argument of RimPixel is how deep into the disc to look. A joined vertex has red
    // at depth 0 and the plain disc again at depth 2, so its rim is at most two pixels wide, which
    // keeps it apart from a chosen one.
    case Look::Joined:
        EXPECT_EQ(HexColour(s.RimPixel(look.a, 0)), HexColour(kRed));
        EXPECT_EQ(HexColour(s.RimPixel(look.a, 2)), HexColour(kDisc));
        break;
    case Look::Outside:
        EXPECT_EQ(HexColour(s.RimPixel(look.a, 0)), HexColour(kGrey));
        EXPECT_EQ(HexColour(s.RimPixel(look.a, 2)), HexColour(kDisc));
        break;
    // Depth 2 still belongs to the rim and depth 3 is disc again, so the rim covers depths 0, 1
    // and 2. Only the width is judged here: a chosen vertex may be inside the tree or outside it.
    case Look::Chosen:
        // A rim three pixels wide.
        EXPECT_NE(HexColour(s.RimPixel(look.a, 2)), HexColour(kDisc));
        EXPECT_EQ(HexColour(s.RimPixel(look.a, 3)), HexColour(kDisc));
        break;
    }
}

// One case of the table: the script is played in a new window on the graph, then both texts must
// match to the letter, and then the looks are judged.
struct Row {
    const char* name;
    // The content of a graph file, not its path: one edge a line as two vertices and a weight, so
    // "0 1 4" joins 0 and 1 with weight 4.
    const char* graph;
    // Steps separated by spaces and played in order: v3 clicks a vertex, e09 an edge's weight
    // circle, l05 a point near the edge's line, at:x,y a point of the picture, and t69 types
    // digits. The words esc, hint, show, undo and again stand for the key and the buttons.
    const char* script;
    // Only the answer to the last step is compared. An edge picked by click is named from its tree
    // end when it is right (e45 gives 5–4), while a typed one keeps the order of the digits (t69
    // gives 6–9, though 9 is the end in the tree).
    std::string feedback;
    // The step is one more than the edges taken, but no more than the total: after one edge of
    // nine it is 2, and after the ninth it stays 9. The total counts what the start's own part can
    // give, so kDisconnected has 2 steps from vertex 0 and 2 from vertex 4.
    std::string progress;
    // May be empty where the row is about the texts alone.
    std::vector<Look> looks;
};

// WCAG's contrast of a colour with white.
double ContrastWithWhite(COLORREF c)
{
    // Undoes the sRGB curve, because luminance is a sum of linear light. Values up to 10 take the
    // straight branch (10 / 255 is about 0.039), and those from 11 up take the power.
    auto channel = [](int v) {
        const double f = v / 255.0;
        return f <= 0.04045 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
    };
    // The three factors add up to 1, so white has luminance 1 and black 0.
    const double l = 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
    // The 1.05 is white's own luminance plus the same 0.05. White against itself gives 1 and black
    // gives 21; a ratio of 3 needs a luminance of at most 1.05 / 3 - 0.05 = 0.30.
    return 1.05 / (l + 0.05);
}

// Every mark is told apart by its shape; its colour still stands out from
// the white area, 3:1 at least.
TEST(Practice, EveryMarkStandsOutFromTheWhiteArea)
{
    const struct {
        const char* mark;
        COLORREF colour;
    } marks[] = {{"tree", kTreeColor}, {"cut", kCutColor}, {"wrong pick", kWrongColor}, {"chosen vertex", kChosenColor},
                 {"other edges", kEdgeColor}};
    for (const auto& m : marks)
        EXPECT_GE(ContrastWithWhite(m.colour), 3.0) << m.mark;
    // Width is the cue left to someone who cannot tell the tree's colour from that of the other
    // edges.
    EXPECT_GT(kPracticeTreeWidth, 1) << "tree edges wider than the others";
}

// k10 grows from 0 by 0-9 (1), 9-6 (2), 6-8 (3), 8-5 (2), then 1-5 and 5-7
// (3 both), 1-3 (4), 0-2 (5), 4-5 (6): weight 29.
const char kK10Right[] = "v0 e09 e96 e68 e85 e15 e57 e13 e02 e45";

// Plays each row and compares what the user is told and shown. Together the rows fix what counts:
// a wrong pick adds a mistake, and so does a typed pair that is no edge, but a digit without a
// vertex, a click on nothing and a pick after the end do not. Undo leaves the counters alone and
// only a restart clears them.
TEST(Practice, PicksButtonsFeedbackCountersAndMarks)
{
    using L = Look;
    // Most expected texts depend on the weights of kK10, and the at: steps on where its vertices
    // and weight circles are drawn, so a change to that graph or to the layout means going through
    // these rows again.
    const std::vector<Row> rows = {
        {"a new run asks for the start", kK10, "", "Выберите начальную вершину: щёлкните по ней или наберите её номер",
         "Начальная вершина не выбрана. Ошибок: 0, подсказок: 0, показанных ходов: 0",
         {{L::Outside, 0, 0}, {L::Plain, 0, 1}}},
        {"a click on a vertex starts there", kK10, "v3",
         "Начало: вершина 3. Найдите самое лёгкое ребро, выходящее из дерева, и щёлкните по нему или наберите две его "
         "вершины",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Joined, 3, 0}, {L::Outside, 0, 0}}},
        {"so does its digit", kK10, "t7",
         "Начало: вершина 7. Найдите самое лёгкое ребро, выходящее из дерева, и щёлкните по нему или наберите две его "
         "вершины",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Joined, 7, 0}}},
        {"an edge first starts at the lowest vertex", kK10, "e09",
         "Дерево начато с вершины 0, наименьшей по номеру, как в главном окне. Верно: 0–9 (вес 1) — самое лёгкое из "
         "рёбер, выходящих из дерева; вершина 9 присоединена",
         "Шаг 2 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0",
         {{L::Tree, 0, 9}, {L::Joined, 0, 0}, {L::Joined, 9, 0}, {L::Plain, 0, 1}}},
        {"right, by its weight circle", kK10, "v0 e09",
         "Верно: 0–9 (вес 1) — самое лёгкое из рёбер, выходящих из дерева; вершина 9 присоединена",
         "Шаг 2 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Tree, 0, 9}}},
        {"right, a few pixels off its line", kK10, "v0 l90",
         "Верно: 0–9 (вес 1) — самое лёгкое из рёбер, выходящих из дерева; вершина 9 присоединена",
         "Шаг 2 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Tree, 0, 9}}},
        {"right, typed from either end", kK10, "v0 e09 t69",
         "Верно: 6–9 (вес 2) — самое лёгкое из рёбер, выходящих из дерева; вершина 6 присоединена",
         "Шаг 3 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Joined, 6, 0}, {L::Tree, 9, 6}}},
        {"the first digit marks its vertex's edges", kK10, "v0 t9",
         "Вершина 9: её рёбра отмечены точками; наберите вторую вершину ребра (Esc — отменить выбор)",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0",
         {{L::Chosen, 9, 0}, {L::Dotted, 9, 4}, {L::Dotted, 9, 3}, {L::Plain, 0, 1}}},
        {"a click on a vertex's disc is that vertex, not the line under it", kK10, "v0 at:401,147",
         "Вершина 9: её рёбра отмечены точками; наберите вторую вершину ребра (Esc — отменить выбор)",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Chosen, 9, 0}}},
        {"Escape forgets the first digit", kK10, "v0 t9 esc", "Выбор вершины 9 отменён",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Outside, 9, 0}, {L::Plain, 9, 8}}},
        {"the same digit again forgets it too", kK10, "v0 t99", "Выбор вершины 9 отменён",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Plain, 0, 9}}},
        {"the top circle of those in the middle is the one picked", kK10, "v4 at:320,270",
         "Не то: 4–9 выходит из дерева, но есть ребро легче (вес 6)",
         "Шаг 1 из 9. Ошибок: 1, подсказок: 0, показанных ходов: 0", {}},
        {"heavier: marked, counted, nothing joins", kK10, "v0 l05",
         "Не то: 0–5 выходит из дерева, но есть ребро легче (вес 1)",
         "Шаг 1 из 9. Ошибок: 1, подсказок: 0, показанных ходов: 0",
         {{L::DashDot, 0, 5}, {L::Outside, 5, 0}, {L::Plain, 0, 9}}},
        {"...by its cross too", kK10, "v0 e01", "Не то: 0–1 выходит из дерева, но есть ребро легче (вес 1)",
         "Шаг 1 из 9. Ошибок: 1, подсказок: 0, показанных ходов: 0", {{L::Cross, 0, 1}, {L::Plain, 1, 2}}},
        {"a wrong pick is marked until the next pick", kK10, "v0 e01 e09",
         "Верно: 0–9 (вес 1) — самое лёгкое из рёбер, выходящих из дерева; вершина 9 присоединена",
         "Шаг 2 из 9. Ошибок: 1, подсказок: 0, показанных ходов: 0", {{L::Plain, 0, 1}, {L::Tree, 0, 9}}},
        {"cycle", kK10, "v0 e09 e96 t06", "Не то: вершины 0 и 6 уже в дереве — ребро замкнуло бы цикл",
         "Шаг 3 из 9. Ошибок: 1, подсказок: 0, показанных ходов: 0", {{L::Tree, 0, 9}}},
        {"cycle on a tree edge itself", kK10, "v0 e09 e09",
         "Не то: вершины 0 и 9 уже в дереве — ребро замкнуло бы цикл",
         "Шаг 2 из 9. Ошибок: 1, подсказок: 0, показанных ходов: 0", {{L::Cross, 0, 9}}},
        {"outside", kK10, "v0 e78", "Не то: ребро 7–8 не касается дерева — дерево растёт только от своих вершин",
         "Шаг 1 из 9. Ошибок: 1, подсказок: 0, показанных ходов: 0", {{L::Cross, 7, 8}}},
        {"not an edge", kDisconnected, "v0 t03", "Не то: в файле нет ребра 0–3",
         "Шаг 1 из 2. Ошибок: 1, подсказок: 0, показанных ходов: 0", {}},
        {"a digit the graph has no vertex for", kDisconnected, "t7", "В графе нет вершины 7",
         "Начальная вершина не выбрана. Ошибок: 0, подсказок: 0, показанных ходов: 0", {}},
        {"a tie names the other choice", kK10, "v0 e09 e96 e68 e85 e57",
         "Верно: 5–7 (вес 3); 1–5 (вес 3) подошло бы тоже — оба дают минимальный каркас",
         "Шаг 6 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Joined, 7, 0}, {L::Outside, 1, 0}}},
        {"the hint dashes the cut", kK10, "v0 hint",
         "Подсказка: пунктиром отмечены рёбра, выходящие из дерева (9); следующее ребро каркаса — самое лёгкое из них",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 1, показанных ходов: 0", {{L::Cut, 0, 5}, {L::Cut, 0, 4}, {L::Plain, 1, 2}}},
        {"a hint counts once a tree", kK10, "v0 hint hint l05 hint",
         "Подсказка: пунктиром отмечены рёбра, выходящие из дерева (9); следующее ребро каркаса — самое лёгкое из них",
         "Шаг 1 из 9. Ошибок: 1, подсказок: 1, показанных ходов: 0", {{L::DashDot, 0, 5}, {L::Cut, 0, 4}}},
        {"a right pick ends the hint", kK10, "v0 hint e09",
         "Верно: 0–9 (вес 1) — самое лёгкое из рёбер, выходящих из дерева; вершина 9 присоединена",
         "Шаг 2 из 9. Ошибок: 0, подсказок: 1, показанных ходов: 0", {{L::Plain, 0, 1}}},
        {"the first digit's dots over the cut", kK10, "v0 hint t5",
         "Вершина 5: её рёбра отмечены точками; наберите вторую вершину ребра (Esc — отменить выбор)",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 1, показанных ходов: 0", {{L::Dotted, 0, 5}, {L::Cut, 0, 4}}},
        {"show move starts as the main window does", kK10, "show",
         "Показан ход: дерево начато с вершины 0, наименьшей по номеру, как в главном окне",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 1", {{L::Joined, 0, 0}}},
        {"show move takes the main window's edge", kK10, "v0 show",
         "Показан ход: 0–9 (вес 1) — самое лёгкое из рёбер, выходящих из дерева; вершина 9 присоединена",
         "Шаг 2 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 1", {{L::Tree, 0, 9}}},
        {"show move among equals takes the first in the file", kK10, "v0 e09 e96 e68 e85 show",
         "Показан ход: 5–1 (вес 3) — из самых лёгких рёбер, выходящих из дерева, первое в файле; вершина 1 присоединена",
         "Шаг 6 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 1", {{L::Joined, 1, 0}, {L::Outside, 7, 0}}},
        {"show move from a start of the student's", kK10, "v5 show",
         "Показан ход: 5–8 (вес 2) — самое лёгкое из рёбер, выходящих из дерева; вершина 8 присоединена",
         "Шаг 2 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 1", {{L::Joined, 8, 0}, {L::Outside, 0, 0}}},
        {"undo takes back the last vertex", kK10, "v0 e09 e96 undo", "Ход отменён: вершина 6 вышла из дерева",
         "Шаг 2 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0",
         {{L::Tree, 0, 9}, {L::Outside, 6, 0}, {L::Joined, 9, 0}}},
        {"undo takes back the start", kK10, "v3 undo",
         "Ход отменён: начальной вершины 3 больше нет; выберите начальную вершину",
         "Начальная вершина не выбрана. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Outside, 3, 0}}},
        {"undo keeps the counters", kK10, "v0 e01 hint e09 undo", "Ход отменён: вершина 9 вышла из дерева",
         "Шаг 1 из 9. Ошибок: 1, подсказок: 1, показанных ходов: 0", {{L::Plain, 0, 1}}},
        {"restart starts over, counters too", kK10, "v0 e01 hint show again",
         "Выберите начальную вершину: щёлкните по ней или наберите её номер",
         "Начальная вершина не выбрана. Ошибок: 0, подсказок: 0, показанных ходов: 0",
         {{L::Outside, 0, 0}, {L::Outside, 9, 0}, {L::Plain, 0, 1}}},
        {"a whole run ends with the tree and the counters", kK10, kK10Right,
         "Верно: 5–4 (вес 6) — самое лёгкое из рёбер, выходящих из дерева; вершина 4 присоединена. Готово: каркас из 9 "
         "рёбер, вес 29. Ошибок: 0, подсказок: 0, показанных ходов: 0",
         "Шаг 9 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {{L::Tree, 0, 9}, {L::Joined, 4, 0}}},
        {"a pick past the end is told so and not counted", kK10, "v0 e01 e09 e96 e68 e85 e15 e57 e13 e02 show e12",
         "Лишний ход: 1–2 — из дерева больше не выходит ни одного ребра, построение закончено",
         "Шаг 9 из 9. Ошибок: 1, подсказок: 0, показанных ходов: 1", {{L::Plain, 1, 2}}},
        {"a disconnected graph: which vertices stay out, and why", kDisconnected, "v0 e02 e21",
         "Верно: 2–1 (вес 3) — самое лёгкое из рёбер, выходящих из дерева; вершина 1 присоединена. Готово: каркас из 2 "
         "рёбер, вес 7; вершины 3, 4, 5 не достижимы из вершины 0 — граф несвязный, и ни одно ребро не ведёт к ним из "
         "дерева. Ошибок: 0, подсказок: 0, показанных ходов: 0",
         "Шаг 2 из 2. Ошибок: 0, подсказок: 0, показанных ходов: 0", {}},
        {"...from its other part", kDisconnected, "v4 show e34",
         "Верно: 4–3 (вес 2) — самое лёгкое из рёбер, выходящих из дерева; вершина 3 присоединена. Готово: каркас из 2 "
         "рёбер, вес 3; вершины 0, 1, 2 не достижимы из вершины 4 — граф несвязный, и ни одно ребро не ведёт к ним из "
         "дерева. Ошибок: 0, подсказок: 0, показанных ходов: 1",
         "Шаг 2 из 2. Ошибок: 0, подсказок: 0, показанных ходов: 1", {}},
        {"a one-edge tree", "0 1 4\n", "v0 e01",
         "Верно: 0–1 (вес 4) — самое лёгкое из рёбер, выходящих из дерева; вершина 1 присоединена. Готово: каркас из 1 "
         "ребра, вес 4. Ошибок: 0, подсказок: 0, показанных ходов: 0",
         "Шаг 1 из 1. Ошибок: 0, подсказок: 0, показанных ходов: 0", {}},
        {"a click on nothing changes nothing", kK10, "v0 at:40,80 at:320,20",
         "Начало: вершина 0. Найдите самое лёгкое ребро, выходящее из дерева, и щёлкните по нему или наберите две его "
         "вершины",
         "Шаг 1 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new session for each row, so no counter, mark or waiting digit passes from one row to
        // the next and rows can be added or moved freely.
        PracticeSession s(row.graph);
        s.Run(row.script);
        EXPECT_EQ(s.Feedback(), row.feedback);
        EXPECT_EQ(s.Progress(), row.progress);
        // The looks come after the texts: if a script went another way than meant, the text
        // mismatch is reported first and explains the wrong picture.
        for (const Look& look : row.looks)
            ExpectLook(s, look);
    }
}

// Which buttons a state leaves enabled, and that Escape and Enter never
// end the run by themselves while a digit waits.
TEST(Practice, ButtonsFollowTheRun)
{
    struct State {
        const char* name;
        const char* graph;
        const char* script;
        // Whether each button must be enabled once the script has run.
        bool hint, show, undo, restart;
    };
    // Show move works before a start is chosen because it can begin the tree itself, while a hint
    // needs a tree for edges to leave. At the end both are off, as no edge is left to point at or
    // take, but undo stays on, and one undo brings the two back.
    for (const State& st : {State{"no graph", "", "", false, false, false, false},
                            State{"no start yet", kK10, "", false, true, false, true},
                            State{"picking", kK10, "v0 e09", true, true, true, true},
                            State{"finished", kK10, kK10Right, false, false, true, true},
                            State{"finished, one taken back", kK10, "v0 e09 e96 e68 e85 e15 e57 e13 e02 e45 undo", true,
                                  true, true, true}}) {
        SCOPED_TRACE(st.name);
        PracticeSession s(st.graph);
        s.Run(st.script);
        EXPECT_EQ(s.d.Enabled(IDC_HINT), st.hint);
        EXPECT_EQ(s.d.Enabled(IDC_SHOW_MOVE), st.show);
        EXPECT_EQ(s.d.Enabled(IDC_UNDO), st.undo);
        EXPECT_EQ(s.d.Enabled(IDC_RESTART), st.restart);
        // These two do not depend on the run, so they are checked in every state, the one without
        // a graph included.
        EXPECT_TRUE(s.d.Enabled(IDC_OPEN));
        EXPECT_TRUE(s.d.Enabled(IDC_CLOSE));
    }
}

TEST(Practice, KeysOfTheDialogKeyboard)
{
    {
        SCOPED_TRACE("Escape with a digit waiting forgets it, the window stays; then it closes");
        PracticeSession s(kK10);
        s.Run("v0 t9");
        // Pressed on the dialog itself and not through the script, so the key takes the dialog's
        // own route, where an unhandled Escape would close the window.
        s.d.Press(fw::Key::Escape);
        EXPECT_FALSE(s.d.Ended());
        EXPECT_EQ(s.Feedback(), "Выбор вершины 9 отменён");
        // No digit is waiting any more, so the same key now has its usual meaning in a dialog and
        // ends it with IDCANCEL.
        s.d.Press(fw::Key::Escape);
        EXPECT_TRUE(s.d.Ended());
        EXPECT_EQ(s.d.Result(), IDCANCEL);
    }
    {
        SCOPED_TRACE("the close box closes even with a digit waiting");
        PracticeSession s(kK10);
        s.Run("v0 t9");
        // A Windows dialog normally gets Escape and the close box as the same cancel command. The
        // window has to tell them apart, or this would only forget the digit and leave the window
        // open.
        s.d.CloseBox();
        EXPECT_TRUE(s.d.Ended());
    }
    {
        SCOPED_TRACE("Закрыть");
        PracticeSession s(kK10);
        s.d.Click(IDC_CLOSE);
        EXPECT_TRUE(s.d.Ended());
    }
    {
        SCOPED_TRACE("Enter presses the focused button and never ends the window otherwise");
        PracticeSession s(kK10);
        s.Run("v0");
        // The focus decides what Enter does, so it is set before the key. The single hint in the
        // progress text below shows that the focused button was pressed, and once only.
        s.d.Focus(IDC_HINT);
        s.d.Press(fw::Key::Enter);
        EXPECT_FALSE(s.d.Ended());
        EXPECT_EQ(s.Progress(), "Шаг 1 из 9. Ошибок: 0, подсказок: 1, показанных ходов: 0");
    }
    {
        SCOPED_TRACE("mnemonics: the letter alone, and with Alt");
        PracticeSession s(kK10);
        s.Run("v0");
        // The letters are Cyrillic, as in the captions; the Latin x and e look the same but are
        // other characters and would match no button. The small letter alone and the capital with
        // Alt must both work. The move shown here takes 0–9, which is why the progress then says
        // step 2 and the last key sends vertex 9 out again.
        s.d.TypeChar(U'х');   // Показать &ход
        s.d.TypeChar(U'П', fw::kModAlt);   // &Подсказка
        EXPECT_EQ(s.Progress(), "Шаг 2 из 9. Ошибок: 0, подсказок: 1, показанных ходов: 1");
        s.d.TypeChar(U'е');   // Отм&енить ход
        EXPECT_EQ(s.Feedback(), "Ход отменён: вершина 9 вышла из дерева");
    }
}

// A pair the file gives twice: labelled with the weight that counts, and
// said once in a run.
TEST(Practice, RepeatedPairIsLabelledWithTheWeightThatCountsAndSaidOnce)
{
    // 0-1 comes with weight 2 and then with 5, the heavier one last, so a label that simply took
    // the file's last weight would differ from the one expected.
    const char repeated[] = "0 1 2\n1 2 3\n0 1 5\n";   // the main window labels 0-1 with 5
    std::vector<std::uint32_t> label;   // 0-1's label where the file gives it once, with 2
    // Copies the pixels of the box around the middle of 0-1, where its weight is written. The
    // vector it fills is cleared at each call and returned by value, so an earlier result stays
    // intact when the next window is read.
    auto labelOf = [&label](const PracticeSession& s) {
        label.clear();
        const CPoint m = s.Mid(0, 1);
        for (int y = m.y - kWeightDigitHalfHeight; y < m.y + kWeightDigitHalfHeight; y++)
            for (int x = m.x - kWeightDigitHalfWidth; x < m.x + kWeightDigitHalfWidth; x++)
                label.push_back(s.d.Pixel(x, y));
        return label;
    };
    std::vector<std::uint32_t> once;
    {
        PracticeSession plain("0 1 2\n1 2 3\n");
        // This window shows the reference, the label of a plain weight 2. Comparing pixels with it
        // asks for the same digit without the test having to know the font.
        once = labelOf(plain);
    }
    PracticeSession s(repeated);
    EXPECT_EQ(labelOf(s), once);

    // Starts with a space because it is appended to the usual answer as it stands.
    const std::string note = " (в файле эта пара задана несколько раз с разными весами; считается наименьший, 2)";
    s.Run("v0 e01");
    EXPECT_EQ(s.Feedback(), "Верно: 0–1 (вес 2) — самое лёгкое из рёбер, выходящих из дерева; вершина 1 присоединена" + note);
    // Run goes on in the same window, so the note has already been given: taking the edge back and
    // picking it again is still the same run, and the answer comes without it.
    s.Run("undo e01");
    EXPECT_EQ(s.Feedback(), "Верно: 0–1 (вес 2) — самое лёгкое из рёбер, выходящих из дерева; вершина 1 присоединена");
    // A restart forgets that the note was given. The pair is typed from the other end this time,
    // which must find the same weight 2 and the same note.
    s.Run("again v1 t10");
    EXPECT_EQ(s.Feedback(), "Верно: 1–0 (вес 2) — самое лёгкое из рёбер, выходящих из дерева; вершина 0 присоединена" + note)
        << "a new run says it again";
}

// "Открыть" as in the main window: a graph loads from the start, a bad file
// leaves the error text, a cancelled choice changes nothing.
TEST(Practice, OpenLoadsAnotherGraphOrSaysItCannot)
{
    PracticeSession s(kK10);
    s.Run("v0 e09");
    // The chooser's answer is set before the button is pressed, here and for both files below,
    // because "open" asks for it at once.
    s.sim.CancelFileDialog();
    s.Run("open");
    // Step 2 means that the edge 0–9 is still taken: the cancelled choice kept the run as well as
    // the graph.
    EXPECT_EQ(s.Progress(), "Шаг 2 из 9. Ошибок: 0, подсказок: 0, показанных ходов: 0");

    s.sim.ChooseFile(s.dir.Write("bad.in", "0 1 12\n"));
    s.Run("open");
    EXPECT_EQ(s.Feedback(), "Ошибка ввода! Откройте граф кнопкой «Открыть»");
    // With no graph there is no step to count, so the line is empty, and not a row of zeros as
    // before a start.
    EXPECT_EQ(s.Progress(), "");
    EXPECT_FALSE(s.d.Enabled(IDC_SHOW_MOVE));
    EXPECT_EQ(s.d.Text(IDC_CANVAS), "Ошибка ввода!");
    // Counts the pixels that are not white in the top 20 rows of the message's rectangle. More
    // than 20 are asked for, so a few stray ones do not pass for text.
    int ink = 0;
    for (int y = kMessageRect.top; y < kMessageRect.top + 20; y++)
        for (int x = kMessageRect.left; x < kMessageRect.right; x++)
            ink += s.d.Pixel(x, y) != kWhite;
    EXPECT_GT(ink, 20) << "the error text in the graph area";
    // Tries a click and then typed digits: without a graph neither may start a tree or replace the
    // error text.
    s.Run("v0 t01");
    EXPECT_EQ(s.Feedback(), "Ошибка ввода! Откройте граф кнопкой «Открыть»") << "no graph, no picks";

    // Loaded from the error state, so it also shows that a bad file does not block the next one.
    // From vertex 0 the lightest edge is 0-2 with 4, against 5 for 0-1, so the pick below is right
    // and leaves one of two steps.
    s.sim.ChooseFile(s.dir.Write("triangle.in", "0 1 5\n1 2 3\n0 2 4\n"));
    s.Run("open");
    EXPECT_EQ(s.Feedback(), "Выберите начальную вершину: щёлкните по ней или наберите её номер");
    s.Run("v0 e02");
    EXPECT_EQ(s.Progress(), "Шаг 2 из 2. Ошибок: 0, подсказок: 0, показанных ходов: 0");
}

// The picture's name says the state for screen readers: the last answer,
// the tree and every mark.
TEST(Practice, ThePictureIsNamedWithTheAnswerTheTreeAndTheMarks)
{
    // The name is built from the last answer, then the tree, then the marks, each mark told by the
    // name of its line pattern. The counters are not part of it.
    PracticeSession s(kK10);
    EXPECT_EQ(s.d.Text(IDC_CANVAS), "Выберите начальную вершину: щёлкните по ней или наберите её номер. Дерево пусто");
    // Leaves every mark standing at once. The tree is 0 and 9 with eight vertices outside, so the
    // cut has 2 * 8 = 16 edges, those of 0 listed first and then those of 9. The wrong pick 0–1
    // does not end the hint, and the single digit 8 is not yet a pick, so it does not clear the
    // wrong one. Edges that also carry another mark, such as 0–1 and 9–8, are still named in the
    // cut.
    s.Run("v0 e09 hint e01 t8");
    EXPECT_EQ(s.d.Text(IDC_CANVAS),
              "Вершина 8: её рёбра отмечены точками; наберите вторую вершину ребра (Esc — отменить выбор). В дереве "
              "вершины 0, 9, рёбра 0–9, вес 1; пунктиром — рёбра, выходящие из дерева: 0–1 (вес 5), 0–2 (вес 5), 0–3 "
              "(вес 9), 0–4 (вес 9), 0–5 (вес 5), 0–6 (вес 8), 0–7 (вес 9), 0–8 (вес 8), 9–1 (вес 8), 9–2 (вес 7), 9–3 "
              "(вес 8), 9–4 (вес 7), 9–5 (вес 5), 9–6 (вес 2), 9–7 (вес 9), 9–8 (вес 8); штрихпунктиром — неверный выбор "
              "0–1; выбрана вершина 8, её рёбра — точками");
}

}  // namespace
