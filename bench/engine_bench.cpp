// Loading, ordering and stepping: a file of a million records, and the
// complete graph on ten vertices (examples/k10.in).
#include <SarvTree.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRecords = 1000000;

// The large file, written once per run and removed at exit; the sample.
class GraphFiles {
public:
    static const GraphFiles& Get()
    {
        static GraphFiles files;
        return files;
    }

    std::string million;  // random triples, one per line
    std::string complete = SARV_EXAMPLES_DIR "/k10.in";

private:
    GraphFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sarv-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_dir = pattern;

        std::mt19937 rng(2026);
        std::uniform_int_distribution<int> vertex(0, 9), weight(1, 9);
        std::string text;
        text.reserve(kRecords * 6);
        for (int i = 0; i < kRecords; i++) {
            int a = vertex(rng), b = vertex(rng);
            if (a == b)
                b = (a + 1) % 10;
            text += {static_cast<char>('0' + a), ' ', static_cast<char>('0' + b), ' ',
                     static_cast<char>('0' + weight(rng)), '\n'};
        }
        million = Write("million.in", text);
    }
    ~GraphFiles()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::string Write(const char* name, const std::string& text)
    {
        std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path m_dir;
};

void BM_Load(benchmark::State& state)
{
    const CString path(GraphFiles::Get().million);
    CSarvTree tree;
    for (auto _ : state) {
        tree.Reset();
        if (!tree.Load(path))
            state.SkipWithError("the file did not load");
        benchmark::DoNotOptimize(tree.m_vEdges.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_SortEdges(benchmark::State& state)
{
    CSarvTree loaded;
    loaded.Reset();
    if (!loaded.Load(CString(GraphFiles::Get().million)))
        state.SkipWithError("the file did not load");
    CSarvTree tree;
    for (auto _ : state) {
        state.PauseTiming();
        tree.m_vEdges = loaded.m_vEdges;
        state.ResumeTiming();
        tree.SortEdges();
        benchmark::DoNotOptimize(tree.m_vEdges.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_SortEdges)->Unit(benchmark::kMillisecond);

// What opening a file costs apart from the dialog.
void BM_OpenMillion(benchmark::State& state)
{
    const CString path(GraphFiles::Get().million);
    CSarvTree tree;
    for (auto _ : state) {
        tree.Reset();
        tree.Load(path);
        tree.BuildVertexList();
        tree.SortEdges();
        benchmark::DoNotOptimize(tree.m_vEdges.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_OpenMillion)->Unit(benchmark::kMillisecond);

// For comparison: a bubble sort of n - 1 full passes, the quadratic way of
// keeping the same order, on shorter lists.
void BM_QuadraticSortForComparison(benchmark::State& state)
{
    CSarvTree loaded;
    loaded.Reset();
    loaded.Load(CString(GraphFiles::Get().million));
    const std::vector<Edge> input(loaded.m_vEdges.begin(), loaded.m_vEdges.begin() + state.range(0));
    std::vector<Edge> v;
    for (auto _ : state) {
        v = input;
        for (std::size_t pass = 1; pass < v.size(); pass++)
            for (std::size_t j = 0; j + 1 < v.size(); j++)
                if (v[j].nWeight > v[j + 1].nWeight)
                    std::swap(v[j], v[j + 1]);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QuadraticSortForComparison)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One full pass: forward until the tree is complete, then back to nothing.
void BM_StepPassCompleteGraph(benchmark::State& state)
{
    CSarvTree tree;
    tree.Reset();
    if (!tree.Load(CString(GraphFiles::Get().complete)))
        state.SkipWithError("the file did not load");
    tree.BuildVertexList();
    tree.SortEdges();
    for (auto _ : state) {
        while (tree.StepForward()) {
        }
        while (tree.StepBack()) {
        }
        benchmark::DoNotOptimize(tree.m_nStep);
    }
    if (tree.m_nStep != 0)
        state.SkipWithError("the pass did not end at the start");
}
BENCHMARK(BM_StepPassCompleteGraph);

}  // namespace

BENCHMARK_MAIN();
