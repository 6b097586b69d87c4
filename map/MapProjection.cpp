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

} // namespace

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
    else
        scale_ = zoom_ * std::min(width_ / (2 * DPi), height_ / DPi);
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
    out = Flat(RelativeLongitude(d), LatitudeOf(d));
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
    const double lat = centreLat_ + v;
    if (u < -DPi || u > DPi || lat < -DPi / 2 || lat > DPi / 2)
        return false;
    out = DirectionFromLatLon(lat, centreLon_ + u);
    return true;
}

void MapProjection::ProjectPath(const std::vector<Direction>& path, std::vector<ScreenPath>& out) const {
    if (path.empty())
        return;
    if (kind_ == ProjectionKind::Orthographic)
        ProjectOrthographic(path, out);
    else
        ProjectEquirectangular(path, out);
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

void MapProjection::ProjectEquirectangular(const std::vector<Direction>& path,
                                           std::vector<ScreenPath>& out) const {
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
            const double seamLat = da * db < 0 ? LatitudeOf(Crossing(path[i - 1], path[i], da, db)) : lat;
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
    return MapProjection(kind_, centreLat_ + dy / scale_, centreLon_ - dx / scale_, zoom_, width_, height_);
}

MapProjection MapProjection::Zoomed(double zoom) const {
    return MapProjection(kind_, centreLat_, centreLon_, zoom, width_, height_);
}

MapProjection MapProjection::CentredOn(const Direction& d) const {
    return MapProjection(kind_, LatitudeOf(d), LongitudeOf(d), zoom_, width_, height_);
}
