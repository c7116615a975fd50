// One tick of the window's timer on the Win32 port with the paint it causes,
// for the complete 10-vertex graph (examples/k10.in), timed under Wine: the
// same measure as sarv_wx_redraw_bench on Linux. No Google Benchmark for
// this target: medians of the ticks' wall time, and the process's CPU time
// per tick.
//   redraw_bench_win32.exe K10.IN [TICKS]
#include "SarvDlg.h"
#include "bench_clock.h"

#include <fw/win32_port.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const UINT_PTR kBench = 77;
std::string g_path;
int g_ticks = 500;
int g_result = 1;

class CBenchDlg : public CSarvDlg {
protected:
    BOOL OnInitDialog() override
    {
        BOOL focus = CSarvDlg::OnInitDialog();
        SetTimer(kBench, 1, nullptr);
        return focus;
    }

    // Called when a timer elapses: the bench's own once the window is up,
    // the program's otherwise.
    void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent != kBench) {
            CSarvDlg::OnTimer(nIDEvent);
            return;
        }
        KillTimer(kBench);
        if (m_tree.Load(CString(g_path.c_str()))) {
            m_tree.BuildVertexList();
            m_tree.SortEdges();
            while (m_tree.StepForward()) {
            }
            g_result = Measure();
        } else {
            std::fprintf(stderr, "cannot load %s\n", g_path.c_str());
        }
        EndDialog(IDOK);
    }

    DECLARE_MESSAGE_MAP()

private:
    void Tick()
    {
        SendMessage(WM_TIMER, 1, 0);   // not playing: one full redraw
        bench::PaintNow(m_hWnd->Child(IDOK)->native);
    }

    int Measure()
    {
        for (int i = 0; i < 20; ++i)
            Tick();
        std::vector<double> ms;
        const double cpu0 = bench::CpuSeconds();
        for (int i = 0; i < g_ticks; ++i) {
            const double t0 = bench::WallSeconds();
            Tick();
            ms.push_back((bench::WallSeconds() - t0) * 1000);
        }
        const double cpu = (bench::CpuSeconds() - cpu0) * 1000 / g_ticks;
        std::sort(ms.begin(), ms.end());
        std::printf("Win32 port, k10 complete: tick with paint %.3f ms median, %.3f ms p90 (wall, %d ticks); "
                    "CPU %.3f ms per tick\n",
                    ms[ms.size() / 2], ms[ms.size() * 9 / 10], g_ticks, cpu);
        return 0;
    }
};

BEGIN_MESSAGE_MAP(CBenchDlg, CSarvDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: redraw_bench_win32 K10.IN [TICKS]\n");
        return 2;
    }
    g_path = argv[1];
    if (argc > 2)
        g_ticks = std::max(1, std::atoi(argv[2]));
    fw::InstallPort(fw::MakeWin32Port());
    {
        CBenchDlg dlg;
        dlg.DoModal();
    }
    fw::RemovePort();
    return g_result;
}
