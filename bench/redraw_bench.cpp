// One tick of the window's timer redrawing the complete 10-vertex graph
// (examples/k10.in) with its whole tree: clearing the graph area and drawing
// every edge, label and vertex into the retained picture (sim backend, no
// display).
#include "SarvDlg.h"

#include <fw/sim.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_TimerTickRedrawComplete10(benchmark::State& state)
{
    const std::string path = SARV_EXAMPLES_DIR "/k10.in";
    fw::sim::Harness sim{"/nonexistent/bin/sarv"};
    CSarvDlg dlg;
    fw::sim::Dialog d = sim.Open(dlg);
    sim.ChooseFile(path);
    d.Click(IDC_OPEN);
    while (d.Enabled(IDC_FORWARD))
        d.Click(IDC_FORWARD);

    for (auto _ : state)
        dlg.SendMessage(WM_TIMER, 1, 0);  // not playing: one full redraw

    sim.Close(dlg);
}
BENCHMARK(BM_TimerTickRedrawComplete10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
