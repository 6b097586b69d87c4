#pragma once
// The map's three projections of the sphere onto the window, and the clipping of paths drawn on them.
//
// Notation: a Direction is a unit vector from the Earth's centre in double (the engine's vectors and the
// coastlines converted), x towards latitude 0 / longitude 0, y towards 90 deg E, z towards the North
// Pole; the map's latitude is the geocentric one, the direction's own. Screen coordinates are pixels
// with x to the right and y downwards, (0, 0) the top left corner of the drawing, (width / 2,
// height / 2) its centre. Angles are radians.

#include <numbers>
#include <vector>

#include "geodesy/Vector.h"

struct Direction {
    double x = 0, y = 0, z = 0;
};

inline Direction ToDirection(const Vector& v) {
    return Direction{v.x, v.y, v.z};
}
inline double Dot(const Direction& a, const Direction& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The direction of geocentric latitude lat and longitude lon (radians).
Direction DirectionFromLatLon(double lat, double lon);
// Geocentric latitude in [-pi/2, pi/2] and longitude in (-pi, pi] (0 on the polar axis).
double LatitudeOf(const Direction& d);
double LongitudeOf(const Direction& d);
// a scaled to unit length; a null vector stays null.
Direction Normalized(const Direction& a);

struct ScreenPoint {
    double x = 0, y = 0;
};
// A rectangle of the screen: its top left corner and its size in pixels.
struct ScreenBox {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};
// A projected path: pieces that are drawn as separate polylines.
using ScreenPath = std::vector<ScreenPoint>;

enum class ProjectionKind {
    Orthographic,    // the globe seen from far away above the centre; the far side is hidden
    Equirectangular, // longitude and latitude as x and y at one scale, the seam opposite the centre
    Mercator, // the navigator's chart: a course of constant azimuth is a straight line; to MercatorLimit
};

// The chart's latitudes: directions farther north or south than this are not shown on it (85 deg).
inline constexpr double MercatorLimit = 85 * std::numbers::pi / 180;
// The isometric latitude of latitude lat in (-pi/2, pi/2): ln(tan(pi/4 + lat/2)), the chart's northing
// in units of its scale, 0 at the equator.
double IsometricLatitude(double lat);
// The latitude whose isometric latitude is psi.
double LatitudeOfIsometric(double psi);

// One view of the map: a projection, its centre and zoom, and the drawing's size in pixels.
// Zoom 1 shows the whole globe (orthographic: a disc of 0.45 * the smaller side in radius) or the whole
// world (equirectangular: 360 deg by 180 deg fitted into the drawing; Mercator: 360 deg across the
// drawing's width, and of the band between the parallels of MercatorLimit as much as its height holds);
// zoom 2 doubles every length. The chart's centre is kept where the view stays within that band (on
// the equator while the band is lower than the drawing).
class MapProjection {
public:
    MapProjection(ProjectionKind kind, double centreLat, double centreLon, double zoom, int width,
                  int height);

    ProjectionKind Kind() const { return kind_; }
    double CentreLat() const { return centreLat_; }
    double CentreLon() const { return centreLon_; }
    double Zoom() const { return zoom_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels per radian at the centre: the globe's radius, or the scale of longitude and latitude (of
    // longitude and isometric latitude on the chart).
    double Scale() const { return scale_; }
    ScreenPoint Centre() const { return {width_ / 2.0, height_ / 2.0}; }

    // The pixel of d; false (and out unchanged) when d is on the hidden side of the globe or, on the
    // chart, farther than MercatorLimit from the equator. The equirectangular projection shows every
    // direction; on it and on the chart the longitude opposite the centre is at the left edge.
    bool Project(const Direction& d, ScreenPoint& out) const;
    // The direction shown at pixel p; false when p is off the globe or outside the world's rectangle (the
    // chart's band).
    bool Unproject(const ScreenPoint& p, Direction& out) const;
    // Where the flat map's world or the chart's band lies on the screen (the globe: its disc's square).
    ScreenBox WorldBox() const;

    // Appends the pieces of the path through the directions of path (each step a short piece of great
    // circle, drawn straight): an orthographic piece ends on the globe's limb where the path goes behind
    // the globe, an equirectangular or Mercator one at the map's edge where it crosses the seam,
    // continuing from the other edge; a Mercator piece also ends on the parallel of MercatorLimit where
    // the path leaves the band, and the next begins there where it comes back.
    void ProjectPath(const std::vector<Direction>& path, std::vector<ScreenPath>& out) const;

    // The view after dragging by (dx, dy) pixels: the globe turns under the pointer, the flat map and the
    // chart slide; the centre's latitude stays within [-pi/2, pi/2] (the chart's within its band) and its
    // longitude within (-pi, pi].
    MapProjection Dragged(double dx, double dy) const;
    // The view at another zoom, limited to [1, 64].
    MapProjection Zoomed(double zoom) const;
    // The view centred on d.
    MapProjection CentredOn(const Direction& d) const;

private:
    // Longitude relative to the centre's, in (-pi, pi].
    double RelativeLongitude(const Direction& d) const;
    // The pixel of relative longitude relLon and latitude lat on the flat map or the chart.
    ScreenPoint Flat(double relLon, double lat) const;
    // The pixel of d on the globe, visible or not.
    ScreenPoint Globe(const Direction& d) const;
    void ProjectOrthographic(const std::vector<Direction>& path, std::vector<ScreenPath>& out) const;
    // The flat map's and the chart's pieces, cut at the seam.
    void ProjectFlat(const std::vector<Direction>& path, std::vector<ScreenPath>& out) const;

    ProjectionKind kind_;
    double centreLat_, centreLon_, zoom_;
    int width_, height_;
    double scale_;
    double centrePsi_ = 0;            // the chart's: the isometric latitude of the centre
    Direction centre_, east_, north_; // the orthographic view's axes
};

inline constexpr double MinZoom = 1;
inline constexpr double MaxZoom = 64;

// The zoom as the status line gives it: rounded to one decimal, halves away from zero (1.953 is 2.0).
double ShownZoom(double zoom);
// The lines of latitude and longitude every 10 deg are drawn from this shown zoom on, so that the
// zoom the status line gives and the lines drawn always agree.
inline constexpr double FineGraticuleZoom = 2;
inline bool DrawsFineGraticule(double zoom) {
    return ShownZoom(zoom) >= FineGraticuleZoom;
}
