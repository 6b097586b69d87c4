// How long the window's thread is busy without a break while large files load through the main window's
// commands: "&Open Fix File" (a fix file into an empty database) and "&Reload Status", with 1,000,000 and
// 2,000,000 fixes, off screen. A 0 ms timer ticks on the window's thread all along; the longest gap
// between two ticks, up to the first tick after the command has returned, is the longest stretch in
// which the window could not paint or take input (longest_busy_ms). total_ms is the command's time.
// Target: no stretch over 200 ms for 2,000,000 fixes (the result applied to the window at the end); the
// read itself runs on a worker thread.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "coordtext/FixNames.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"
#include "mainwin/FixCommands.h"
#include "mainwin/StatusCommands.h"
#include "mainwin/StatusFile.h"
#include "mainwin/Tc_Main.h"
#include "operations/LogList.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/WindowParts.h"

namespace {

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A store of count fixes at random places.
void FillStore(TFixDB& store, int count) {
    std::mt19937 random(20250101);
    std::uniform_real_distribution<long double> lat(-1.5L, 1.5L), lon(-3.1L, 3.1L);
    for (int i = 0; i < count; ++i) {
        FixRecord fix;
        SetFix(VectorFromLatLon(lat(random), lon(random)), "F" + std::to_string(i) + "/PL", fix);
        store.Add(fix);
    }
}

// A fix file and a status file of count fixes, made once for each count.
struct Files {
    QString fix;
    QString status;
};
const Files& FilesOf(int count) {
    static std::map<int, Files> made;
    auto found = made.find(count);
    if (found != made.end())
        return found->second;
    TFixDB store;
    FillStore(store, count);
    Files files{Folder().filePath(QString("source%1.fix").arg(count)),
                Folder().filePath(QString("status%1.inf").arg(count))};
    store.SaveToFile(files.fix.toStdString());
    TLogList log;
    std::ofstream out(files.status.toStdString(), std::ios::binary);
    WriteStatus(out, DisplaySettings, store, log);
    return made.emplace(count, files).first->second;
}

QString ChosenFile;

TMain& Window() {
    static TMain* window = [] {
        auto* w = new TMain;
        w->Status().SetStatusFileName(Folder().filePath("none.inf"));
        w->show();
        static_cast<void>(QTest::qWaitForWindowExposed(w));
        w->Commands().SetFileChooser(
            [](TFixCommands::FileDialog, const QString&, const QString&) { return ChosenFile; });
        return w;
    }();
    return *window;
}

struct Stall {
    double longestMs = 0;
    double totalMs = 0;
};

// Runs command from the event loop while a 0 ms timer ticks, and measures the longest gap between ticks.
Stall Measure(QAction* command) {
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QEventLoop loop;
    bool returned = false;
    qint64 total = 0;
    QTimer::singleShot(0, [&] {
        const qint64 start = clock.nsecsElapsed();
        command->trigger();
        total = clock.nsecsElapsed() - start;
        returned = true;
        // The first tick after the command ends the measure.
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    clock.start();
    tick.start();
    loop.exec();
    tick.stop();
    if (!returned)
        std::abort();
    return {static_cast<double>(longest) / 1e6, static_cast<double>(total) / 1e6};
}

void Report(benchmark::State& state, const Stall& stall) {
    state.counters["longest_busy_ms"] = stall.longestMs;
    state.counters["total_ms"] = stall.totalMs;
}

void BM_OpenFixFileStall(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TMain& window = Window();
    ChosenFile = FilesOf(count).fix;
    Stall stall;
    for (auto _ : state) {
        state.PauseTiming();
        window.FixDB().Clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        stall = Measure(Part<QAction>(window, "mLoad"));
    }
    if (window.FixDB().Count() != count)
        state.SkipWithError("the file did not load whole");
    Report(state, stall);
}
BENCHMARK(BM_OpenFixFileStall)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReloadStatusStall(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TMain& window = Window();
    window.Status().SetStatusFileName(FilesOf(count).status);
    Stall stall;
    for (auto _ : state)
        stall = Measure(Part<QAction>(window, "mReload"));
    if (window.FixDB().Count() != count)
        state.SkipWithError("the status did not load whole");
    Report(state, stall);
    window.FixDB().Clear();
}
BENCHMARK(BM_ReloadStatusStall)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    StartCore();
    DisplaySettings.SoundOn = false;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
