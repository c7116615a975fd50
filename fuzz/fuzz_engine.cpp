// Bytes -> file -> Load; when it loads: the vertex list, the edge order, and
// stepping forward to the end, back to the start and forward again, with the
// graph's invariants checked after every step.
#include "fuzz_input.h"

#include <SarvTree.h>
#include <invariants.h>

#include <vector>

namespace {

using fuzzinput::Fail;

void Check(const CSarvTree& t, const char* where)
{
    std::string broken = CheckInvariants(t);
    if (!broken.empty())
        Fail(std::string(where) + ": " + broken);
}

// Weight of a minimum spanning tree of the part of the graph that holds
// `start`, and that part itself, by Kruskal's method.
int ReferenceTreeWeight(const std::vector<Edge>& records, int start, bool reach[10])
{
    int parent[10];
    for (int v = 0; v < 10; v++)
        parent[v] = v;
    auto find = [&](int v) {
        while (parent[v] != v)
            v = parent[v] = parent[parent[v]];
        return v;
    };
    std::vector<Edge> forest;
    for (int w = 1; w <= 9; w++)
        for (const Edge& e : records)
            if (e.nWeight == w && find(e.nFirst) != find(e.nSecond)) {
                parent[find(e.nFirst)] = find(e.nSecond);
                forest.push_back(e);
            }
    int total = 0;
    for (const Edge& e : forest)
        if (find(e.nFirst) == find(start))
            total += e.nWeight;
    for (int v = 0; v < 10; v++)
        reach[v] = find(v) == find(start);
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = fuzzinput::WriteFile(data, size);
    CSarvTree t;
    t.Reset();
    if (!t.Load(CString(path)))
        return 0;
    t.BuildVertexList();
    const std::vector<Edge> inFileOrder = t.m_vEdges;
    t.SortEdges();

    // The order must be the stable one: by weight, file order among equal weights.
    std::size_t k = 0;
    for (int w = 1; w <= 9; w++)
        for (const Edge& e : inFileOrder)
            if (e.nWeight == w) {
                const Edge& got = t.m_vEdges[k++];
                if (got.nWeight != e.nWeight || got.nFirst != e.nFirst || got.nSecond != e.nSecond)
                    Fail("edge order is not the stable order by weight");
            }
    if (k != t.m_vEdges.size())
        Fail("sorting changed the number of records");
    Check(t, "after loading");

    const int n = static_cast<int>(t.m_vVertices.size());
    std::vector<StepperState> after{StepperState(t)};
    for (int call = 0; call <= n; call++) {
        const int before = t.m_nStep;
        const bool more = t.StepForward();
        Check(t, "after a step forward");
        if (t.m_nStep == before) {
            if (more)
                Fail("a step forward that changes nothing returned true");
            break;
        }
        if (t.m_nStep != before + 1)
            Fail("a step forward added more than one vertex");
        if (more != (t.m_nStep != n))
            Fail("a step forward returned the wrong result");
        after.push_back(StepperState(t));
        if (!more)
            break;
    }
    const int reached = t.m_nStep;
    if (reached < 1 || static_cast<std::size_t>(reached) + 1 != after.size())
        Fail("stepping forward did not end in order");

    // The tree spans exactly the start vertex's part of the graph, at minimum weight.
    bool reach[10];
    int expected = ReferenceTreeWeight(t.m_vEdges, t.m_vVertices[0], reach);
    int cheapest[10][10] = {};
    for (const Edge& e : t.m_vEdges)
        if (!cheapest[e.nFirst][e.nSecond] || e.nWeight < cheapest[e.nFirst][e.nSecond])
            cheapest[e.nFirst][e.nSecond] = cheapest[e.nSecond][e.nFirst] = e.nWeight;
    int total = 0;
    for (int i = 0; i < 10; i++) {
        if ((t.m_nOrder[i] > 0) != reach[i])
            Fail("the tree does not span the start vertex's part of the graph");
        for (int j = i + 1; j < 10; j++)
            if (t.m_nTree[i][j])
                total += cheapest[i][j];
    }
    if (total != expected)
        Fail("the tree is not of minimum weight");

    // A further step forward changes nothing.
    if (t.StepForward() || StepperState(t) != after.back())
        Fail("a step forward at the end changed something");

    for (int s = reached; s >= 1; s--) {
        if (t.StepBack() != (s >= 2))
            Fail("a step back returned the wrong result");
        if (StepperState(t) != after[static_cast<std::size_t>(s - 1)])
            Fail("a step back did not undo exactly one step");
        if (s >= 2)
            Check(t, "after a step back");
    }
    if (t.StepBack() || StepperState(t) != after[0])
        Fail("a step back at the start changed something");

    for (int s = 1; s <= reached; s++) {
        t.StepForward();
        if (StepperState(t) != after[static_cast<std::size_t>(s)])
            Fail("stepping forward again took a different step");
    }
    return 0;
}
