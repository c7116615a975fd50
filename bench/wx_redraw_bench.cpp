// One tick of the window's timer on the wx port with the paint it causes,
// up to the display server having drawn it: the same complete 10-vertex
// graph (examples/k10.in) as the sim benchmark. Needs a display (xvfb-run -a).
#include "SarvDlg.h"

#include <fw/wx_port.h>

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <wx/wx.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

CSarvDlg* g_dlg = nullptr;

void BM_WxTimerTickWithPaint(benchmark::State& state)
{
    wxWindow* win = wxTopLevelWindows.IsEmpty() ? nullptr : wxTopLevelWindows.GetLast()->GetData();
    if (!g_dlg || !win) {
        state.SkipWithError("no window");
        return;
    }
    GdkDisplay* display = gdk_display_get_default();
    for (auto _ : state) {
        g_dlg->SendMessage(WM_TIMER, 1, 0);  // not playing: one full redraw
        win->Update();                       // the paint it queued, now
        gdk_display_sync(display);
    }
}
BENCHMARK(BM_WxTimerTickWithPaint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("GDK_GL", "disable", 0);
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fputs("no display (run under xvfb-run -a)\n", stderr);
        return 1;
    }
    wxTheApp->CallOnInit();
    fw::InstallPort(fw::MakeWxPort());

    const std::string path = SARV_EXAMPLES_DIR "/k10.in";

    CSarvDlg dlg;
    g_dlg = &dlg;
    wxTheApp->CallAfter([&dlg, &path] {
        // Shown and painted once before measuring.
        if (dlg.m_tree.Load(CString(path.c_str()))) {
            dlg.m_tree.BuildVertexList();
            dlg.m_tree.SortEdges();
            while (dlg.m_tree.StepForward()) {
            }
        }
        for (int i = 0; i < 20 && wxTheApp->Pending(); i++)
            wxTheApp->Dispatch();
        benchmark::RunSpecifiedBenchmarks();
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();

    fw::RemovePort();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
