#include "geodesy/Vector.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "feedback/Messages.h"
#include "geodesy/Constants.h"

int16_t msgNullVector = 0;

// Works on the bits of the x87 extended format: a 64-bit significand with an explicit leading bit, a
// 15-bit biased exponent and the sign. Keeping 40 bits means dropping the low 24; adding half of that
// step first rounds halves away from zero (only the first dropped bit decides), and a carry out of the
// significand moves the value to the next power of two.
double RoundReal(long double value) {
    static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");
    if (value == 0)
        return 0.0; // a stored zero has no sign
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, sizeof signAndExponent);
    int biased = signAndExponent & 0x7fff;
    if (biased == 0x7fff) {
        if (significand << 1 != 0)
            throw InvalidOpError(); // NaN
        throw OverflowError();      // infinity
    }
    if (biased == 0)
        return 0.0; // subnormal extended values lie far below the stored range
    constexpr int dropped = 64 - 40;
    std::uint64_t kept = significand + (std::uint64_t{1} << (dropped - 1));
    if (kept < significand) { // carried out of the significand: 1.000... times the next power of two
        kept = std::uint64_t{1} << 63;
        ++biased;
    }
    kept &= ~((std::uint64_t{1} << dropped) - 1);
    const int exponent = biased - 16383; // 2^exponent <= magnitude < 2^(exponent + 1)
    if (exponent >= 127)
        throw OverflowError();
    if (exponent < -128)
        return 0.0;
    // The same value as a double: 52 fraction bits below the leading bit, of which 39 are in use.
    const std::uint64_t bits = (static_cast<std::uint64_t>(signAndExponent >> 15) << 63) |
                               (static_cast<std::uint64_t>(exponent + 1023) << 52) | ((kept << 1) >> 12);
    double result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

Vector AddVectors(const Vector& a, const Vector& b) {
    return Vector::Rounded(static_cast<long double>(a.x) + b.x, static_cast<long double>(a.y) + b.y,
                           static_cast<long double>(a.z) + b.z);
}

Vector SubtractVectors(const Vector& a, const Vector& b) {
    return Vector::Rounded(static_cast<long double>(a.x) - b.x, static_cast<long double>(a.y) - b.y,
                           static_cast<long double>(a.z) - b.z);
}

Vector ScaleVector(const Vector& v, long double k) { return Vector::Rounded(v.x * k, v.y * k, v.z * k); }

void NegateVector(Vector& v) {
    v.x = v.x == 0 ? 0.0 : -v.x;
    v.y = v.y == 0 ? 0.0 : -v.y;
    v.z = v.z == 0 ? 0.0 : -v.z;
}

long double DotProduct(const Vector& a, const Vector& b) {
    const long double ax = a.x, ay = a.y, az = a.z;
    return (ax * b.x + ay * b.y) + az * b.z;
}

Vector CrossProduct(const Vector& a, const Vector& b) {
    const long double ax = a.x, ay = a.y, az = a.z;
    return Vector::Rounded(ay * b.z - az * b.y, az * b.x - ax * b.z, ax * b.y - ay * b.x);
}

long double VectorLength(const Vector& v) {
    const long double x = v.x, y = v.y, z = v.z;
    return std::sqrt((x * x + y * y) + z * z);
}

void Normalize(Vector& v) {
    const long double n = VectorLength(v);
    if (!(n > 0))
        throw Error(msgNullVector);
    v = ScaleVector(v, 1.0L / n);
}

void SetUnitVector(const Vector& source, Vector& target) {
    target = source;
    Normalize(target);
}

long double ArcSine(long double x) {
    const long double size = std::fabs(x);
    if (size >= 1) {
        // Two nearly antipodal unit vectors can give a half chord a little above 1 by rounding (the
        // components hold 40 bits); that is the half circle. Anything more is outside the domain.
        if (size > 1 + ArcSineExcess)
            throw InvalidOpError();
        return x > 0 ? HalfPi : -HalfPi;
    }
    return std::atan(x / std::sqrt(1 - x * x));
}

long double ArcTangent2(long double y, long double x) {
    if (x == 0)
        return y >= 0 ? HalfPi : -HalfPi;
    const long double t = std::atan(y / x);
    if (x > 0)
        return t;
    return y >= 0 ? t + Pi : t - Pi;
}

long double Hypotenuse(long double p, long double q) { return std::sqrt(p * p + q * q); }

long double Tangent(long double x) { return std::sin(x) / std::cos(x); }

void InitVectors() {
    static constexpr std::string_view kNullVector = "Cannot normalize a null vector";
    msgNullVector = AddMessage(kNullVector);
}
