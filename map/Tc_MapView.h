#pragma once
// TMapView, the map's drawing: the fixes of the store as dots with their names where there is room, the
// selected fix highlighted, the coastlines, the graticule and the geometry of the record on display, on
// an orthographic globe, an equirectangular world map or a Mercator chart. Dragging turns the globe (slides
// the map), the wheel zooms, a click on a dot asks for that fix to be selected, hovering over a dot shows its
// list line.
//
// The widget only draws what the map's own routines (MapProjection.h, SpherePaths.h, GeometryPaths.h)
// compute from the engine's vectors.

#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "map/FixPlacement.h"
#include "map/GeometryPaths.h"
#include "map/MapProjection.h"

class QPainter;
class TFixDB;

// The colours of the drawing, one per kind of thing, so that what is drawn can be told apart.
namespace MapColours {
inline const QColor Background{245, 245, 240};
inline const QColor Ocean{219, 234, 247};
inline const QColor Graticule{150, 172, 196};
inline const QColor FineGraticule{190, 205, 222};
inline const QColor Coast{96, 128, 56};
inline const QColor Fix{32, 32, 32};
inline const QColor Selected{230, 0, 126};
inline const QColor Name{40, 40, 40};
inline const QColor Leg{208, 0, 0};
inline const QColor Geodesic{255, 140, 0};
inline const QColor Arc{0, 80, 208};
inline const QColor Circle{110, 150, 230};
inline const QColor Perpendicular{160, 0, 200};
inline const QColor Course{0, 140, 60};
inline const QColor Result{255, 200, 0};
inline const QColor ResultEdge{150, 90, 0};
inline const QColor Rhumb{0, 160, 170}; // rhumb lines and a route's waypoints
inline const QColor Vertex{90, 0, 90};
} // namespace MapColours

class TMapView : public QWidget {
    Q_OBJECT

public:
    explicit TMapView(QWidget* parent = nullptr);
    ~TMapView() override;

    // The store whose fixes are drawn (nullptr: none); the caller keeps it alive. Call Refresh after the
    // store changed.
    void SetFixes(const TFixDB* fixes);
    void Refresh();
    // The selected fix (1..Count, 0 none). A selected fix out of sight brings the view round to it.
    void SetSelected(int index);
    int Selected() const { return selected_; }
    // The geometry of the record on display (nullptr: none). A new geometry brings the view round to it.
    void SetGeometry(std::shared_ptr<const RecordGeometry> geometry);
    // Coastlines to draw, each a path of directions.
    void SetCoastlines(std::vector<std::vector<Direction>> lines);

    // Another projection, the zoom kept. The flat map and the chart at zoom 1 show the whole world from
    // the equator (zoomed in, they keep the centre); from one to the other the view is kept. The globe
    // comes back centred on the record's geometry; without one, on what the globe looked at before the
    // flat map or chart took latitude 0, or on what the flat map was since brought round to, unless the
    // view was dragged or set since.
    void SetProjectionKind(ProjectionKind kind);
    ProjectionKind Kind() const { return kind_; }
    // The projection of the drawing at its current size.
    MapProjection Projection() const;
    void SetView(double centreLat, double centreLon, double zoom);
    // The view zoomed by factor about its centre (the zoom buttons, the wheel).
    void ZoomBy(double factor);
    void CentreOn(const Direction& d);

    // Draws the whole map for view on painter (the widget, an image or an SVG file).
    void Render(QPainter& painter, const MapProjection& view) const;

    // The fix whose dot is nearest to pixel p within the pick radius, or 0.
    int FixAt(QPointF p) const;
    // The list line shown for the fix under the pointer, empty when none.
    QString HoverText() const { return hoverText_; }

    static constexpr double DotSize = 4;      // pixels, a fix's square
    static constexpr double WaypointSize = 3; // pixels, the diameter of a route's point
    static constexpr double PickRadius = 6;   // pixels around a dot that a click or hover hits

signals:
    // The user clicked the dot of fix index (1..Count).
    void FixClicked(int index);
    // The view changed by dragging or zooming.
    void ViewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Where the last frame painted on the widget put the fixes within reach of a pointer on the widget,
    // in store order, and the view and store size it was painted for: hovering looks them up instead of
    // projecting every fix again. Refresh and SetFixes drop it; a frame for another view is not used.
    using PaintedFix = PlacedFix;
    struct PaintedFixes {
        std::optional<MapProjection> View; // none: nothing painted since the store last changed
        int Count = 0;                     // the store's size then
        std::vector<PaintedFix> Fixes;
    };

    // Takes the centre and zoom of view as the widget's and redraws.
    void Apply(const MapProjection& view);
    bool Visible(const Direction& d) const;
    // Render, keeping in painted (unless nullptr) the fixes within the pick radius of the drawing.
    void Paint(QPainter& painter, const MapProjection& view, std::vector<PaintedFix>* painted) const;
    void DrawPaths(QPainter& painter, const MapProjection& view,
                   const std::vector<std::vector<Direction>>& paths, const QPen& pen) const;
    // The fixes in sight as dots, the selected one highlighted with its name, and the others' names where
    // there is room; painted as for Paint.
    void DrawFixes(QPainter& painter, const MapProjection& view, std::vector<PaintedFix>* painted) const;
    // The dots through a layer of pixels (a raster painter without a transform), or through the painter.
    void DrawDotsOnLayer(QPainter& painter, const MapProjection& view,
                         const std::vector<PlacedFix>& dots) const;
    void DrawDotsWithPainter(QPainter& painter, const std::vector<PlacedFix>& dots) const;
    // The selected fix, when view shows it: a ring, its dot and its name in bold, which takes its room first.
    void DrawSelection(QPainter& painter, const MapProjection& view, NamePlacer& names) const;
    // The names of the other dots, in store order, where names leaves them room.
    void DrawNames(QPainter& painter, const std::vector<PlacedFix>& dots, NamePlacer& names) const;
    void DrawGeometry(QPainter& painter, const MapProjection& view) const;

    const TFixDB* fixes_ = nullptr;
    int selected_ = 0;
    std::shared_ptr<const RecordGeometry> geometry_;
    GeometryPaths geometryPaths_;
    std::vector<std::vector<Direction>> coast_;
    ProjectionKind kind_ = ProjectionKind::Orthographic;
    double centreLat_ = 0, centreLon_ = 0, zoom_ = 1;
    // While the flat map shows the whole world from the equator: the centre the globe takes again.
    std::optional<Direction> globeCentre_;

    bool pressed_ = false, dragging_ = false;
    QPointF pressAt_;
    double pressLat_ = 0, pressLon_ = 0;
    QString hoverText_;
    mutable QImage dotLayer_; // the fixes' dots of the last frame drawn on a raster
    PaintedFixes painted_;
};
