// sarv-cli gen: a random exercise graph in the ".in" format.
//
// The same seed gives the same bytes everywhere. With r the SplitMix64
// stream of the seed (random.h) and Below(k) a number in [0, k):
//  1. The vertices 0..N-1 are shuffled (Fisher-Yates from the last place:
//     place i swaps with Below(i + 1)). With --connected, the vertex in
//     place i (i >= 1) is joined to the one in place Below(i): a spanning
//     tree. Otherwise places 0-1, 2-3, ... are joined, and with N odd the
//     last place to the one in place Below(N - 1): every vertex has an edge.
//  2. The other edges are drawn from the unused pairs, listed in ascending
//     order (0-1, 0-2, ..., 8-9), by a partial Fisher-Yates shuffle: for each
//     edge still wanted, the pair at Below(pairs left) is taken and the last
//     pair moved into its place.
//  3. Weights: each edge in the order it was chosen gets 1 + Below(9).
//     With --unique, a spanning forest is taken first (the edges in the
//     order chosen, each kept when it joins two parts), its edges get
//     1 + Below(9), and every other edge a weight above the heaviest forest
//     edge on the path it would close: m + 1 + Below(9 - m); when m is 9 the
//     attempt is void and everything is drawn again, at most 1000 times.
//  4. The edges are shuffled (Fisher-Yates), each written "a b w" with its
//     ends swapped when Below(2) is 1.
#include "commands.h"
#include "graphfile.h"
#include "output.h"
#include "random.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace sarvcli {

namespace {

struct GenEdge {
    int a, b, w;
};

struct Request {
    int vertices = 0, edges = 0;   // at most kCountCap, which is past every limit
    std::string verticesGiven;     // as written, for the message when out of range
    std::uint64_t seed = 0;
    bool haveSeed = false, connected = false, unique = false;
    std::string out;
};

const int kMaxTries = 1000;

template <typename T>
void Shuffle(std::vector<T>& v, SplitMix64& r)
{
    for (std::size_t i = v.size(); i > 1; i--)
        std::swap(v[i - 1], v[static_cast<std::size_t>(r.Below(i))]);
}

// The heaviest edge weight on the forest path from a to b; -1 when there is none.
int PathMax(const std::vector<GenEdge>& forest, int a, int b, int from = -1)
{
    if (a == b)
        return 0;
    for (const GenEdge& e : forest) {
        int next = e.a == a ? e.b : e.b == a ? e.a : -1;
        if (next < 0 || next == from)
            continue;
        const int rest = PathMax(forest, next, b, a);
        if (rest >= 0)
            return std::max(rest, e.w);
    }
    return -1;
}

// One attempt; false when --unique cannot be met with the weights drawn.
bool Attempt(const Request& q, SplitMix64& r, std::vector<GenEdge>& edges)
{
    const int n = q.vertices;
    edges.clear();
    bool used[10][10] = {};
    auto take = [&](int a, int b) {
        edges.push_back({a, b, 0});
        used[a][b] = used[b][a] = true;
    };

    std::vector<int> place(static_cast<std::size_t>(n));
    for (int v = 0; v < n; v++)
        place[static_cast<std::size_t>(v)] = v;
    Shuffle(place, r);
    if (q.connected) {
        for (int i = 1; i < n; i++)
            take(place[static_cast<std::size_t>(i)], place[static_cast<std::size_t>(r.Below(static_cast<std::uint64_t>(i)))]);
    } else {
        for (int i = 0; i + 1 < n; i += 2)
            take(place[static_cast<std::size_t>(i)], place[static_cast<std::size_t>(i + 1)]);
        if (n % 2 == 1)
            take(place[static_cast<std::size_t>(n - 1)],
                 place[static_cast<std::size_t>(r.Below(static_cast<std::uint64_t>(n - 1)))]);
    }

    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < n; a++)
        for (int b = a + 1; b < n; b++)
            if (!used[a][b])
                pairs.push_back({a, b});
    while (static_cast<int>(edges.size()) < q.edges) {
        const std::size_t i = static_cast<std::size_t>(r.Below(pairs.size()));
        take(pairs[i].first, pairs[i].second);
        pairs[i] = pairs.back();
        pairs.pop_back();
    }

    if (!q.unique) {
        for (GenEdge& e : edges)
            e.w = 1 + static_cast<int>(r.Below(9));
    } else {
        int part[10];
        for (int v = 0; v < 10; v++)
            part[v] = v;
        std::vector<GenEdge> forest;
        std::vector<bool> inForest(edges.size());
        for (std::size_t i = 0; i < edges.size(); i++) {
            GenEdge& e = edges[i];
            const int pa = part[e.a], pb = part[e.b];
            if (pa == pb)
                continue;
            for (int& p : part)
                if (p == pb)
                    p = pa;
            e.w = 1 + static_cast<int>(r.Below(9));
            forest.push_back(e);
            inForest[i] = true;
        }
        for (std::size_t i = 0; i < edges.size(); i++) {
            if (inForest[i])
                continue;
            const int m = PathMax(forest, edges[i].a, edges[i].b);
            if (m >= 9)
                return false;
            edges[i].w = m + 1 + static_cast<int>(r.Below(static_cast<std::uint64_t>(9 - m)));
        }
    }

    Shuffle(edges, r);
    for (GenEdge& e : edges)
        if (r.Below(2) == 1)
            std::swap(e.a, e.b);
    return true;
}

// Counts past this are refused by the limits, however large they are.
const int kCountCap = 1000;

// A usage error, empty when the arguments are well formed.
std::string Parse(const std::vector<std::string>& args, Request& q)
{
    bool haveVertices = false, haveEdges = false;
    // Any whole number is a count; one too large is out of range, not malformed.
    auto count = [&](Text error, bool& have, int& count, std::string* given) {
        return [error, &have, &count, given](const std::string& value) -> std::string {
            have = true;
            if (given)
                *given = value;
            std::uint64_t v = 0;
            bool above = false;
            if (!ParseWhole(value, kCountCap, v, above))
                return Say(error, value.c_str());
            count = static_cast<int>(v);
            return {};
        };
    };
    const std::vector<Option> table = {
        Flag("--connected", q.connected),
        Flag("--unique", q.unique),
        Valued("--vertices", count(Text::BadVertexCount, haveVertices, q.vertices, &q.verticesGiven)),
        Valued("--edges", count(Text::BadEdgeCount, haveEdges, q.edges, nullptr)),
        Valued("--seed", [&](const std::string& value) -> std::string {
            q.haveSeed = true;
            bool above = false;
            if (!ParseWhole(value, UINT64_MAX, q.seed, above) || above)
                return Say(Text::BadSeed, value.c_str());
            return {};
        }),
        Valued("--out", [&](const std::string& value) {
            q.out = value;
            return std::string();
        }),
    };
    const std::string error = ParseArguments(args, table);
    if (!error.empty())
        return error;
    if (!haveVertices || !haveEdges)
        return Tx(Text::NeedsBoth);
    return {};
}

// Why the request cannot be met, empty when it can.
std::string Impossible(const Request& q)
{
    const int n = q.vertices, m = q.edges;
    if (n < 2 || n > 10)
        return Say(Text::VertexRange, q.verticesGiven.c_str());
    const int pairs = n * (n - 1) / 2;
    if (m > pairs)
        return Say(Text::TooManyEdges, n, pairs);
    if (q.connected && m < n - 1)
        return Say(Text::TooFewForConnected, n, CountOf(static_cast<std::uint64_t>(n - 1), Noun::EdgesAtLeast).c_str());
    if (m < (n + 1) / 2)
        return Say(Text::TooFewForEvery, n, CountOf(static_cast<std::uint64_t>((n + 1) / 2), Noun::EdgesAtLeast).c_str());
    return {};
}

}  // namespace

Exit RunGen(const std::vector<std::string>& args)
{
    Request q;
    const std::string usage = Parse(args, q);
    if (!usage.empty())
        return UsageError(usage);
    std::string problem = Impossible(q);
    if (!problem.empty()) {
        std::fprintf(stderr, "sarv-cli: %s\n", problem.c_str());
        return Exit::BadArguments;
    }
    if (!q.haveSeed) {
        q.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        // Said, so that the same graph can be made again.
        std::fprintf(stderr, "sarv-cli: %s\n", Say(Text::Seed, static_cast<unsigned long long>(q.seed)).c_str());
    }

    SplitMix64 r(q.seed);
    std::vector<GenEdge> edges;
    bool made = false;
    for (int t = 0; t < kMaxTries && !made; t++)
        made = Attempt(q, r, edges);
    if (!made) {
        std::fprintf(stderr, "sarv-cli: %s\n", Say(Text::NoUniqueTree, kMaxTries).c_str());
        return Exit::BadArguments;
    }

    std::string text;
    for (const GenEdge& e : edges)
        text += std::to_string(e.a) + " " + std::to_string(e.b) + " " + std::to_string(e.w) + "\n";
    if (q.out.empty()) {
        std::fputs(text.c_str(), stdout);
        return Exit::Ok;
    }
    const std::string error = SaveWhole(q.out, text);
    if (!error.empty()) {
        std::fprintf(stderr, "sarv-cli: %s\n", error.c_str());
        return Exit::NotWritten;
    }
    return Exit::Ok;
}

}  // namespace sarvcli
