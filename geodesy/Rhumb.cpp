#include "geodesy/Rhumb.h"

#include <array>
#include <cmath>
#include <string_view>

#include "feedback/Messages.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Trig.h"

// Notation as in Rhumb.h; sigma is the mean of the two latitudes and delta half their difference, so
// phi1 = sigma - delta and phi2 = sigma + delta. Every difference that goes to 0 with dphi is formed from
// delta itself (sin phi2 - sin phi1 = 2 cos sigma sin delta, and so on) and divided by dphi as a divided
// difference, whose value at dphi = 0 is the derivative: a line along a parallel is the limit of the
// lines next to it, with no case of its own but the one where the division would be 0/0.
//
// Internal vectors are long double triples; vectors are rounded only as they are returned.

int16_t msgIllegalSpacing = 0;
int16_t msgIllegalMeridianStep = 0;
int16_t msgRhumbPastPole = 0;

namespace {

// A fix's latitude with its cosine and sine, taken from the vector's components (well conditioned
// next to the poles, where the cosine is small) and not from the angle.
struct LatitudeReading {
    long double Phi;
    long double Cos;
    long double Sin;
};

// The geocentric latitude of v's direction; across is the length of (x, y), scaled by `squeeze` for the
// geodetic latitude (tan phi = z / ((1 - e^2) across)).
LatitudeReading ReadLatitude(const Vector& v, long double squeeze) {
    const long double across = Hypotenuse(v.x, v.y) * squeeze;
    const long double z = v.z;
    const long double r = Hypotenuse(across, z);
    return LatitudeReading{ArcTangent2(z, across), across / r, z / r};
}

// A latitude reached as an angle.
LatitudeReading FromAngle(long double phi) {
    const SineCosine sc = SinCos(phi);
    return LatitudeReading{phi, sc.Cos, sc.Sin};
}

// lambda2 - lambda1 the shorter way round, in (-pi, pi]; a half turn is +pi.
long double LongitudeDifference(const Vector& from, const Vector& to) {
    long double d = Longitude(to) - Longitude(from);
    if (d > Pi)
        d -= TwoPi;
    else if (d <= -Pi)
        d += TwoPi;
    return d;
}

// The isometric latitude between two latitudes: dpsi, and dpsi / dphi (sec phi - e^2 cos phi /
// (1 - e^2 sin^2 phi) where dphi = 0). On the ellipsoid psi = asinh(tan phi) - e atanh(e sin phi); both
// differences come from one of their own functions: asinh t2 - asinh t1 = asinh(t2 sec phi1 -
// t1 sec phi2) = asinh((sin phi2 - sin phi1) / (cos phi1 cos phi2)), atanh u2 - atanh u1 =
// atanh((u2 - u1) / (1 - u1 u2)). The second term is at most e^2 of the first, so they do not cancel.
struct Isometric {
    long double DPsi;
    long double Ratio; // dpsi / dphi
};

Isometric IsometricDifference(const LatitudeReading& p1, const LatitudeReading& p2, long double e) {
    const long double dPhi = p2.Phi - p1.Phi;
    const long double e2 = e * e;
    if (dPhi == 0)
        return Isometric{0, 1 / p1.Cos - e2 * p1.Cos / (1 - e2 * p1.Sin * p1.Sin)};
    const long double delta = dPhi / 2;
    const long double dSin = 2 * Cos(p1.Phi + delta) * Sin(delta); // sin phi2 - sin phi1
    long double dPsi = asinhl(dSin / (p1.Cos * p2.Cos));
    if (e != 0)
        dPsi -= e * atanhl(e * dSin / (1 - e2 * p1.Sin * p2.Sin));
    return Isometric{dPsi, dPsi / dPhi};
}

// The meridian's radius of curvature, rho = a (1 - e^2) / (1 - e^2 sin^2 phi)^(3/2), in the third
// flattening n = f / (2 - f): 1 - e^2 sin^2 phi = |1 + n exp(2 i phi)|^2 / (1 + n)^2, so
// rho = a (1 - n)^2 (1 + n) |1 + n exp(2 i phi)|^-3, and with (1 + n z)^(-3/2) = sum a_j (-n z)^j,
// a_j = (2j + 1)!! / (2^j j!), rho = Scale (B_0 + sum_k B_k cos 2k phi), B_k = (1 or 2) (-n)^k
// sum_l a_l a_(l+k) n^(2l). Terms up to n^16 are kept: n^9 is already below 1e-24.
constexpr int MeridianOrder = 8;

struct MeridianSeries {
    long double Scale; // km
    std::array<long double, MeridianOrder + 1> B;
};

constexpr MeridianSeries MakeMeridianSeries() {
    const long double n = Flattening / (2 - Flattening);
    std::array<long double, 2 * MeridianOrder + 1> a{};
    a[0] = 1;
    for (int j = 0; j + 1 < static_cast<int>(a.size()); ++j)
        a[j + 1] = a[j] * (2 * j + 3) / (2 * j + 2);
    MeridianSeries series{EquatorialRadius * (1 - n) * (1 - n) * (1 + n), {}};
    long double minusNToK = 1;
    for (int k = 0; k <= MeridianOrder; ++k) {
        long double sum = 0, nToTwoL = 1;
        for (int l = 0; 2 * l + k <= 2 * MeridianOrder; ++l) {
            sum += a[l] * a[l + k] * nToTwoL;
            nToTwoL *= n * n;
        }
        series.B[k] = (k == 0 ? 1 : 2) * minusNToK * sum;
        minusNToK *= -n;
    }
    return series;
}

constexpr MeridianSeries Meridian = MakeMeridianSeries();

// dM / dphi between two latitudes, km per radian: the mean of rho over [phi1, phi2], which is
// Scale (B_0 + sum_k B_k cos(2k sigma) sinc(2k delta)), rho itself where dphi = 0. cos 2k sigma and
// sin 2k delta by the recurrences of multiple angles.
long double MeanMeridianRadius(const LatitudeReading& p1, const LatitudeReading& p2) {
    const long double delta = (p2.Phi - p1.Phi) / 2;
    const SineCosine twoSigma = SinCos(p1.Phi + p2.Phi), twoDelta = SinCos(2 * delta);
    long double cosPrev = 1, cosK = twoSigma.Cos; // cos 2(k-1) sigma, cos 2k sigma
    long double sinPrev = 0, sinK = twoDelta.Sin; // sin 2(k-1) delta, sin 2k delta
    long double sum = 0;
    for (int k = 1; k <= MeridianOrder; ++k) {
        const long double sinc = delta == 0 ? 1 : sinK / (2 * k * delta);
        sum += Meridian.B[k] * cosK * sinc;
        const long double cosNext = 2 * twoSigma.Cos * cosK - cosPrev;
        const long double sinNext = 2 * twoDelta.Cos * sinK - sinPrev;
        cosPrev = cosK, cosK = cosNext;
        sinPrev = sinK, sinK = sinNext;
    }
    return Meridian.Scale * (Meridian.B[0] + sum);
}

// The rhumb line between two fixes whose latitudes are read, on a surface with eccentricity e whose
// mean meridian radius between them (in units of the returned length per radian) is rho.
template <typename MeanRadius>
RhumbResult Rhumb(const Vector& from, const Vector& to, const LatitudeReading& p1, const LatitudeReading& p2,
                  long double e, MeanRadius&& meanRadius) {
    const long double dPhi = p2.Phi - p1.Phi;
    if (IsPole(from) || IsPole(to))
        return RhumbResult{std::fabs(meanRadius(p1, p2) * dPhi), dPhi >= 0 ? 0 : Pi};
    const long double dLambda = LongitudeDifference(from, to);
    if (dPhi == 0 && dLambda == 0)
        return RhumbResult{0, 0};
    const Isometric iso = IsometricDifference(p1, p2, e);
    const long double rho = meanRadius(p1, p2);
    // Along the line dM = rho dphi and the length across the meridians is dlambda dM / dpsi.
    const long double length = Hypotenuse(rho * dPhi, rho / iso.Ratio * dLambda);
    return RhumbResult{length, ArcTangent2(dLambda, iso.DPsi)};
}

// Unit long double triples: a Vector rounds its components to doubles when it stores them, these keep
// the extended precision between the steps of a route.
struct Triple {
    long double x, y, z;
};

Triple Unit(const Vector& v) {
    const long double r = VectorLength(v);
    return Triple{v.x / r, v.y / r, v.z / r};
}

Triple Cross(const Triple& a, const Triple& b) {
    return Triple{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

long double Dot(const Triple& a, const Triple& b) {
    return (a.x * b.x + a.y * b.y) + a.z * b.z;
}

long double Length(const Triple& a) {
    return std::sqrt(Dot(a, a));
}

// The plane of the great arc from `from` to `to`: the ends as unit triples, the unit normal `Pole`
// (from x to), `Ahead` a quarter circle along it from Start towards Finish, and the arc's length in
// radians. Equal directions give Length 0 and no Pole or Ahead.
struct ArcFrame {
    Triple Start, Finish, Pole, Ahead;
    long double Length;
};

ArcFrame Frame(const Vector& from, const Vector& to) {
    ArcFrame f{Unit(from), Unit(to), {}, {}, 0};
    const Triple normal = Cross(f.Start, f.Finish);
    const long double sine = Length(normal);
    if (sine == 0)
        return f;
    f.Pole = Triple{normal.x / sine, normal.y / sine, normal.z / sine};
    f.Ahead = Cross(f.Pole, f.Start);
    f.Length = ArcTangent2(sine, Dot(f.Start, f.Finish));
    return f;
}

Vector Rounded(const Triple& t) {
    return Vector::Rounded(t.x, t.y, t.z);
}

// A waypoint that would lie this near the end of the route (radians) is the end itself to the storage
// step of a vector's components.
constexpr long double RouteEndGap = 1e-12L;
// A meridian this near a fix's longitude (radians) is that fix's own.
constexpr long double OwnMeridian = 1e-11L;
// A great circle whose pole lies this near the equator (|Pole.z|) passes within as many radians of the
// poles and counts as a meridian circle.
constexpr long double MeridianCircle = 1e-9L;
// A rhumb line that would end this far beyond a pole (radians of latitude) ends at it.
constexpr long double PoleOvershoot = 1e-12L;

// The multiples k step of lonStep strictly between lo and hi, ascending, appended to out.
void AppendMultiples(long double lo, long double hi, long double step, std::vector<long double>& out) {
    for (long double k = std::floor(lo / step); k * step < hi; ++k)
        if (k * step > lo)
            out.push_back(k * step);
}

} // namespace

RhumbResult RhumbInverse(const Vector& from, const Vector& to) {
    return Rhumb(from, to, ReadLatitude(from, 1), ReadLatitude(to, 1), 0,
                 [](const LatitudeReading&, const LatitudeReading&) { return 1.0L; });
}

RhumbResult EllipsoidRhumbInverse(const Vector& from, const Vector& to) {
    static const long double e = std::sqrt(EccentricitySquared);
    RhumbResult r =
        Rhumb(from, to, ReadLatitude(from, OneMinusE2), ReadLatitude(to, OneMinusE2), e, MeanMeridianRadius);
    r.Length /= SphereRadius;
    return r;
}

Vector RhumbDestination(const Vector& from, long double course, long double length) {
    if (!std::isfinite(course) || !std::isfinite(length))
        throw InvalidOpError();
    if (IsPole(from))
        throw Error(msgPoles);
    if (length == 0)
        return from;
    const LatitudeReading p1 = ReadLatitude(from, 1);
    const SineCosine c = SinCos(course);
    const long double phi2 = p1.Phi + length * c.Cos;
    if (std::fabs(phi2) >= HalfPi) {
        if (std::fabs(phi2) > HalfPi + PoleOvershoot)
            throw Error(msgRhumbPastPole);
        return phi2 > 0 ? NorthPole : Vector{0.0, 0.0, -1.0};
    }
    // dlambda = tan(course) dpsi = length sin(course) dpsi / dphi, which holds along a parallel too.
    const Isometric iso = IsometricDifference(p1, FromAngle(phi2), 0);
    long double lambda2 = std::remainder(Longitude(from) + length * c.Sin * iso.Ratio, TwoPi);
    if (lambda2 <= -Pi)
        lambda2 = Pi;
    return VectorFromGeocentric(phi2, lambda2);
}

std::vector<Vector> GreatCircleWaypoints(const Vector& from, const Vector& to, long double spacing) {
    if (!(spacing > 0))
        throw Error(msgIllegalSpacing);
    if (SameOrOpposing(from, to, OpposingOnly))
        throw Error(msgSameOrOpposing);
    const ArcFrame arc = Frame(from, to);
    const long double reach = arc.Length - RouteEndGap; // waypoints lie before it
    const long double steps = reach / spacing;
    if (!(steps <= MaxRoutePoints - 1))
        throw Error(msgIllegalSpacing);
    const int inner = steps > 0 ? static_cast<int>(std::ceil(steps)) - 1 : 0;
    std::vector<Vector> points;
    points.reserve(inner + 2);
    points.push_back(from);
    for (int k = 1; k <= inner; ++k) {
        const SineCosine t = SinCos(k * spacing);
        const Triple& s = arc.Start;
        const Triple& a = arc.Ahead;
        points.push_back(
            Rounded({s.x * t.Cos + a.x * t.Sin, s.y * t.Cos + a.y * t.Sin, s.z * t.Cos + a.z * t.Sin}));
    }
    points.push_back(to);
    return points;
}

std::vector<Vector> GreatCircleMeridians(const Vector& from, const Vector& to, long double lonStep) {
    if (!(lonStep > 0) || !std::isfinite(lonStep))
        throw Error(msgIllegalMeridianStep);
    if (SameOrOpposing(from, to, OpposingOnly))
        throw Error(msgSameOrOpposing);
    if (SameOrOpposing(from, to, SameOrOpposite) || IsPole(from) || IsPole(to))
        return {from, to};
    const ArcFrame arc = Frame(from, to);
    const Triple& n = arc.Pole;
    if (std::fabs(n.z) <= MeridianCircle)
        return {from, to};
    // Along the arc the longitude moves the way of n.z (the z component of from x ahead), less than a
    // half turn. A westward arc is walked as its mirror image in the meridian plane of longitude 0.
    long double dLambda = LongitudeDifference(from, to);
    if (n.z > 0 && dLambda < 0)
        dLambda += TwoPi;
    else if (n.z < 0 && dLambda > 0)
        dLambda -= TwoPi;
    const long double sign = dLambda < 0 ? -1 : 1;
    const long double start = sign * Longitude(from);
    const long double end = start + sign * dLambda;
    if (!((end - start) / lonStep <= MaxRoutePoints))
        throw Error(msgIllegalMeridianStep);
    std::vector<long double> meridians;
    if (end <= Pi) {
        AppendMultiples(start + OwnMeridian, end - OwnMeridian, lonStep, meridians);
    } else { // across the antimeridian, which is counted once, as +pi
        AppendMultiples(start + OwnMeridian, std::fmin(end - OwnMeridian, Pi + OwnMeridian), lonStep,
                        meridians);
        AppendMultiples(-Pi + OwnMeridian, end - TwoPi - OwnMeridian, lonStep, meridians);
    }
    if (meridians.size() > static_cast<std::size_t>(MaxRoutePoints - 2))
        throw Error(msgIllegalMeridianStep);
    // The circle meets the meridian plane of longitude mu in (|n.z| cos mu, |n.z| sin mu,
    // -sgn(n.z) (n.x cos mu + n.y sin mu)), up to scale, on the half plane of mu.
    const long double up = n.z > 0 ? -1 : 1;
    const long double across = std::fabs(n.z);
    std::vector<Vector> points;
    points.reserve(meridians.size() + 2);
    points.push_back(from);
    for (const long double m : meridians) {
        const SineCosine mu = SinCos(sign * m);
        const Triple p{across * mu.Cos, across * mu.Sin, up * (n.x * mu.Cos + n.y * mu.Sin)};
        const long double r = Length(p);
        points.push_back(Rounded({p.x / r, p.y / r, p.z / r}));
    }
    points.push_back(to);
    return points;
}

RouteVertex Vertex(const Vector& from, const Vector& to) {
    if (SameOrOpposing(from, to, SameOrOpposite))
        throw Error(msgSameOrOpposing);
    const ArcFrame arc = Frame(from, to);
    const Triple& n = arc.Pole;
    const long double across = Hypotenuse(n.x, n.y);
    if (across == 0)
        return RouteVertex{from, true}; // the equator: every point is as far from the poles
    // The north vertex: z less its part along the pole, (-n.x n.z, -n.y n.z, 1 - n.z^2) / across, with
    // 1 - n.z^2 = across^2.
    const Triple north{-n.x * n.z / across, -n.y * n.z / across, across};
    const Triple south{-north.x, -north.y, -north.z};
    // On the arc: sin of the angle from Start to p and from p to Finish along the way of travel both
    // at least 0 (the arc is shorter than a half circle); the ends count, to the rounding of a product.
    constexpr long double endSlack = 1e-15L;
    const auto onArc = [&arc](const Triple& p) {
        return Dot(Cross(arc.Start, p), arc.Pole) >= -endSlack &&
               Dot(Cross(p, arc.Finish), arc.Pole) >= -endSlack;
    };
    if (onArc(north))
        return RouteVertex{Rounded(north), true};
    if (onArc(south))
        return RouteVertex{Rounded(south), true};
    const long double z1 = from.z, z2 = to.z; // as stored: mirrored latitudes tie exactly
    const long double farther = std::fabs(z1) == std::fabs(z2) ? 1 : std::fabs(z1) > std::fabs(z2) ? z1 : z2;
    return RouteVertex{Rounded(farther >= 0 ? north : south), false};
}

void InitRoutes() {
    static constexpr std::string_view kIllegalSpacing = "Illegal spacing (<=0 or >10000 points)";
    static constexpr std::string_view kIllegalMeridianStep = "Illegal meridian step (<=0 or >10000)";
    static constexpr std::string_view kRhumbPastPole = "Rhumb line cannot pass a pole";
    static bool added = false;
    if (added)
        return;
    added = true;
    msgIllegalSpacing = AddMessage(kIllegalSpacing);
    msgIllegalMeridianStep = AddMessage(kIllegalMeridianStep);
    msgRhumbPastPole = AddMessage(kRhumbPastPole);
}
