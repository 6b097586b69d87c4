#pragma once
// Vectors from the Earth's centre and the small functions of extended arithmetic.
//
// Notation: every computation runs in long double (x87 extended, 64-bit significand). A Vector stores
// its components "rounded": to 40 significant bits, to nearest with halves away from zero, the way a
// six-byte real keeps them. Positions are unit vectors: x towards latitude 0 / longitude 0, y towards
// longitude 90 deg E, z towards the North Pole. Scalar results (dot products, lengths) are not rounded.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "geodesy/Constants.h"
#include "geodesy/Trig.h"

// The routines below are defined inline at the end: the engine calls them millions of times a second
// and extended arguments cross an ordinary call through memory.

// Raises InvalidOpError for a NaN, OverflowError otherwise: value cannot be stored.
[[noreturn]] void RaiseStoringFault(long double value);
// Raises InvalidOpError (an argument outside a function's domain).
[[noreturn]] void RaiseInvalidOperation();
// Raises Error(msgNullVector).
[[noreturn]] void RaiseNullVector();

// Rounds an extended value to what a stored component holds: 40 significant bits, halves away from zero;
// magnitudes below 2^-128 become +0, magnitudes of 2^127 and above raise OverflowError, NaN raises
// InvalidOpError. The result is exact in a double.
//
// On the bits: the extended format keeps its 64-bit significand with the leading bit explicit, and the
// sign apart, so rounding the magnitude is adding half a unit of the 40th bit and cutting off the 24 bits
// below it (a carry out of the top makes the significand 2^63 of the next binade). The double is then
// assembled from sign, exponent and the top 52 bits.
inline double RoundReal(long double value) {
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");
    constexpr int bias = 16383; // of the extended exponent
    uint64_t significand;
    uint16_t signExponent;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof signExponent);
    int exponent = (signExponent & 0x7FFF) - bias; // value's size lies in [2^exponent, 2^(exponent + 1))
    if (exponent >= 127)
        RaiseStoringFault(value); // too large, infinite or NaN
    if (exponent < -129)
        return 0.0; // below the stored range even after rounding; a stored zero has no sign
    constexpr uint64_t half = uint64_t{1} << 23;
    uint64_t rounded = significand + half;
    if (rounded < significand) { // carried out of the top: 2^64 is 2^63 of the next binade
        rounded = uint64_t{1} << 63;
        ++exponent;
    }
    rounded &= ~(2 * half - 1);
    if (exponent >= 127)
        RaiseStoringFault(value);
    if (exponent < -128)
        return 0.0;
    const uint64_t bits = (static_cast<uint64_t>(signExponent >> 15) << 63) |
                          (static_cast<uint64_t>(exponent + 1023) << 52) | ((rounded << 1) >> 12);
    return std::bit_cast<double>(bits);
}

// Three rounded components. Assign through the routines below so that they stay rounded.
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
// In place; a zero stays +0.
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
// Result in (-pi, pi], never exactly -pi (the direction just below the negative x axis that would round
// to it gives +pi); ArcTangent2(0, 0) = +pi/2.
long double ArcTangent2(long double y, long double x);
// sqrt(p*p + q*q), without scaling.
long double Hypotenuse(long double p, long double q);
// sin(x) / cos(x).
long double Tangent(long double x);

extern int16_t msgNullVector;

// The vector code's start-up step: adds "Cannot normalize a null vector".
void InitVectors();

// Definitions.

inline Vector AddVectors(const Vector& a, const Vector& b) {
    return Vector::Rounded(static_cast<long double>(a.x) + b.x, static_cast<long double>(a.y) + b.y,
                           static_cast<long double>(a.z) + b.z);
}

inline Vector SubtractVectors(const Vector& a, const Vector& b) {
    return Vector::Rounded(static_cast<long double>(a.x) - b.x, static_cast<long double>(a.y) - b.y,
                           static_cast<long double>(a.z) - b.z);
}

inline Vector ScaleVector(const Vector& v, long double k) {
    return Vector::Rounded(v.x * k, v.y * k, v.z * k);
}

inline void NegateVector(Vector& v) {
    v.x = v.x == 0 ? 0.0 : -v.x;
    v.y = v.y == 0 ? 0.0 : -v.y;
    v.z = v.z == 0 ? 0.0 : -v.z;
}

inline long double DotProduct(const Vector& a, const Vector& b) {
    const long double ax = a.x, ay = a.y, az = a.z;
    return (ax * b.x + ay * b.y) + az * b.z;
}

inline Vector CrossProduct(const Vector& a, const Vector& b) {
    const long double ax = a.x, ay = a.y, az = a.z;
    return Vector::Rounded(ay * b.z - az * b.y, az * b.x - ax * b.z, ax * b.y - ay * b.x);
}

inline long double VectorLength(const Vector& v) {
    const long double x = v.x, y = v.y, z = v.z;
    return std::sqrt((x * x + y * y) + z * z);
}

inline void Normalize(Vector& v) {
    const long double n = VectorLength(v);
    if (!(n > 0))
        RaiseNullVector();
    v = ScaleVector(v, 1.0L / n);
}

inline void SetUnitVector(const Vector& source, Vector& target) {
    target = source;
    Normalize(target);
}

inline long double ArcSine(long double x) {
    const long double size = std::fabs(x);
    if (size >= 1) {
        // A value formed from the rounded components of unit vectors (40 bits) can come out a little
        // above 1; that is the end of the range. Anything more is outside the domain.
        if (size > 1 + ArcSineExcess)
            RaiseInvalidOperation();
        return x > 0 ? HalfPi : -HalfPi;
    }
    return ArcTan(x / std::sqrt(1 - x * x));
}

inline long double ArcTangent2(long double y, long double x) {
    if (x == 0)
        return y >= 0 ? HalfPi : -HalfPi;
    const long double t = ArcTan(y / x);
    if (x > 0)
        return t;
    if (y >= 0)
        return t + Pi;
    // Just below the negative x axis t is tiny and t - pi rounds to -pi, outside the range: the same
    // direction is +pi.
    const long double below = t - Pi;
    return below == -Pi ? Pi : below;
}

inline long double Hypotenuse(long double p, long double q) {
    return std::sqrt(p * p + q * q);
}

inline long double Tangent(long double x) {
    return std::sin(x) / std::cos(x);
}
