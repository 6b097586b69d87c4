#pragma once
// Great-circle computations on unit vectors.
//
// Positions are unit vectors (Vector.h). Distances are central angles in radians (0 .. pi); a length on
// the Earth is the angle times SphereRadius. Azimuths are radians clockwise from north in (-pi, pi]:
// east is +pi/2, west -pi/2, due south +pi. Every vector result has rounded components; scalar results
// are extended and not rounded.
//
// Two unit vectors are "the same" or "opposing" (antipodal) when the rounded difference or the rounded
// sum has a squared length of at most NullTolerance (1e-12): a chord of at most 1e-6, about 6.4 m.

#include <cstdint>

#include "geodesy/Vector.h"

extern int16_t msgSameOrOpposing; // "Same or opposing fixes"
extern int16_t msgPoles;          // "Poles not allowed here"
extern int16_t msgIllegalName;    // "Illegal fix name" (only added)

// (0, 0, 1).
inline constexpr Vector NorthPole{0.0, 0.0, 1.0};

// What SameOrOpposing looks for.
enum SameOrOpposingTest {
    OpposingOnly,   // only whether a and b are antipodal
    SameOrOpposite, // whether they coincide or are antipodal
};

// True when a and b are antipodal, or (with SameOrOpposite) coincide, within NullTolerance on the
// squared length of the rounded sum (difference). Equality with the tolerance counts as a hit.
bool SameOrOpposing(const Vector& a, const Vector& b, SameOrOpposingTest test);

// Central angle between a and b, radians in [0, pi]: from the chord, 2 * ArcSine(|a - b| / 2), up to a
// quarter circle (a chord of at most sqrt 2), and beyond it from the rounded sum,
// pi - 2 * ArcSine(|a + b| / 2). A fix with itself gives exactly 0.
// Raises Error(msgSameOrOpposing) for antipodal a and b.
long double ArcDistance(const Vector& a, const Vector& b);

// The unit vector halfway along the shorter great arc from a to b (normalised a + b).
// Raises Error(msgSameOrOpposing) for antipodal a and b.
Vector Midpoint(const Vector& a, const Vector& b);

// Unit normal of the plane through a, b and the centre, oriented as a x b.
// Raises Error(msgSameOrOpposing) when a and b coincide or are antipodal.
Vector CirclePole(const Vector& a, const Vector& b);

// Initial course at a towards b, radians clockwise from north in (-pi, pi]. From the North Pole every
// course is pi, from the South Pole 0; towards the North Pole 0, towards the South Pole pi; a fix due
// south gives exactly pi. Raises Error(msgSameOrOpposing) when a and b coincide or are antipodal.
long double Azimuth(const Vector& a, const Vector& b);

// The point reached from p by going the central angle d (radians; negative goes the opposite way) along
// the great circle that leaves p with azimuth az (radians clockwise from north). A unit vector up to
// rounding, not normalised. Raises Error(msgPoles) when p is a pole (IsPole).
Vector Destination(const Vector& p, long double d, long double az);

// The great-circle code's start-up step: adds its three messages.
void InitGreatCircles();
