// Saving and loading the status of 100,000 fixes and 128 log records through the main window's File menu
// commands, from the command to the window redrawn. Target: under 300 ms each.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <random>
#include <string>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "geodesy/Coordinates.h"
#include "mainwin/StatusCommands.h"
#include "mainwin/Tc_Main.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/WindowParts.h"

namespace {

// Both benchmarks share one lazily built window, filled with generated fixes and a full log, whose
// status file lies in a temporary folder. Each iteration triggers a menu action found by its
// object name, then drains the event queue and repaints, so the redraw counts in the time. The
// load benchmark writes its own file first and so doesn't depend on the save benchmark having run.
// The application object must exist before the first use of the window and outlive it.
constexpr int FixCount = 100000;

struct Setup {
    QTemporaryDir folder;
    std::unique_ptr<TMain> window;
};

Setup& TheSetup() {
    static Setup setup = [] {
        Setup s;
        StartCore();
        DisplaySettings.SoundOn = false;
        s.window = std::make_unique<TMain>();
        s.window->Status().SetStatusFileName(s.folder.filePath("tellarc.inf"));
        s.window->show();
        if (!QTest::qWaitForWindowExposed(s.window.get()))
            std::abort();
        WinFixDB& db = s.window->FixDB();
        // The fixed seed gives the same positions in every run, which keeps the timings and the
        // file size comparable.
        std::mt19937 random(20241224);
        std::uniform_real_distribution<long double> lat(-90, 90), lon(-180, 180);
        // Held off during the bulk add; the list is refreshed once after the loop instead.
        db.ListUpdatesEnabled = false;
        for (int i = 0; i < FixCount; ++i) {
            FixRecord record;
            SetFix(VectorFromLatLon(lat(random) * RadiansPerDegree, lon(random) * RadiansPerDegree),
                   "F" + std::to_string(i) + "/PL", record);
            db.Add(record);
        }
        db.ListUpdatesEnabled = true;
        db.RefreshFixList(1);
        for (int n = 1; n <= LogCapacity; ++n)
            s.window->LogDB().Add("Distance from F" + std::to_string(n) + "/PL to F" + std::to_string(n + 1) +
                                      "/PL",
                                  "", "Distance 1234.567 km");
        return s;
    }();
    return setup;
}

// The command, then every pending event and a synchronous repaint of the whole window.
void Run(QAction* command) {
    TMain& window = *TheSetup().window;
    command->trigger();
    // Work that the command has queued is handled here, before the repaint draws its outcome.
    QCoreApplication::processEvents();
    window.repaint();
}

void BM_SaveStatus(benchmark::State& state) {
    TMain& window = *TheSetup().window;
    for (auto _ : state)
        Run(Part<QAction>(window, "mSaveStat"));
    state.counters["fixes"] = window.FixDB().Count();
    state.counters["bytes"] = double(QFileInfo(window.Status().StatusFileName()).size());
}

void BM_LoadStatus(benchmark::State& state) {
    TMain& window = *TheSetup().window;
    // Outside the timed loop, so the save adds nothing to the load time.
    Run(Part<QAction>(window, "mSaveStat"));
    for (auto _ : state)
        Run(Part<QAction>(window, "mReload"));
    if (window.FixDB().Count() != FixCount || window.LogDB().Count() != LogCapacity)
        state.SkipWithError("the status did not come back whole");
    state.counters["fixes"] = window.FixDB().Count();
    state.counters["records"] = window.LogDB().Count();
}

BENCHMARK(BM_SaveStatus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStatus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The setup is static and would outlive app, but a widget must be destroyed before its
    // QApplication. If a filter ran no benchmark, this call first builds the setup.
    TheSetup().window.reset();
    return 0;
}
