#include "geodesy/Ellipsoid.h"

#include <array>
#include <cmath>

#include "feedback/Messages.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/GreatArc.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/KarneyGeodesic.h"
#include "geodesy/Trig.h"

// Notation of the geodesic: U1, U2 reduced latitudes of the two fixes; lambda the longitude difference
// on the auxiliary sphere, L on the ellipsoid; sigma the angular distance on the auxiliary sphere,
// sigma_m that of the line's midpoint from the equator crossing; alpha the azimuth of the geodesic at
// the equator. A and B are the series coefficients of the distance, in terms of k1.

long double EllipsoidRadius(const Vector& v) {
    const long double x = v.x, y = v.y;
    return PolarRadius / std::sqrt(1 - EccentricitySquared * (x * x + y * y));
}

long double RombergIntegral(const std::function<long double(long double)>& f, long double lo, long double hi,
                            long double eps) {
    if (eps <= 0)
        throw Error(errRombergTolerance);
    constexpr int kLevels = 20;
    // Rows indexed 1..20 as the levels; entry 0 is unused.
    std::array<long double, kLevels + 1> previous{};
    std::array<long double, kLevels + 1> current{};

    int k = 1;
    int32_t n = 3;
    long double h = (hi - lo) / 3;

    // Trapezoids on three panels; the ends first, f(lo) before f(hi).
    const long double atLo = f(lo);
    const long double atHi = f(hi);
    long double sum = (atLo + atHi) * 0.5L;
    long double x = lo;
    for (int32_t i = 1; i < n; ++i) {
        x = x + h;
        sum = f(x) + sum;
    }
    previous[1] = sum * h;

    for (;;) {
        // The midpoints of the current panels, reached by repeated addition.
        x = lo - h * 0.5L;
        sum = 0;
        for (int32_t i = 0; i < n; ++i) {
            x = x + h;
            sum = f(x) + sum;
        }
        current[1] = (h * sum + previous[1]) * 0.5L;

        long double factor = 4;
        ++k;
        for (int j = 2; j <= k; ++j) {
            current[j] = (factor * current[j - 1] - previous[j - 1]) / (factor - 1);
            factor = factor * 4;
        }
        const long double err = std::fabs(current[k] - previous[k - 1]);
        if (k == kLevels)
            return current[k];
        if (err < eps * (std::fabs(current[k]) + 1))
            return current[k];
        previous = current;
        h = h * 0.5L;
        n = n * 2;
    }
}

namespace {

// The element of length of the elliptic great arc above the point at angle t along arc, in units of
// SphereRadius per radian.
long double ArcElement(long double t, const GreatArc& arc) {
    const Vector p = ArcPoint(t, arc);
    const long double s = EllipsoidRadius(p) / SphereRadius;
    Vector normal = ScaleVector(p, s);
    normal.z = RoundReal(normal.z * (AxisRatio * AxisRatio)); // the surface normal above p
    Vector travel = CrossProduct(arc.Pole, p);                // the direction of travel at p
    Normalize(normal);
    Normalize(travel);
    const long double d = DotProduct(travel, normal);
    return s / std::sqrt(1 - d * d);
}

} // namespace

long double EllipticArcDistance(const Vector& a, const Vector& b) {
    if (SameOrOpposing(a, b, OpposingOnly))
        throw Error(msgSameOrOpposing);
    // Coinciding fixes. The second test covers the sliver where the chord is within the same-point
    // tolerance while its angle is just above SmallAngle: the arc could not be built there.
    if (ArcDistance(a, b) < SmallAngle || SameOrOpposing(a, b, SameOrOpposite))
        return 0;
    const GreatArc arc = BuildArc(a, b);
    return RombergIntegral([&arc](long double t) { return ArcElement(t, arc); }, 0, arc.Length, SmallAngle);
}

namespace {

// Passes of Vincenty's iteration at most; the next one gives up.
constexpr int VincentyPassLimit = 1024;

// Where the iteration converges it does so linearly: next to the antipode the change of lambda
// shrinks by a steady factor every two passes (the sign alternates from pass to pass), so slowly
// that some lines need hundreds of passes. Where it does not, lambda falls into a cycle of two values
// within a few passes, or the change shrinks ever more slowly, or grows. From the last change and
// the one two passes before, the passes still needed to bring the change under NullTolerance are
// projected at that factor; the iteration gives up when the projection lies well beyond the limit.
// Over millions of nearly antipodal pairs the projection never ran more than 0.5 % above the passes
// that converging lines took, so the margin below leaves to the iteration every line that it solves.
constexpr double GiveUpProjection = 1.25 * VincentyPassLimit;

// Whether an iteration that has not converged after pass `pass`, with the change `change` of lambda
// in that pass and `earlier` two passes before (both magnitudes, radians), cannot converge within
// VincentyPassLimit passes. Checked from the fourth pass on, when the change of the first (from
// lambda = L) is no longer involved.
bool CannotConverge(int pass, long double change, long double earlier) {
    if (std::isnan(change))
        return true; // never converges
    if (pass < 4)
        return false;
    // No progress over two passes: a cycle of two values (a value repeated exactly repeats for
    // ever) or a growing oscillation.
    if (change >= earlier)
        return true;
    // The projection costs two logarithms: it is made every fourth pass, which keeps the lines that
    // converge slowly as fast as they were, and gives up at most three passes later.
    if (pass % 4 != 0)
        return false;
    const double factor = static_cast<double>(change / earlier);
    // At half or less the change (at most 2 f pi, some 0.02) meets NullTolerance within 70 passes,
    // so the projection could pass the limit only where the limit itself ends the iteration.
    if (factor <= 0.5)
        return false;
    const double passesLeft = 2 * std::log(static_cast<double>(NullTolerance / change)) / std::log(factor);
    return pass + passesLeft > GiveUpProjection;
}

} // namespace

CosSin ReducedLatitude(const Vector& v) {
    const long double t = v.z * AxisRatio;
    const long double h = Hypotenuse(v.x, v.y);
    const long double r = Hypotenuse(h, t);
    return CosSin{h / r, t / r};
}

std::optional<GeodesicResult> VincentyInverse(const Vector& p1, const Vector& p2, int* passes) {
    const CosSin u1 = ReducedLatitude(p1);
    const CosSin u2 = ReducedLatitude(p2);
    const long double cc = u1.Cos * u2.Cos;
    const long double cs = u1.Cos * u2.Sin;
    const long double ss = u1.Sin * u2.Sin;

    const long double bigL = Longitude(p2) - Longitude(p1); // not reduced to a range
    long double lambda = bigL;
    int count = 0;
    // The magnitudes of the change of lambda in the last two passes before the current one.
    long double changeBefore = 0, changeTwoBefore = 0;

    long double t1, t2, sinSigma, cosSigma, sigma, cos2Alpha, cos2SigmaM, d;
    for (;;) {
        const SineCosine l = SinCos(lambda);
        const long double sinLambda = l.Sin;
        const long double cosLambda = l.Cos;
        t1 = u2.Cos * sinLambda;
        t2 = u1.Sin * u2.Cos * cosLambda - cs;
        sinSigma = Hypotenuse(t1, t2);
        cosSigma = cc * cosLambda + ss;
        // sin sigma is 0 only when t1 and t2 are, and then cc * sin lambda is 0 too: equal fixes (or
        // the two poles) make the azimuth 0/0.
        if (sinSigma == 0)
            throw InvalidOpError();
        // The azimuth terms do not need sigma: written first, their divisions run while the
        // arctangent below is still being worked out.
        const long double sinAlpha = cc * sinLambda / sinSigma;
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        cos2SigmaM = cos2Alpha > 0 ? cosSigma - 2 * ss / cos2Alpha : 2 * ss;
        d = 2 * cos2SigmaM * cos2SigmaM - 1;
        const long double c = Flattening * cos2Alpha * (4 + Flattening * (4 - 3 * cos2Alpha)) / 16;
        sigma = ArcTangent2(sinSigma, cosSigma);
        const long double lambdaPrev = lambda;
        lambda =
            bigL + (1 - c) * Flattening * sinAlpha * (sigma + c * sinSigma * (cos2SigmaM + c * cosSigma * d));
        ++count;
        if (passes)
            *passes = count;
        if (count > VincentyPassLimit)
            return std::nullopt;
        const long double change = std::fabs(lambdaPrev - lambda);
        if (change < NullTolerance)
            break;
        if (CannotConverge(count, change, changeTwoBefore))
            return std::nullopt;
        changeTwoBefore = changeBefore;
        changeBefore = change;
    }

    GeodesicResult result;
    result.Azimuth = ArcTangent2(t1, -t2);

    const long double u2sq = SecondEccentricitySquared * cos2Alpha;
    const long double w = std::sqrt(u2sq + 1) + 1;
    const long double k1 = (w - 2) / w;
    const long double seriesA = (1 + k1 * k1 / 4) / (1 - k1);
    const long double seriesB = k1 * (1 - 3 * k1 * k1 / 8);
    const long double deltaSigma =
        seriesB * sinSigma *
        (cos2SigmaM + seriesB / 4 *
                          (cosSigma * d - seriesB / 6 * cos2SigmaM * (4 * sinSigma * sinSigma - 3) *
                                              (4 * cos2SigmaM * cos2SigmaM - 3)));
    result.Length = PolarRadius * seriesA * (sigma - deltaSigma) / SphereRadius;
    if (std::isnan(result.Length) || std::isnan(result.Azimuth))
        throw InvalidOpError();
    return result;
}

GeodesicResult GeodesicInverse(const Vector& p1, const Vector& p2) {
    if (const std::optional<GeodesicResult> vincenty = VincentyInverse(p1, p2))
        return *vincenty;
    return KarneyGeodesicInverse(p1, p2);
}

long double GeodesicDistance(const Vector& p1, const Vector& p2) {
    return GeodesicInverse(p1, p2).Length;
}

long double GeodesicAzimuth(const Vector& p1, const Vector& p2) {
    return GeodesicInverse(p1, p2).Azimuth;
}
