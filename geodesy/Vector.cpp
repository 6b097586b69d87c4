#include "geodesy/Vector.h"

#include <cmath>

#include "feedback/Messages.h"
#include "geodesy/Constants.h"

int16_t msgNullVector = 0;

double RoundReal(long double value) {
    if (std::isnan(value))
        throw InvalidOpError();
    if (value == 0)
        return 0.0; // a stored zero has no sign
    int e = 0;
    const long double m = std::frexp(value, &e); // value = m * 2^e, 0.5 <= |m| < 1
    if (std::isinf(value) || e > 127)
        throw OverflowError();
    const long double r = std::round(std::ldexp(m, 40)); // 40 bits; halves away from zero
    const long double rounded = std::ldexp(r, e - 40);
    if (std::fabs(rounded) >= 0x1p127L)
        throw OverflowError();
    if (std::fabs(rounded) < 0x1p-128L)
        return 0.0;
    return static_cast<double>(rounded);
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
