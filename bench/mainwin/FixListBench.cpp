// The fix list with a database of 100,000 fixes, off screen, each timed from the command to the list
// drawn: opening a fix file through WinFixDB ("&Open Fix File" into an empty database), opening GPX and
// CSV files of as many waypoints the same way (the summary box answered in advance), sorting from the
// Sort menu, and scrolling from the top to the bottom by pages (the longest step of the event loop is
// reported). The list's memory per fix beyond the store is reported too.
// Targets: open (each format) under 300 ms, sort under 500 ms, no scrolling step over 50 ms, under 50 bytes
// per fix.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>

#include "bench/fixdb/ExchangeSources.h"
#include "coordtext/FixNames.h"
#include "feedback/D_Alert.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"
#include "mainwin/FixCommands.h"
#include "mainwin/FixList.h"
#include "mainwin/Tc_Main.h"
#include "operations/Startup.h"
#include "tests/mainwin/WindowParts.h"

namespace {

constexpr int FixCount = 100000;

QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A fix file of 100,000 fixes at random places, named like the user's fixes.
const QString& SourceFile() {
    static const QString file = [] {
        std::mt19937 random(20240611);
        std::uniform_real_distribution<long double> lat(-1.5L, 1.5L), lon(-3.1L, 3.1L);
        static constexpr const char* Groups[] = {"/PL", "/DE", "/FR", "", "/US", "/JP", ""};
        TFixDB store;
        for (int i = 0; i < FixCount; ++i) {
            FixRecord fix;
            SetFix(VectorFromLatLon(lat(random), lon(random)),
                   "F" + std::to_string(random() % 1000000) + Groups[random() % std::size(Groups)], fix);
            store.Add(fix);
        }
        const QString name = Folder().filePath("source.fix");
        store.SaveToFile(name.toStdString());
        return name;
    }();
    return file;
}

// GPX and CSV files of 100,000 waypoints (ExchangeSources.h).
const QString& ExchangeFile(bool gpx) {
    static const std::array<QString, 2> files = [] {
        const std::array<QString, 2> names{Folder().filePath("source.csv"), Folder().filePath("source.gpx")};
        WriteExchangeSources(names[1].toStdString(), names[0].toStdString(), FixCount);
        return names;
    }();
    return files[gpx ? 1 : 0];
}

// The file the open dialog answers with.
QString ChosenFile;

// The window of the benchmarks, shown, with its open dialog answered by ChosenFile (the source file
// unless a benchmark chooses another).
TMain& Window() {
    static TMain* window = [] {
        auto* w = new TMain;
        w->show();
        static_cast<void>(QTest::qWaitForWindowExposed(w));
        ChosenFile = SourceFile();
        w->Commands().SetFileChooser(
            [](TFixCommands::FileDialog, const QString&, const QString&) { return ChosenFile; });
        return w;
    }();
    return *window;
}

// What the user sees after a command: pending layouts done and the list painted.
void Drawn(TMain& window) {
    QCoreApplication::processEvents();
    Part<TFixListView>(window, "xList")->viewport()->repaint();
}

void Loaded(TMain& window) {
    if (window.FixDB().Count() != FixCount) {
        window.FixDB().Clear();
        Part<QAction>(window, "mLoad")->trigger();
        Drawn(window);
    }
}

void BM_OpenFixFile(benchmark::State& state) {
    TMain& window = Window();
    SourceFile();
    for (auto _ : state) {
        state.PauseTiming();
        window.FixDB().Clear();
        Drawn(window);
        state.ResumeTiming();
        Part<QAction>(window, "mLoad")->trigger();
        Drawn(window);
    }
    if (window.FixDB().Count() != FixCount)
        state.SkipWithError("the file did not load whole");
}
BENCHMARK(BM_OpenFixFile)->Unit(benchmark::kMillisecond)->MinTime(2);

// Argument 1 a GPX file, 0 a CSV file.
void BM_OpenExchangeFile(benchmark::State& state) {
    TMain& window = Window();
    ChosenFile = ExchangeFile(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        window.FixDB().Clear();
        Drawn(window);
        TAlertBox::AnswerNext(TAlertBox::ResultYes); // the summary box after the load
        state.ResumeTiming();
        Part<QAction>(window, "mLoad")->trigger();
        Drawn(window);
    }
    if (window.FixDB().Count() != FixCount)
        state.SkipWithError("the file did not load whole");
    TAlertBox::ClearAnswers();
    ChosenFile = SourceFile();
}
BENCHMARK(BM_OpenExchangeFile)->ArgName("gpx")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2);

// Alternately by distance from the selected fix and by name, so that every sort has work to do.
void BM_SortFromMenu(benchmark::State& state) {
    TMain& window = Window();
    Loaded(window);
    bool byName = false;
    for (auto _ : state) {
        (byName ? Part<QAction>(window, "msName") : Part<QAction>(window, "msProx"))->trigger();
        Drawn(window);
        byName = !byName;
    }
}
BENCHMARK(BM_SortFromMenu)->Unit(benchmark::kMillisecond)->MinTime(2);

// From line 1 to the last line by Page Down, each key through the event loop and painted.
void BM_ScrollByPages(benchmark::State& state) {
    TMain& window = Window();
    Loaded(window);
    qint64 longestNs = 0;
    int steps = 0;
    for (auto _ : state) {
        window.FixDB().SelectLine(1);
        Drawn(window);
        steps = 0;
        QElapsedTimer step;
        while (window.FixDB().SelectedFix() < FixCount) {
            step.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QApplication::sendEvent(Part<TFixListView>(window, "xList"), &press);
            Drawn(window);
            longestNs = std::max(longestNs, step.nsecsElapsed());
            ++steps;
        }
    }
    state.counters["pages"] = steps;
    state.counters["longest_step_ms"] = static_cast<double>(longestNs) / 1e6;
}
BENCHMARK(BM_ScrollByPages)->Unit(benchmark::kMillisecond)->Iterations(1);

std::size_t HeapInUse() {
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// The heap of the window's loaded, shown and scrolled database, less the heap of the same file in a
// plain store and of the empty window.
void BM_ListMemory(benchmark::State& state) {
    TMain& window = Window();
    double perFix = 0;
    for (auto _ : state) {
        window.FixDB().Clear();
        Drawn(window);
        const std::size_t empty = HeapInUse();
        {
            TFixDB plain;
            plain.LoadFromFile(SourceFile().toStdString());
            const std::size_t store = HeapInUse() - empty;
            plain.Clear();
            Loaded(window);
            window.FixDB().SelectLine(FixCount);
            Drawn(window);
            const std::size_t shown = HeapInUse() - empty;
            perFix = (static_cast<double>(shown) - static_cast<double>(store)) / FixCount;
        }
    }
    state.counters["list_bytes_per_fix"] = perFix;
}
BENCHMARK(BM_ListMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    StartCore();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
