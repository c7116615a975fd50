// sarv-cli gen: the generator, the requests it refuses, and for many seeds
// graphs that check accepts with the vertices, edges, connection and unique
// minimum spanning tree asked for.
#include "run_process.h"
#include "scratch.h"

#include <random.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// The published first outputs of SplitMix64 for the seed 1234567.
TEST(Gen, GeneratorIsSplitMix64)
{
    sarvcli::SplitMix64 r(1234567);
    for (std::uint64_t want : {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                               4593380528125082431ull, 16408922859458223821ull})
        EXPECT_EQ(r.Next(), want);

    // Below rejects the incomplete last block: with a bound just above half
    // the range, about half of all draws are rejected, and every value left
    // is below the bound.
    sarvcli::SplitMix64 a(5), b(5);
    const std::uint64_t bound = (1ull << 63) + 1;
    int rejected = 0;
    for (int i = 0; i < 200; i++) {
        const std::uint64_t v = a.Below(bound);
        EXPECT_LT(v, bound);
        std::uint64_t x;
        while ((x = b.Next()) < (0 - bound) % bound)
            rejected++;
        EXPECT_EQ(v, x % bound);
    }
    EXPECT_GT(rejected, 50);
}

// The bytes of two seeds, kept: any platform or library must give these.
TEST(Gen, SameSeedSameBytesEverywhere)
{
    CliRun r = RunCli({"gen", "--vertices", "5", "--edges", "6", "--seed", "42", "--connected"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "3 0 9\n2 4 6\n1 2 9\n3 1 2\n1 0 8\n3 2 3\n");
    EXPECT_EQ(r.err, "");
    // The same seed written with more digits than the largest has.
    r = RunCli({"gen", "--vertices", "5", "--edges", "6", "--seed", "0000000000000000000000042", "--connected"});
    EXPECT_EQ(r.out, "3 0 9\n2 4 6\n1 2 9\n3 1 2\n1 0 8\n3 2 3\n");
    r = RunCli({"gen", "--vertices", "4", "--edges", "3", "--seed", "18446744073709551615", "--unique"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "3 0 2\n1 2 7\n3 1 2\n");
}

TEST(Gen, ImpossibleOrMalformedRequestsWriteNothing)
{
    const struct {
        std::vector<std::string> args;
        std::string message;   // empty: a usage error
    } cases[] = {
        {{"--vertices", "1", "--edges", "1"}, "число вершин должно быть от 2 до 10, а не 1"},
        {{"--vertices", "11", "--edges", "10"}, "число вершин должно быть от 2 до 10, а не 11"},
        // Past every integer type: still a number, out of range.
        {{"--vertices", "2147483648", "--edges", "10"}, "число вершин должно быть от 2 до 10, а не 2147483648"},
        {{"--vertices", "99999999999999999999999", "--edges", "10"},
         "число вершин должно быть от 2 до 10, а не 99999999999999999999999"},
        {{"--vertices", "4", "--edges", "2147483648"}, "рёбер больше, чем пар вершин: у 4 вершин их 6"},
        {{"--vertices", "4", "--edges", "7"}, "рёбер больше, чем пар вершин: у 4 вершин их 6"},
        {{"--vertices", "10", "--edges", "46", "--unique"}, "рёбер больше, чем пар вершин: у 10 вершин их 45"},
        {{"--vertices", "6", "--edges", "4", "--connected"}, "связному графу на 6 вершинах нужно не меньше 5 рёбер"},
        {{"--vertices", "7", "--edges", "3"}, "чтобы у каждой из 7 вершин было ребро, нужно не меньше 4 рёбер"},
        {{"--vertices", "2", "--edges", "0"}, "чтобы у каждой из 2 вершин было ребро, нужно не меньше 1 ребра"},
        {{"--vertices", "5"}, ""},
        {{"--vertices", "5", "--edges", "x"}, ""},
        {{"--vertices", "-5", "--edges", "5"}, ""},
        {{"--vertices", "5", "--edges", "5", "--seed", "18446744073709551616"}, ""},
        {{"--vertices", "5", "--edges", "5", "--seed"}, ""},
        {{"--vertices", "5", "--edges", "5", "--unique", "--unique"}, ""},
        {{"--vertices", "5", "--edges", "5", "extra"}, ""},
    };
    ScratchDir dir;
    const std::string out = (dir.path() / "g.in").string();
    for (const auto& c : cases) {
        std::vector<std::string> args{"gen"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back("--out");
        args.push_back(out);
        CliRun r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << c.args[1];
        EXPECT_EQ(r.out, "");
        if (c.message.empty()) {
            EXPECT_NE(r.err.find("Использование:"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, "sarv-cli: " + c.message + "\n");
        }
        EXPECT_FALSE(std::filesystem::exists(out)) << c.args[1];
    }
}

// The graph goes to --out whole or not at all, as every output does.
TEST(Gen, OutputThatCannotBeWrittenIsExitThree)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "g.in");
    CliRun r = RunCli({"gen", "--vertices", "4", "--edges", "4", "--seed", "3", "--out", (dir.path() / "g.in").string()});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err, "sarv-cli: не удалось записать «" + (dir.path() / "g.in").string() + "»: на месте файла — каталог\n");
    if (!kRunnerLimitsFileSize)
        return;   // no file size limit to cut a write short on this system
    // A write cut short by the file size limit.
    const std::string kept = dir.Write("k.in", "0 1 5\n");
    r = RunCli({"gen", "--vertices", "4", "--edges", "4", "--seed", "3", "--out", kept}, RunOptions{nullptr, false, 10});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(ReadAll(kept), "0 1 5\n");
}

struct Triple {
    int a, b, w;
};

std::vector<Triple> Parse(const std::string& text)
{
    std::vector<Triple> edges;
    std::istringstream in(text);
    Triple t;
    while (in >> t.a >> t.b >> t.w)
        edges.push_back(t);
    return edges;
}

struct Forests {
    int minimum = 0;
    int count = 0;   // spanning forests of that weight
};

// Every subset of the edges that is a spanning forest (acyclic, as many
// edges as the vertices less the parts): the least weight and how many have it.
Forests BruteForce(const std::vector<Triple>& edges, int n)
{
    auto find = [](int* parent, int v) {
        while (parent[v] != v)
            v = parent[v];
        return v;
    };
    int parts = n;
    int all[10];
    for (int v = 0; v < 10; v++)
        all[v] = v;
    for (const Triple& e : edges)
        if (find(all, e.a) != find(all, e.b)) {
            all[find(all, e.a)] = find(all, e.b);
            parts--;
        }
    Forests f{1 << 30, 0};
    const std::size_t m = edges.size();
    for (std::uint32_t mask = 0; mask < (1u << m); mask++) {
        if (__builtin_popcount(mask) != n - parts)
            continue;
        int parent[10];
        for (int v = 0; v < 10; v++)
            parent[v] = v;
        bool acyclic = true;
        int weight = 0;
        for (std::size_t i = 0; i < m && acyclic; i++) {
            if (!(mask & (1u << i)))
                continue;
            const int x = find(parent, edges[i].a), y = find(parent, edges[i].b);
            acyclic = x != y;
            parent[x] = y;
            weight += edges[i].w;
        }
        if (!acyclic)
            continue;
        if (weight < f.minimum)
            f = {weight, 0};
        if (weight == f.minimum)
            f.count++;
    }
    return f;
}

TEST(Gen, ManySeedsGiveWhatWasAsked)
{
    // The brute force sees ties: a triangle of equal weights has three
    // minimum trees, two separate edges one forest.
    EXPECT_EQ(BruteForce({{0, 1, 4}, {1, 2, 4}, {0, 2, 4}}, 3).count, 3);
    EXPECT_EQ(BruteForce({{0, 1, 4}, {1, 2, 5}, {0, 2, 4}}, 3).count, 1);
    EXPECT_EQ(BruteForce({{0, 1, 2}, {2, 3, 5}}, 4).minimum, 7);

    const struct {
        int n, m;
        bool connected, unique;
    } requests[] = {
        {2, 1, false, false}, {5, 3, false, false}, {6, 9, true, false}, {6, 15, false, true},
        {5, 6, true, true},   {6, 7, false, true},  {10, 45, true, true}, {10, 12, false, false},
    };
    for (const auto& q : requests) {
        for (int seed = 1; seed <= 4; seed++) {
            std::vector<std::string> args{"gen", "--vertices", std::to_string(q.n), "--edges", std::to_string(q.m),
                                          "--seed", std::to_string(seed * 7919)};
            if (q.connected)
                args.push_back("--connected");
            if (q.unique)
                args.push_back("--unique");
            const std::string shown = std::to_string(q.n) + " " + std::to_string(q.m) + " seed " + args[6];
            ScratchDir dir;
            const std::string path = (dir.path() / "g.in").string();
            args.push_back("--out");
            args.push_back(path);
            ASSERT_EQ(RunCli(args).exitCode, 0) << shown;
            const std::string text = ReadAll(path);
            args.resize(args.size() - 2);
            EXPECT_EQ(RunCli(args).out, text) << shown;   // the same bytes again, to standard output

            const std::vector<Triple> edges = Parse(text);
            ASSERT_EQ(edges.size(), static_cast<std::size_t>(q.m)) << shown;
            std::set<std::pair<int, int>> pairs;
            std::set<int> vertices;
            for (const Triple& e : edges) {
                EXPECT_TRUE(e.w >= 1 && e.w <= 9) << shown;
                pairs.insert(std::minmax(e.a, e.b));
                vertices.insert(e.a);
                vertices.insert(e.b);
            }
            EXPECT_EQ(pairs.size(), edges.size()) << shown << ": a pair repeats";
            EXPECT_EQ(vertices.size(), static_cast<std::size_t>(q.n)) << shown;
            EXPECT_EQ(*vertices.rbegin(), q.n - 1) << shown;

            CliRun check = RunCli({"check", path});
            EXPECT_EQ(check.exitCode, 0) << shown << check.out;
            CliRun trace = RunCli({"trace", "--json", path});
            ASSERT_EQ(trace.exitCode, 0) << shown << "\n" << trace.err;
            const nlohmann::json doc = nlohmann::json::parse(trace.out, nullptr, false);
            ASSERT_TRUE(doc.is_object()) << shown << ": " << trace.out << trace.err;
            if (q.connected) {
                EXPECT_EQ(doc["complete"], true) << shown;
            }
            if (q.unique && q.m <= 15) {
                const Forests f = BruteForce(edges, q.n);
                EXPECT_EQ(f.count, 1) << shown << ":\n" << text;
                if (doc["complete"] == true) {
                    EXPECT_EQ(doc["total_weight"], f.minimum) << shown;
                }
            }
        }
    }
}

}  // namespace
