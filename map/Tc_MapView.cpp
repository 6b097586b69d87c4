/*
 * Shows the map and handles the mouse on it. The view's state is a projection kind, a centre and a
 * zoom; Projection() combines them with the widget's size whenever one is needed, and changes of
 * centre or zoom come back through Apply, which repaints and emits ViewChanged. Paint draws from
 * back to front for both screen and export. A screen frame also records where its fixes landed,
 * and FixAt uses that record for hover and clicks as long as the view and the store still match
 * it. Whoever changes the store's contents must call Refresh, which discards the record.
 */
#include "map/Tc_MapView.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>
#include <numbers>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "feedback/Latin1Text.h"
#include "fixdb/FixDB.h"
#include "map/FixPlacement.h"
#include "map/SpherePaths.h"

namespace {

constexpr double Deg = std::numbers::pi / 180;

// Built on first use and kept for the program's life: the lines are directions, independent of the
// view, so a frame merely has to project them.
const std::vector<std::vector<Direction>>& Graticule30() {
    static const auto lines = Graticule(30 * Deg, MaxPathStep);
    return lines;
}
const std::vector<std::vector<Direction>>& Graticule10() {
    static const auto lines = Graticule(10 * Deg, MaxPathStep);
    return lines;
}

QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) {
    QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

// Exact comparison is intended: an unchanged view is rebuilt from the same stored numbers and
// gives the same values, and a view that differs at all makes recorded pixels unusable.
bool SameView(const MapProjection& a, const MapProjection& b) {
    return a.Kind() == b.Kind() && a.CentreLat() == b.CentreLat() && a.CentreLon() == b.CentreLon() &&
           a.Zoom() == b.Zoom() && a.Width() == b.Width() && a.Height() == b.Height();
}

} // namespace

TMapView::TMapView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("xMapView"));
    // Without tracking, Qt sends move events only while a button is held, and hovering would show
    // no tooltips.
    setMouseTracking(true);
    setMinimumSize(200, 150);
    // Tells Qt not to clear the widget before painting, so Paint must cover the whole area; its
    // first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TMapView::~TMapView() = default;

void TMapView::SetFixes(const TFixDB* fixes) {
    // The store is neither copied nor owned: it has to outlive this view or be replaced here, by
    // null if need be.
    fixes_ = fixes;
    if (!fixes_)
        selected_ = 0;
    Refresh();
}

void TMapView::Refresh() {
    // Indices run from 1 to Count(), with 0 for none, so a selection past the end of a shortened
    // store is dropped.
    if (fixes_ && selected_ > fixes_->Count())
        selected_ = 0;
    // An edited fix can leave both view and count unchanged, which FixAt could not notice. Without
    // a recorded view it searches the store until the next frame is painted.
    painted_.View.reset();
    update();
}

bool TMapView::Visible(const Direction& d) const {
    ScreenPoint p;
    if (!Projection().Project(d, p))
        return false;
    // Project also succeeds for pixels beyond the drawing, as on a zoomed globe, so the widget's
    // bounds are tested separately.
    return p.x >= 0 && p.y >= 0 && p.x < width() && p.y < height();
}

void TMapView::SetSelected(int index) {
    // Anything outside the store's range, or a missing store, means no selection.
    if (!fixes_ || index < 0 || index > fixes_->Count())
        index = 0;
    selected_ = index;
    if (selected_ > 0) {
        const Direction d = ToDirection(fixes_->At(selected_).Position);
        // The view moves only for a fix that is out of sight; selecting one already on screen
        // leaves the user's view alone.
        if (!Visible(d))
            CentreOn(d);
    }
    update();
}

void TMapView::SetGeometry(std::shared_ptr<const RecordGeometry> geometry) {
    // The same object again is ignored, so the view is not pulled back to the geometry after the
    // user has moved away.
    if (geometry == geometry_)
        return;
    geometry_ = std::move(geometry);
    // Sampled once here, not in each frame; later frames project the stored paths.
    geometryPaths_ = geometry_ ? SampleGeometry(*geometry_) : GeometryPaths{};
    Direction centre;
    if (geometry_ && GeometryCentre(*geometry_, centre))
        CentreOn(centre);
    update();
}

void TMapView::SetCoastlines(std::vector<std::vector<Direction>> lines) {
    coast_ = std::move(lines);
    update();
}

void TMapView::SetProjectionKind(ProjectionKind kind) {
    if (kind == kind_)
        return;
    // Taken before centreLat_ may be set to 0 below; otherwise the globe's latitude would be lost.
    const Direction centre = DirectionFromLatLon(centreLat_, centreLon_);
    const bool fromGlobe = kind_ == ProjectionKind::Orthographic;
    kind_ = kind;
    if (kind_ != ProjectionKind::Orthographic) {
        // Between the flat map and the chart the view and the globe's centre to come back to are kept.
        if (fromGlobe) {
            globeCentre_.reset();
            // A globe at zoom 1 centred on 50 N, 10 E becomes a flat map centred on 0, 10 E, and
            // globeCentre_ keeps 50 N for the way back. At a higher zoom the centre is carried
            // over as it is.
            if (zoom_ <= 1) { // the whole world, seen from the equator
                globeCentre_ = centre;
                centreLat_ = 0;
            }
        }
        update();
        emit ViewChanged();
        return;
    }
    Direction target;
    // Back on the globe, the geometry's centre goes first, then the remembered centre; with
    // neither, the current centre stays.
    bool turn = geometry_ && GeometryCentre(*geometry_, target);
    if (!turn && globeCentre_) {
        target = *globeCentre_;
        turn = true;
    }
    globeCentre_.reset();
    if (turn) {
        Apply(Projection().CentredOn(target));
        return;
    }
    update();
    emit ViewChanged();
}

// Made afresh on each call, so a resized widget needs no update of stored state.
MapProjection TMapView::Projection() const {
    return MapProjection(kind_, centreLat_, centreLon_, zoom_, width(), height());
}

void TMapView::Apply(const MapProjection& view) {
    // The values are read back from the projection because it may have limited them, such as a
    // zoom above 64.
    centreLat_ = view.CentreLat();
    centreLon_ = view.CentreLon();
    zoom_ = view.Zoom();
    update();
    emit ViewChanged();
}

// An explicit view replaces any centre remembered for the return to the globe.
void TMapView::SetView(double centreLat, double centreLon, double zoom) {
    globeCentre_.reset();
    Apply(MapProjection(kind_, centreLat, centreLon, zoom, width(), height()));
}

void TMapView::ZoomBy(double factor) {
    // Zoomed limits the result: 60 * 1.25 = 75 becomes 64.
    Apply(Projection().Zoomed(zoom_ * factor));
}

void TMapView::CentreOn(const Direction& d) {
    if (kind_ == ProjectionKind::Equirectangular && zoom_ <= 1) {
        // The order matters: SetView clears globeCentre_, so d has to be stored after it.
        SetView(0, LongitudeOf(d), zoom_); // the whole world, seen from the equator ...
        globeCentre_ = d;                  // ... and d at the globe's centre when it comes back
    } else {
        globeCentre_.reset();
        Apply(Projection().CentredOn(d));
    }
}

// Projects the paths into separate pieces and draws each as its own polyline, so that no line
// joins the two sides of the seam or crosses the globe's hidden side.
void TMapView::DrawPaths(QPainter& painter, const MapProjection& view,
                         const std::vector<std::vector<Direction>>& paths, const QPen& pen) const {
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    std::vector<ScreenPath> pieces;
    for (const auto& path : paths)
        view.ProjectPath(path, pieces);
    // One polygon is resized for each piece, which saves an allocation per polyline.
    QPolygonF polygon;
    for (const ScreenPath& piece : pieces) {
        polygon.resize(static_cast<qsizetype>(piece.size()));
        for (std::size_t i = 0; i < piece.size(); ++i)
            polygon[static_cast<qsizetype>(i)] = QPointF(piece[i].x, piece[i].y);
        painter.drawPolyline(polygon);
    }
}

void TMapView::DrawFixes(QPainter& painter, const MapProjection& view,
                         std::vector<PaintedFix>* painted) const {
    if (!fixes_)
        return;
    // A pointer on the drawing reaches the fixes up to the pick radius beyond its edges (a pixel more
    // against rounding).
    std::vector<PlacedFix> dots;
    // One pass yields both the dots to draw and, for a screen frame, the positions FixAt will
    // search.
    CollectFixes(*fixes_, view, DotSize, PickRadius + 1, dots, painted);
    // The layer has one pixel per view pixel and is drawn at the origin, which suits an
    // untransformed raster target. For SVG or a scaled painter the dots are drawn as real
    // rectangles.
    if (painter.paintEngine()->type() == QPaintEngine::Raster && painter.transform().isIdentity())
        DrawDotsOnLayer(painter, view, dots);
    else
        DrawDotsWithPainter(painter, dots);

    // Names where there is room: the selected fix first, then in store order.
    const QFontMetricsF metrics(painter.font());
    // The same placer serves DrawSelection and then DrawNames. Ordinary names are handed to it as
    // a character count, so it gets a character width, the average with 15 % added, instead of
    // measured text.
    NamePlacer names(view.Width(), view.Height(), DotSize, metrics.averageCharWidth() * 1.15,
                     metrics.height());
    // DrawDotsWithPainter switches antialiasing off, so it is set again for the ring and the
    // names.
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawSelection(painter, view, names);
    DrawNames(painter, dots, names);
}

void TMapView::DrawDotsOnLayer(QPainter& painter, const MapProjection& view,
                               const std::vector<PlacedFix>& dots) const {
    // On screen and into images the dots go through a layer of plain pixels: a hundred thousand squares
    // cost a few milliseconds this way, and several times that through the painter.
    if (dotLayer_.size() != QSize(view.Width(), view.Height()))
        dotLayer_ = QImage(view.Width(), view.Height(), QImage::Format_ARGB32_Premultiplied);
    // The layer is kept between frames, so the previous frame's dots must be wiped first.
    dotLayer_.fill(Qt::transparent);
    const QRgb ink = MapColours::Fix.rgba();
    const double half = DotSize / 2;
    const int size = static_cast<int>(DotSize), w = dotLayer_.width(), h = dotLayer_.height();
    for (const PlacedFix& dot : dots) {
        const long left = std::lround(dot.at.x - half), top = std::lround(dot.at.y - half);
        // Dots may lie partly or wholly outside the drawing, and unclipped loops would write
        // beyond the image. With left = -2 and size 4, columns 0 and 1 are filled; a dot wholly
        // outside gives an empty range.
        const int x0 = std::max(0, static_cast<int>(left)), y0 = std::max(0, static_cast<int>(top));
        const int x1 = std::min(w, static_cast<int>(left) + size),
                  y1 = std::min(h, static_cast<int>(top) + size);
        for (int y = y0; y < y1; ++y) {
            // The format has 32 bits per pixel, so a scan line can be written as an array of QRgb.
            auto* line = reinterpret_cast<QRgb*>(dotLayer_.scanLine(y));
            for (int x = x0; x < x1; ++x)
                line[x] = ink;
        }
    }
    painter.drawImage(0, 0, dotLayer_);
}

void TMapView::DrawDotsWithPainter(QPainter& painter, const std::vector<PlacedFix>& dots) const {
    const double half = DotSize / 2;
    // Gathered into one array so that the painter is called once for the whole set, without
    // antialiasing to keep the edges sharp.
    std::vector<QRectF> squares;
    squares.reserve(dots.size());
    for (const PlacedFix& dot : dots)
        squares.emplace_back(dot.at.x - half, dot.at.y - half, DotSize, DotSize);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MapColours::Fix);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRects(squares.data(), static_cast<int>(squares.size()));
}

// Marks the selected fix with a ring and a larger-weight name, and takes its place in names before
// the others. The caller has already checked that fixes_ is set; a fix that the view cannot show
// draws nothing.
void TMapView::DrawSelection(QPainter& painter, const MapProjection& view, NamePlacer& names) const {
    ScreenPoint s;
    if (selected_ <= 0 || selected_ > fixes_->Count() ||
        !view.Project(ToDirection(fixes_->At(selected_).Position), s))
        return;
    const double half = DotSize / 2;
    painter.setPen(Pen(MapColours::Selected, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(s.x, s.y), 6, 6);
    painter.setBrush(MapColours::Selected);
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(s.x - half, s.y - half, DotSize, DotSize));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.save();
    painter.setFont(bold);
    painter.setPen(MapColours::Selected);
    const QString name = QString::fromLatin1(DisplayName(fixes_->At(selected_)));
    // Measured in the bold font it is drawn with, plus 2 pixels to spare. Unlike Place, this call
    // reports no refusal.
    const NameBox box = names.PlaceSelected(s, QFontMetricsF(bold).horizontalAdvance(name) + 2);
    painter.drawText(QRectF(box.Left, box.Top, box.Width, box.Height),
                     (box.RightOfDot ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, name);
    painter.restore();
}

// Goes through the dots in their given order, so where two names compete the earlier one gets the
// room. The selected fix is skipped because DrawSelection has named it.
void TMapView::DrawNames(QPainter& painter, const std::vector<PlacedFix>& dots, NamePlacer& names) const {
    painter.setPen(MapColours::Name);
    for (const PlacedFix& dot : dots) {
        if (dot.index == selected_)
            continue;
        // A view avoids building a string for names that find no room; the conversion for drawing
        // comes after Place has succeeded.
        const std::string_view name = DisplayNameView(fixes_->At(dot.index));
        NameBox box;
        if (names.Place(dot.at, name.size(), box))
            painter.drawText(QRectF(box.Left, box.Top, box.Width, box.Height),
                             (box.RightOfDot ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter |
                                 Qt::TextDontClip,
                             FromLatin1(name));
    }
}

void TMapView::DrawGeometry(QPainter& painter, const MapProjection& view) const {
    if (!geometry_)
        return;
    const GeometryPaths& g = geometryPaths_;
    // Later calls paint over earlier ones: the circles lie at the bottom and the courses on top of
    // the other lines.
    DrawPaths(painter, view, g.Circles, Pen(MapColours::Circle, 1.2, Qt::DashLine));
    DrawPaths(painter, view, g.Arcs, Pen(MapColours::Arc, 3));
    DrawPaths(painter, view, g.Geodesics, Pen(MapColours::Geodesic, 1.5, Qt::DashLine));
    DrawPaths(painter, view, g.Legs, Pen(MapColours::Leg, 3));
    DrawPaths(painter, view, g.Rhumbs, Pen(MapColours::Rhumb, 2, Qt::DashDotLine));
    DrawPaths(painter, view, g.Perpendiculars, Pen(MapColours::Perpendicular, 2, Qt::DashLine));
    DrawPaths(painter, view, g.Courses, Pen(MapColours::Course, 3));
    // An arrowhead at the visible end of each course shows its direction.
    for (const auto& course : g.Courses) {
        if (course.size() < 2)
            continue;
        ScreenPoint a, b;
        // The arrow takes its direction from the path's last step, so both of that step's points
        // must be visible.
        if (!view.Project(course[course.size() - 2], a) || !view.Project(course.back(), b))
            continue;
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Scale is the pixels per radian, far more than a short step covers: at 100, one degree is
        // about 1.7 pixels, while a jump across the seam is about 628. A length of 0 would make
        // the division below fail.
        if (!(len > 0) || len > view.Scale()) // across the seam
            continue;
        const double ux = dx / len, uy = dy / len;
        QPainterPath head;
        // The tip lies 4 pixels past the end, the base 8 behind it and 5 to either side. For a
        // course to the right, ux = 1 and uy = 0, the corners are (b.x + 4, b.y), (b.x - 8, b.y +
        // 5) and (b.x - 8, b.y - 5).
        head.moveTo(b.x + ux * 4, b.y + uy * 4);
        head.lineTo(b.x - ux * 8 - uy * 5, b.y - uy * 8 + ux * 5);
        head.lineTo(b.x - ux * 8 + uy * 5, b.y - uy * 8 - ux * 5);
        head.closeSubpath();
        painter.fillPath(head, MapColours::Course);
    }
    // A route's points as small round dots, under the fixes' squares where they are fixes.
    painter.setPen(Qt::NoPen);
    painter.setBrush(MapColours::Rhumb);
    for (const Direction& w : g.Waypoints) {
        ScreenPoint p;
        if (view.Project(w, p))
            painter.drawEllipse(QPointF(p.x, p.y), WaypointSize / 2, WaypointSize / 2);
    }
    // The vertex as a triangle pointing up, edged in white to stand out on the lines through it.
    ScreenPoint v;
    if (g.Vertex && view.Project(*g.Vertex, v)) {
        // Screen y grows downwards, so v.y - 6 is the upper corner.
        const QPointF corners[] = {{v.x, v.y - 6}, {v.x - 5, v.y + 3.5}, {v.x + 5, v.y + 3.5}};
        painter.setPen(Pen(Qt::white, 1));
        painter.setBrush(MapColours::Vertex);
        painter.drawPolygon(corners, 3);
    }
    painter.setPen(Pen(MapColours::ResultEdge, 1.5));
    painter.setBrush(MapColours::Result);
    // Results come last here and so lie over the lines, waypoints and vertex, though still under
    // the fixes.
    for (const Direction& r : g.Results) {
        ScreenPoint p;
        if (view.Project(r, p))
            painter.drawEllipse(QPointF(p.x, p.y), 5, 5);
    }
}

void TMapView::Render(QPainter& painter, const MapProjection& view) const {
    // Passing no list keeps an export from overwriting the record of the frame on screen, which
    // FixAt depends on.
    Paint(painter, view, nullptr);
}

void TMapView::Paint(QPainter& painter, const MapProjection& view, std::vector<PaintedFix>* painted) const {
    // Paired with the restore at the end, so a caller's painter keeps its own pen, brush and
    // hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRectF(0, 0, view.Width(), view.Height()), MapColours::Background);
    const ScreenPoint c = view.Centre();
    painter.setPen(Qt::NoPen);
    painter.setBrush(MapColours::Ocean);
    if (view.Kind() == ProjectionKind::Orthographic) {
        painter.drawEllipse(QPointF(c.x, c.y), view.Scale(), view.Scale());
    } else {
        const ScreenBox world = view.WorldBox();
        painter.drawRect(QRectF(world.Left, world.Top, world.Width, world.Height));
    }
    // The fine lines go first, so the stronger 30 degree lines cover those they share.
    if (DrawsFineGraticule(view.Zoom()))
        DrawPaths(painter, view, Graticule10(), Pen(MapColours::FineGraticule, 0.6));
    DrawPaths(painter, view, Graticule30(), Pen(MapColours::Graticule, 1));
    DrawPaths(painter, view, coast_, Pen(MapColours::Coast, 1.2));
    // The globe's outline is drawn after graticule and coasts, to cover the ends of lines cut at
    // the limb.
    if (view.Kind() == ProjectionKind::Orthographic) {
        painter.setPen(Pen(MapColours::Graticule, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(c.x, c.y), view.Scale(), view.Scale());
    }
    DrawGeometry(painter, view);
    DrawFixes(painter, view, painted);
    painter.restore();
}

void TMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const MapProjection view = Projection();
    // The old positions are cleared before Paint collects new ones. The view and count stored
    // afterwards are what FixAt compares to tell whether the list still applies.
    painted_.Fixes.clear();
    Paint(painter, view, &painted_.Fixes);
    painted_.View = view;
    painted_.Count = fixes_ ? fixes_->Count() : 0;
}

// Returns the index of the nearest fix within the pick radius of p, or 0 for none.
int TMapView::FixAt(QPointF p) const {
    if (!fixes_)
        return 0;
    const MapProjection view = Projection();
    int best = 0;
    // Distances are compared as squares, which saves a root for each fix.
    double nearest = PickRadius * PickRadius;
    const auto consider = [&](const ScreenPoint& s, int i) {
        const double d = (s.x - p.x()) * (s.x - p.x()) + (s.y - p.y()) * (s.y - p.y());
        // An equally near fix replaces the earlier one only if it is selected; otherwise the first
        // in store order stays.
        if (d <= nearest) {
            // The selected fix wins a tie, since it is drawn on top.
            if (d < nearest || i == selected_)
                best = i;
            nearest = d;
        }
    };
    // On the drawing, the frame on screen already holds every fix within reach, in store order.
    if (painted_.View && SameView(*painted_.View, view) && painted_.Count == fixes_->Count() && p.x() >= 0 &&
        p.y() >= 0 && p.x() <= view.Width() && p.y() <= view.Height()) {
        for (const PaintedFix& f : painted_.Fixes)
            consider(f.at, f.index);
        return best;
    }
    // Taken for a point outside the drawing or a record that no longer matches. It runs in the
    // same order as the recorded list, so ties are settled alike.
    for (int i = 1; i <= fixes_->Count(); ++i) {
        const FixRecord& fix = fixes_->At(i);
        ScreenPoint s;
        if (fix.Valid && view.Project(ToDirection(fix.Position), s))
            consider(s, i);
    }
    return best;
}

void TMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    pressed_ = true;
    dragging_ = false;
    // Position and centre at the press are kept as the fixed reference for the whole drag.
    pressAt_ = event->position();
    pressLat_ = centreLat_;
    pressLon_ = centreLon_;
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ && (event->buttons() & Qt::LeftButton)) {
        const QPointF delta = event->position() - pressAt_;
        // Small movements still count as a click: (1, 1) adds up to 2 and is ignored, (2, 1) to 3
        // and starts a drag. Once started, the drag also follows movements back towards the press.
        if (!dragging_ && delta.manhattanLength() < 3)
            return;
        dragging_ = true;
        globeCentre_.reset(); // the user's own view from now on
        // The total offset is applied to the view at the press, not the last offset to the current
        // view, so rounding does not build up and a centre held at a latitude limit comes back
        // with the pointer. The zoom is the current one, so a wheel turn during the drag is kept.
        const MapProjection from(kind_, pressLat_, pressLon_, zoom_, width(), height());
        // Painted once the queued moves are handled: a drag never waits for a frame per move.
        Apply(from.Dragged(delta.x(), delta.y()));
        return;
    }
    const int index = FixAt(event->position());
    const QString text = index > 0 ? QString::fromLatin1(ListLine(fixes_->At(index))) : QString();
    // The tooltip is touched only when the text changes, not on each move over the same fix.
    if (text != hoverText_) {
        hoverText_ = text;
        if (text.isEmpty())
            QToolTip::hideText();
        else // the tooltip's font is not the program's, which draws the backslash as the degree sign
            QToolTip::showText(event->globalPosition().toPoint(),
                               QString(text).replace(QLatin1Char(DegreeMark), QChar(0x00B0)), this);
    }
}

void TMapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_)
        return QWidget::mouseReleaseEvent(event);
    pressed_ = false;
    // Releasing after a drag ends it without selecting the fix that happens to lie under the
    // pointer.
    if (dragging_) {
        dragging_ = false;
        return;
    }
    if (const int index = FixAt(event->position()); index > 0)
        emit FixClicked(index);
}

void TMapView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one notch of an ordinary wheel; finer devices give fractions. Two notches
    // zoom by 1.25 squared, 1.5625, and one notch back by 0.8, like the window's buttons.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    ZoomBy(std::pow(1.25, steps));
    event->accept();
}

void TMapView::leaveEvent(QEvent* event) {
    // Forgetting the text lets the tooltip appear again when the pointer returns to the same fix.
    hoverText_.clear();
    QWidget::leaveEvent(event);
}
