// Timers on the virtual clock, through the window calls.
#include "fwtest.h"

#include <gtest/gtest.h>

using fw::sim::Harness;
using fw::sim::Millis;

namespace {

struct Ticks {
    std::vector<std::pair<UINT_PTR, Millis>> list;
};

}  // namespace

TEST(Timers, PeriodRestartKillAndZero)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    sim.Open(dlg);
    Ticks t;
    dlg.m_onTimer = [&](UINT_PTR id) { t.list.push_back({id, sim.Now()}); };

    EXPECT_EQ(dlg.SetTimer(1, 100, nullptr), 1u);
    sim.Advance(99);
    EXPECT_TRUE(t.list.empty());  // the first tick is one full period away
    sim.Advance(1);
    sim.Advance(200);
    EXPECT_EQ(t.list, (std::vector<std::pair<UINT_PTR, Millis>>{{1, 100}, {1, 200}, {1, 300}}));

    t.list.clear();
    sim.Advance(50);                // now 350
    dlg.SetTimer(1, 100, nullptr);  // restarts from now
    sim.Advance(149);
    EXPECT_EQ(t.list, (std::vector<std::pair<UINT_PTR, Millis>>{{1, 450}}));
    ASSERT_EQ(sim.Timers().size(), 1u);
    EXPECT_EQ(sim.Timers()[0].period, 100u);
    EXPECT_EQ(sim.Timers()[0].due, 550u);

    EXPECT_TRUE(dlg.KillTimer(1));
    EXPECT_FALSE(dlg.KillTimer(1));
    t.list.clear();
    sim.Advance(1000);
    EXPECT_TRUE(t.list.empty());

    dlg.SetTimer(2, 0, nullptr);  // the shortest period: 1 ms
    sim.Advance(3);
    EXPECT_EQ(t.list.size(), 3u);
    EXPECT_EQ(sim.Timers()[0].period, 1u);
}

TEST(Timers, FireInTimeOrderAndAHandlerMayStopItself)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    sim.Open(dlg);
    std::vector<std::pair<UINT_PTR, Millis>> ticks;
    dlg.m_onTimer = [&](UINT_PTR id) {
        ticks.push_back({id, sim.Now()});
        if (id == 1)
            dlg.KillTimer(1);  // a one-shot, like a redraw request
    };
    dlg.SetTimer(2, 30, nullptr);
    dlg.SetTimer(1, 45, nullptr);
    sim.Advance(100);
    EXPECT_EQ(ticks, (std::vector<std::pair<UINT_PTR, Millis>>{{2, 30}, {1, 45}, {2, 60}, {2, 90}}));
}

TEST(Timers, EndWithTheWindow)
{
    Harness sim(kTestExe);
    CTestDlg dlg;
    auto d = sim.Open(dlg);
    int ticks = 0;
    dlg.m_onTimer = [&](UINT_PTR) { ticks++; };
    dlg.SetTimer(1, 10, nullptr);
    d.Press(fw::Key::Escape);
    sim.Advance(100);
    EXPECT_EQ(ticks, 0);  // an ended dialog gets no more ticks
    sim.Close(dlg);
    EXPECT_TRUE(sim.Timers().empty());
}
