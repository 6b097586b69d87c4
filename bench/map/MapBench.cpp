// The map at 1280 x 900 with 100,000 fixes and the coastlines: one whole frame on the globe, on the
// flat map and on the Mercator chart, a drag of the globe through real mouse events, timing every step of the
// event loop (the move and the paint it causes) and reporting the longest, and the pointer hovering over the
// painted globe and flat map. Beside them a route of 100 waypoints with its rhumb legs: its sampling into
// paths, and a frame of it alone (no fixes, no coast) on each projection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "coordtext/FixNames.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Rhumb.h"
#include "map/Coastlines.h"
#include "map/GeometryPaths.h"
#include "map/Tc_MapView.h"
#include "operations/RecordGeometry.h"
#include "operations/Startup.h"

namespace {

constexpr int Width = 1280, Height = 900, FixCount = 100'000;

struct Scene {
    TFixDB fixes;
    std::unique_ptr<TMapView> view;

    Scene() {
        StartCore();
        std::mt19937_64 random(14);
        std::uniform_real_distribution<double> unit(-1, 1), turn(-3.14159265358979, 3.14159265358979);
        for (int i = 1; i <= FixCount; ++i) {
            // Uniform on the sphere: z uniform, longitude uniform.
            const double z = unit(random), lon = turn(random);
            FixRecord r;
            SetFix(VectorFromGeocentric(std::asin(z), lon), "F" + std::to_string(i), r);
            fixes.Add(r);
        }
        view = std::make_unique<TMapView>();
        view->resize(Width, Height);
        view->SetFixes(&fixes);
        Coastlines coast = LoadCoastlines(TELLARC_COAST_FILE);
        view->SetCoastlines(std::move(coast.Lines));
        auto g = std::make_shared<RecordGeometry>();
        g->Arcs.push_back(GeometryArc{fixes.At(1).Position, fixes.At(2).Position, true});
        g->Legs.push_back(GeometryArc{fixes.At(3).Position, fixes.At(4).Position});
        view->SetGeometry(g);
        view->SetSelected(5);
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void Frame(benchmark::State& state, ProjectionKind kind) {
    Scene& scene = TheScene();
    scene.view->SetProjectionKind(kind);
    scene.view->SetView(0.3, 0.5, 1);
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        scene.view->Render(painter, scene.view->Projection());
    }
    state.counters["fixes"] = FixCount;
}

void BM_FrameGlobe(benchmark::State& state) {
    Frame(state, ProjectionKind::Orthographic);
}
void BM_FrameFlat(benchmark::State& state) {
    Frame(state, ProjectionKind::Equirectangular);
}
void BM_FrameMercator(benchmark::State& state) {
    Frame(state, ProjectionKind::Mercator);
}
BENCHMARK(BM_FrameGlobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMercator)->Unit(benchmark::kMillisecond);

// One iteration: a drag across the window in 40 moves, each followed by the paint it asks for, as the
// event loop runs it. The longest step is the longest the loop was blocked.
void BM_DragGlobe(benchmark::State& state) {
    Scene& scene = TheScene();
    TMapView& view = *scene.view;
    view.SetProjectionKind(ProjectionKind::Orthographic);
    view.SetView(0, 0, 1);
    view.show();
    QApplication::processEvents();
    double longest = 0;
    const QPointF start(Width / 2.0, Height / 2.0);
    for (auto _ : state) {
        QMouseEvent press(QEvent::MouseButtonPress, start, view.mapToGlobal(start), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &press);
        for (int step = 1; step <= 40; ++step) {
            const auto t0 = std::chrono::steady_clock::now();
            const QPointF at = start + QPointF(step * 12.0, step * 4.0);
            QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&view, &move);
            view.repaint(); // the pending update, painted at once
            QApplication::processEvents();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            longest = std::max(longest, ms);
        }
        const QPointF end = start + QPointF(480, 160);
        QMouseEvent release(QEvent::MouseButtonRelease, end, view.mapToGlobal(end), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &release);
    }
    state.counters["longest_step_ms"] = longest;
    view.hide();
}
BENCHMARK(BM_DragGlobe)->Unit(benchmark::kMillisecond)->Iterations(5);

// One iteration: the pointer moved over the painted map, no button down, to 40 places along a diagonal;
// each move looks for the fix under the pointer.
void Hover(benchmark::State& state, ProjectionKind kind) {
    Scene& scene = TheScene();
    TMapView& view = *scene.view;
    view.SetProjectionKind(kind);
    view.SetView(0.3, 0.5, 1);
    view.show();
    view.repaint();
    QApplication::processEvents();
    for (auto _ : state)
        for (int step = 0; step < 40; ++step) {
            const QPointF at(100 + step * 27.0, 80 + step * 19.0);
            QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&view, &move);
        }
    state.counters["moves"] = 40;
    view.hide();
}

void BM_HoverGlobe(benchmark::State& state) {
    Hover(state, ProjectionKind::Orthographic);
}
void BM_HoverFlat(benchmark::State& state) {
    Hover(state, ProjectionKind::Equirectangular);
}
BENCHMARK(BM_HoverGlobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverFlat)->Unit(benchmark::kMillisecond);

// New York to Tokyo over the Arctic: the great circle, 100 waypoints along it, the rhumb legs between
// them and the vertex, as the route commands give them.
std::shared_ptr<RecordGeometry> Route() {
    StartCore();
    constexpr double deg = 3.14159265358979 / 180;
    const Vector from = VectorFromGeocentric(40.6 * deg, -73.8 * deg);
    const Vector to = VectorFromGeocentric(35.7 * deg, 139.8 * deg);
    auto g = std::make_shared<RecordGeometry>();
    g->Legs.push_back(GeometryArc{from, to});
    g->Waypoints = GreatCircleWaypoints(from, to, ArcDistance(from, to) / 99);
    for (std::size_t i = 1; i < g->Waypoints.size(); ++i)
        g->Rhumbs.push_back(GeometryArc{g->Waypoints[i - 1], g->Waypoints[i]});
    g->Vertex = Vertex(from, to).Point;
    return g;
}

void BM_RouteSample(benchmark::State& state) {
    const std::shared_ptr<RecordGeometry> route = Route();
    std::size_t points = 0;
    for (auto _ : state) {
        const GeometryPaths paths = SampleGeometry(*route);
        points = 0;
        for (const auto& leg : paths.Rhumbs)
            points += leg.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["waypoints"] = static_cast<double>(route->Waypoints.size());
    state.counters["rhumb_points"] = static_cast<double>(points);
}
BENCHMARK(BM_RouteSample)->Unit(benchmark::kMicrosecond);

void RouteFrame(benchmark::State& state, ProjectionKind kind) {
    TMapView view;
    view.resize(Width, Height);
    view.SetGeometry(Route());
    view.SetProjectionKind(kind);
    view.SetView(60 * 3.14159265358979 / 180, -150 * 3.14159265358979 / 180, 1);
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view.Render(painter, view.Projection());
    }
}
void BM_RouteFrameGlobe(benchmark::State& state) {
    RouteFrame(state, ProjectionKind::Orthographic);
}
void BM_RouteFrameFlat(benchmark::State& state) {
    RouteFrame(state, ProjectionKind::Equirectangular);
}
void BM_RouteFrameMercator(benchmark::State& state) {
    RouteFrame(state, ProjectionKind::Mercator);
}
BENCHMARK(BM_RouteFrameGlobe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteFrameFlat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteFrameMercator)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheScene().view.reset();
    return 0;
}
