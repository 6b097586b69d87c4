#pragma once
// The Earth model, the derived ellipsoid constants and the engine's tolerances, all extended.
// Lengths are kilometres; the ellipsoidal distances return lengths in units of SphereRadius.

#include <numbers>

inline constexpr long double Pi = std::numbers::pi_v<long double>;
inline constexpr long double HalfPi = Pi / 2;
inline constexpr long double QuarterPi = Pi / 4;
inline constexpr long double TwoPi = 2 * Pi;
inline constexpr long double Sqrt2 = std::numbers::sqrt2_v<long double>; // the chord of a quarter circle

inline constexpr long double EquatorialRadius = 6378.137L; // a
inline constexpr long double PolarRadius = 6356.7523L;     // b
inline constexpr long double SphereRadius = 6367.4357L;    // R: central angles become lengths on it

// Derived from a and b in extended, in this order (constant folding gives the same correctly rounded
// results as computing them at run time).
inline constexpr long double Flattening = (EquatorialRadius - PolarRadius) / EquatorialRadius;
inline constexpr long double EccentricitySquared = (2 - Flattening) * Flattening;
inline constexpr long double OneMinusE2 = 1 - EccentricitySquared;
inline constexpr long double AxisRatio = EquatorialRadius / PolarRadius;
inline constexpr long double SecondEccentricitySquared = EccentricitySquared / (1 - EccentricitySquared);

inline constexpr long double NullTolerance = 1e-12L; // squared length of a null vector; geodesic convergence
inline constexpr long double PoleLimit = 0.9999999999995L; // abs(z) at or above it is a pole
inline constexpr long double SmallAngle = 1e-6L;           // arc positions; integration tolerance

// A unit vector whose component along an axis (the Earth's, or a circle's pole) is at least this in
// size lies within about 8.1 deg (0.1415 rad) of that axis or its opposite. There an angle to the axis
// is taken from the components across it: through the component along it, a cosine near 1, its storage
// step (2^-40) would be magnified by 1 / sin of the angle. Further out that magnification is below 7.1
// and the component is used as it is: a latitude is then within 4e-12 rad (2e-10 deg, under half the
// last of the 9 decimals written to exchange files, so they read back and are written alike), and the
// distance of a fix from a circle within 1.5e-11 rad (0.1 mm).
inline constexpr long double NearAxisCosine = 0.99L;
