// One tick of the window's timer redrawing the complete 10-vertex graph with
// its whole tree: clearing the graph area and drawing every edge, label and
// vertex into the retained picture (sim backend, no display).
#include "SarvDlg.h"

#include <fw/sim.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void BM_TimerTickRedrawComplete10(benchmark::State& state)
{
    char dir[] = "/tmp/sarv-redraw-XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    std::string path = std::string(dir) + "/k10.in";
    if (FILE* f = std::fopen(path.c_str(), "w")) {
        for (int a = 0; a < 10; a++)
            for (int b = a + 1; b < 10; b++)
                std::fprintf(f, "%d %d %d\n", a, b, 1 + (a * 7 + b * 3) % 9);
        std::fclose(f);
    }

    fw::sim::Harness sim{"/nonexistent/bin/sarv"};
    CSarvDlg dlg;
    fw::sim::Dialog d = sim.Open(dlg);
    sim.ChooseFile(path);
    d.Click(IDC_OPEN);
    while (d.Enabled(IDC_FORWARD))
        d.Click(IDC_FORWARD);

    for (auto _ : state)
        dlg.SendMessage(WM_TIMER, 1, 0);   // not playing: one full redraw

    sim.Close(dlg);
    std::remove(path.c_str());
    rmdir(dir);
}
BENCHMARK(BM_TimerTickRedrawComplete10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
