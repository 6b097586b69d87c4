#include "map/MapProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DPi = std::numbers::pi;

// (-pi, pi].
double WrapAngle(double a) {
    a = std::remainder(a, 2 * DPi);
    return a <= -DPi ? a + 2 * DPi : a;
}

// The point where the great-circle step from a to b meets the plane through the centre with normal n,
// given the sides da = a.n and db = b.n of opposite signs.
Direction Crossing(const Direction& a, const Direction& b, double da, double db) {
    const double t = da / (da - db);
    return Normalized(Direction{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)});
}

// Whether d is within the chart's band.
bool InBand(const Direction& d) {
    return std::fabs(LatitudeOf(d)) <= MercatorLimit;
}

// Where the great-circle step from inside, within the chart's band, to outside, beyond it, meets the
// band's parallel on outside's side: found by halving on the step's chord, then put on that parallel.
Direction BandCrossing(const Direction& inside, const Direction& outside) {
    double in = 0, out = 1;
    const auto at = [&](double t) {
        return Normalized(Direction{inside.x + t * (outside.x - inside.x),
                                    inside.y + t * (outside.y - inside.y),
                                    inside.z + t * (outside.z - inside.z)});
    };
    for (int i = 0; i < 60; ++i) {
        const double t = (in + out) / 2;
        (InBand(at(t)) ? in : out) = t;
    }
    return DirectionFromLatLon(outside.z > 0 ? MercatorLimit : -MercatorLimit, LongitudeOf(at(in)));
}

// The stretches of path within the chart's band, each step that leaves or enters the band ending or
// beginning on its parallel. A stretch of a single point is left out.
std::vector<std::vector<Direction>> CutAtBand(const std::vector<Direction>& path) {
    std::vector<std::vector<Direction>> stretches;
    std::vector<Direction> stretch;
    const auto finish = [&] {
        if (stretch.size() >= 2)
            stretches.push_back(std::move(stretch));
        stretch.clear();
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool is = InBand(path[i]);
        if (i > 0 && is != InBand(path[i - 1])) {
            if (is) {
                stretch.push_back(BandCrossing(path[i], path[i - 1]));
            } else {
                stretch.push_back(BandCrossing(path[i - 1], path[i]));
                finish();
            }
        }
        if (is)
            stretch.push_back(path[i]);
    }
    finish();
    return stretches;
}

} // namespace

double IsometricLatitude(double lat) {
    return std::asinh(std::tan(lat));
}

double LatitudeOfIsometric(double psi) {
    return std::atan(std::sinh(psi));
}

Direction DirectionFromLatLon(double lat, double lon) {
    const double c = std::cos(lat);
    return Direction{c * std::cos(lon), c * std::sin(lon), std::sin(lat)};
}

double LatitudeOf(const Direction& d) {
    return std::asin(std::clamp(d.z, -1.0, 1.0));
}

double LongitudeOf(const Direction& d) {
    return d.x == 0 && d.y == 0 ? 0 : std::atan2(d.y, d.x);
}

Direction Normalized(const Direction& a) {
    const double n = std::sqrt(Dot(a, a));
    return n > 0 ? Direction{a.x / n, a.y / n, a.z / n} : a;
}

double ShownZoom(double zoom) {
    return std::round(zoom * 10) / 10;
}

MapProjection::MapProjection(ProjectionKind kind, double centreLat, double centreLon, double zoom, int width,
                             int height)
    : kind_(kind), centreLat_(std::clamp(centreLat, -DPi / 2, DPi / 2)), centreLon_(WrapAngle(centreLon)),
      zoom_(std::clamp(zoom, MinZoom, MaxZoom)), width_(std::max(width, 1)), height_(std::max(height, 1)) {
    if (kind_ == ProjectionKind::Orthographic)
        scale_ = zoom_ * 0.45 * std::min(width_, height_);
    else if (kind_ == ProjectionKind::Equirectangular)
        scale_ = zoom_ * std::min(width_ / (2 * DPi), height_ / DPi);
    else
        scale_ = zoom_ * width_ / (2 * DPi);
    if (kind_ == ProjectionKind::Mercator) {
        // The centre is kept where the drawing's top and bottom stay within the band.
        const double room = std::max(0.0, IsometricLatitude(MercatorLimit) - height_ / 2.0 / scale_);
        centrePsi_ = IsometricLatitude(std::clamp(centreLat_, -MercatorLimit, MercatorLimit));
        if (std::fabs(centrePsi_) > room) {
            centrePsi_ = std::clamp(centrePsi_, -room, room);
            centreLat_ = LatitudeOfIsometric(centrePsi_);
        }
    }
    centre_ = DirectionFromLatLon(centreLat_, centreLon_);
    const double sLat = centre_.z, cLat = std::cos(centreLat_);
    const double sLon = std::sin(centreLon_), cLon = std::cos(centreLon_);
    east_ = Direction{-sLon, cLon, 0};
    north_ = Direction{-sLat * cLon, -sLat * sLon, cLat};
}

double MapProjection::RelativeLongitude(const Direction& d) const {
    const double lon = LongitudeOf(d) - centreLon_; // within (-2 pi, 2 pi)
    return lon > DPi ? lon - 2 * DPi : lon <= -DPi ? lon + 2 * DPi : lon;
}

ScreenPoint MapProjection::Flat(double relLon, double lat) const {
    if (kind_ == ProjectionKind::Mercator)
        return {width_ / 2.0 + scale_ * relLon,
                height_ / 2.0 - scale_ * (IsometricLatitude(lat) - centrePsi_)};
    return {width_ / 2.0 + scale_ * relLon, height_ / 2.0 - scale_ * (lat - centreLat_)};
}

ScreenPoint MapProjection::Globe(const Direction& d) const {
    return {width_ / 2.0 + scale_ * Dot(d, east_), height_ / 2.0 - scale_ * Dot(d, north_)};
}

bool MapProjection::Project(const Direction& d, ScreenPoint& out) const {
    if (kind_ == ProjectionKind::Orthographic) {
        if (Dot(d, centre_) < 0)
            return false;
        out = Globe(d);
        return true;
    }
    const double lat = LatitudeOf(d);
    if (kind_ == ProjectionKind::Mercator && std::fabs(lat) > MercatorLimit)
        return false;
    out = Flat(RelativeLongitude(d), lat);
    return true;
}

bool MapProjection::Unproject(const ScreenPoint& p, Direction& out) const {
    const double u = (p.x - width_ / 2.0) / scale_;
    const double v = (height_ / 2.0 - p.y) / scale_;
    if (kind_ == ProjectionKind::Orthographic) {
        const double r2 = u * u + v * v;
        if (r2 > 1)
            return false;
        const double w = std::sqrt(1 - r2);
        out = Normalized(Direction{w * centre_.x + u * east_.x + v * north_.x,
                                   w * centre_.y + u * east_.y + v * north_.y,
                                   w * centre_.z + u * east_.z + v * north_.z});
        return true;
    }
    if (kind_ == ProjectionKind::Mercator) {
        const double psi = centrePsi_ + v;
        if (u < -DPi || u > DPi || std::fabs(psi) > IsometricLatitude(MercatorLimit))
            return false;
        out = DirectionFromLatLon(LatitudeOfIsometric(psi), centreLon_ + u);
        return true;
    }
    const double lat = centreLat_ + v;
    if (u < -DPi || u > DPi || lat < -DPi / 2 || lat > DPi / 2)
        return false;
    out = DirectionFromLatLon(lat, centreLon_ + u);
    return true;
}

ScreenBox MapProjection::WorldBox() const {
    const ScreenPoint c = Centre();
    if (kind_ == ProjectionKind::Orthographic)
        return {c.x - scale_, c.y - scale_, 2 * scale_, 2 * scale_};
    if (kind_ == ProjectionKind::Mercator) {
        const double psi = IsometricLatitude(MercatorLimit);
        return {c.x - scale_ * DPi, c.y - scale_ * (psi - centrePsi_), 2 * DPi * scale_, 2 * psi * scale_};
    }
    return {c.x - scale_ * DPi, c.y - scale_ * (DPi / 2 - centreLat_), 2 * DPi * scale_, DPi * scale_};
}

void MapProjection::ProjectPath(const std::vector<Direction>& path, std::vector<ScreenPath>& out) const {
    if (path.empty())
        return;
    if (kind_ == ProjectionKind::Orthographic)
        ProjectOrthographic(path, out);
    else if (kind_ == ProjectionKind::Equirectangular)
        ProjectFlat(path, out);
    else
        for (const std::vector<Direction>& stretch : CutAtBand(path))
            ProjectFlat(stretch, out);
}

void MapProjection::ProjectOrthographic(const std::vector<Direction>& path,
                                        std::vector<ScreenPath>& out) const {
    ScreenPath piece;
    double prevSide = Dot(path[0], centre_);
    if (prevSide >= 0)
        piece.push_back(Globe(path[0]));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double side = Dot(path[i], centre_);
        const bool was = prevSide >= 0, is = side >= 0;
        if (was != is) {
            // The step crosses the limb: the visible piece ends or starts on it.
            piece.push_back(Globe(Crossing(path[i - 1], path[i], prevSide, side)));
            if (was) {
                out.push_back(std::move(piece));
                piece.clear();
            }
        }
        if (is)
            piece.push_back(Globe(path[i]));
        prevSide = side;
    }
    if (piece.size() >= 2)
        out.push_back(std::move(piece));
}

void MapProjection::ProjectFlat(const std::vector<Direction>& path, std::vector<ScreenPath>& out) const {
    // The seam is the half meridian opposite the centre; the plane of the centre's meridian has the
    // normal east_, on whose positive side the relative longitudes are positive.
    // A pole has no longitude of its own: it takes that of its neighbour on the path, so a meridian
    // ends at the top or bottom edge straight above or below itself.
    const auto atPole = [](const Direction& d) { return std::fabs(d.x) < 1e-12 && std::fabs(d.y) < 1e-12; };
    ScreenPath piece;
    double prevLon = RelativeLongitude(path[0]);
    if (atPole(path[0]))
        for (const Direction& d : path)
            if (!atPole(d)) {
                prevLon = RelativeLongitude(d);
                break;
            }
    piece.push_back(Flat(prevLon, LatitudeOf(path[0])));
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double lon = atPole(path[i]) ? prevLon : RelativeLongitude(path[i]);
        const double lat = LatitudeOf(path[i]);
        if (std::fabs(lon - prevLon) > DPi) {
            // A jump of more than half the world is a step across the seam: it ends at one edge and goes on
            // from the other, at the latitude where the step meets the seam.
            const double da = Dot(path[i - 1], east_), db = Dot(path[i], east_);
            double seamLat = da * db < 0 ? LatitudeOf(Crossing(path[i - 1], path[i], da, db)) : lat;
            if (kind_ == ProjectionKind::Mercator) // a step within the band meets the seam within it
                seamLat = std::clamp(seamLat, -MercatorLimit, MercatorLimit);
            const double edge = prevLon > 0 ? DPi : -DPi;
            piece.push_back(Flat(edge, seamLat));
            if (piece.size() >= 2)
                out.push_back(std::move(piece));
            piece.clear();
            piece.push_back(Flat(-edge, seamLat));
        }
        piece.push_back(Flat(lon, lat));
        prevLon = lon;
    }
    if (piece.size() >= 2)
        out.push_back(std::move(piece));
}

MapProjection MapProjection::Dragged(double dx, double dy) const {
    if (kind_ == ProjectionKind::Mercator)
        return MapProjection(kind_, LatitudeOfIsometric(centrePsi_ + dy / scale_), centreLon_ - dx / scale_,
                             zoom_, width_, height_);
    return MapProjection(kind_, centreLat_ + dy / scale_, centreLon_ - dx / scale_, zoom_, width_, height_);
}

MapProjection MapProjection::Zoomed(double zoom) const {
    return MapProjection(kind_, centreLat_, centreLon_, zoom, width_, height_);
}

MapProjection MapProjection::CentredOn(const Direction& d) const {
    return MapProjection(kind_, LatitudeOf(d), LongitudeOf(d), zoom_, width_, height_);
}
