#pragma once
// Vectors from the Earth's centre and the small functions of extended arithmetic.
//
// Notation: every computation runs in long double (x87 extended, 64-bit significand). A Vector stores
// its components "rounded": to 40 significant bits, to nearest with halves away from zero, the way a
// six-byte real keeps them. Positions are unit vectors: x towards latitude 0 / longitude 0, y towards
// longitude 90 deg E, z towards the North Pole. Scalar results (dot products, lengths) are not rounded.

#include <cstdint>

// Rounds an extended value to what a stored component holds: 40 significant bits, halves away from zero;
// magnitudes below 2^-128 become +0, magnitudes of 2^127 and above raise OverflowError, NaN raises
// InvalidOpError. The result is exact in a double.
double RoundReal(long double value);

// Three rounded components. Assign through Set or the routines below so that they stay rounded.
struct Vector {
    double x = 0, y = 0, z = 0;

    static Vector Rounded(long double x, long double y, long double z) {
        return Vector{RoundReal(x), RoundReal(y), RoundReal(z)};
    }
    friend bool operator==(const Vector&, const Vector&) = default;
};

Vector AddVectors(const Vector& a, const Vector& b);
Vector SubtractVectors(const Vector& a, const Vector& b);
Vector ScaleVector(const Vector& v, long double k);
void NegateVector(Vector& v);
// (a.x*b.x + a.y*b.y) + a.z*b.z, in extended, not rounded.
long double DotProduct(const Vector& a, const Vector& b);
Vector CrossProduct(const Vector& a, const Vector& b);
// sqrt((x*x + y*y) + z*z), not rounded.
long double VectorLength(const Vector& v);
// Scales v to unit length (1/n formed in extended); raises Error(msgNullVector) and leaves v as it was
// when its length is 0.
void Normalize(Vector& v);
// target := source, then Normalize(target): on a null source target holds it and Error is raised.
void SetUnitVector(const Vector& source, Vector& target);

// Extended functions.
// abs(x) <= 1; exactly +-pi/2 at +-1, else atan(x / sqrt(1 - x*x)). An argument up to ArcSineExcess
// beyond 1 in size (rounding of unit vectors) also gives +-pi/2; a larger one raises InvalidOpError.
inline constexpr long double ArcSineExcess = 1e-9L;
long double ArcSine(long double x);
// Result in (-pi, pi]; ArcTangent2(0, 0) = +pi/2.
long double ArcTangent2(long double y, long double x);
long double Hypotenuse(long double p, long double q);
long double Tangent(long double x);

extern int16_t msgNullVector;

// The vector code's start-up step: adds "Cannot normalize a null vector".
void InitVectors();
