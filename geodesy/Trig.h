#pragma once
// Sine and cosine in extended precision for the angles that the engine meets (a few turns either way).
//
// The C library's extended sinl and cosl are fast for arguments up to pi/4 in size and several times
// slower above, where they reduce by a general method. Here the reduction is done first:
// x = n * pi/2 + r, with pi/2 held in three parts (Cody and Waite) P1 + P2 + P3, about 180 bits in
// all. P1 and P2 have 58 significant bits, so n * P1 and n * P2 are exact for |n| <= 63; x - n * P1 is
// exact by Sterbenz's lemma, and the rest is kept as a pair r = hi + lo (Knuth's two-sum), so that r
// is good to far below a unit of its last place even next to a multiple of pi/2. The library then
// evaluates at hi (inside its fast range), the first-order term of lo is added, and the quadrant
// n mod 4 swaps and negates sine and cosine.
//
// Results agree with sinl and cosl to within one unit in the last place of long double. Arguments of
// up to pi/4 in size go to the library as they are (the same results, signed zeros kept); arguments
// beyond TrigReductionLimit in size, infinities and NaN go to it as well.
//
// The arctangent at the end is the library's own instruction, inline.

#include <cmath>
#include <cstdint>
#include <cstring>

// Both functions of one angle.
struct SineCosine {
    long double Sin;
    long double Cos;
};

// Radians; sizes above it leave the reduction to the library (n stays below 33).
inline constexpr long double TrigReductionLimit = 50;

namespace trig_detail {

// pi/2 = P1 + P2 + P3 to about 2^-182 of itself; P1 and P2 end in six zero bits.
inline constexpr long double P1 = 0xC90FDAA22168C240p-63L;
inline constexpr long double P2 = -0xB3B399D747F23E40p-123L;
inline constexpr long double P3 = 0xD129024E088A67CCp-183L;
inline constexpr long double TwoOverPi = 0xA2F9836E4E44152Ap-64L;
// Adding and subtracting it rounds a value below 2^62 in size to an integer.
inline constexpr long double RoundingShift = 0x1.8p63L;
// The largest long double below pi/4: the library's fast range ends there.
inline constexpr long double QuarterPiBelow = 0xC90FDAA22168C234p-64L;

// x = n * pi/2 + (hi + lo), |hi + lo| <= pi/4 and a little more, |lo| <= half a unit in the last place
// of hi; returns n mod 4. For 0 < |x| <= TrigReductionLimit.
inline int Reduce(long double x, long double& hi, long double& lo) {
    // The shifted value lies in [2^63, 2^64), where a unit of the last place is 1: its significand
    // is 0xC000000000000000 + n, so its low bits give n mod 4 without a conversion of n (which would
    // switch the rounding mode twice).
    const long double shifted = x * TwoOverPi + RoundingShift;
    const long double n = shifted - RoundingShift;
    uint64_t significand;
    std::memcpy(&significand, &shifted, sizeof significand);
    const long double y = x - n * P1; // exact
    const long double b = -(n * P2);  // exact
    // Two-sum: y + b = s + e exactly.
    const long double s = y + b;
    const long double bv = s - y;
    const long double e = (y - (s - bv)) + (b - bv);
    const long double tail = e - n * P3;
    hi = s + tail;
    lo = tail - (hi - s);
    return static_cast<int>(significand & 3);
}

} // namespace trig_detail

// sin x and cos x.
inline SineCosine SinCos(long double x) {
    using namespace trig_detail;
    const long double size = std::fabs(x);
    if (size <= QuarterPiBelow || !(size <= TrigReductionLimit)) {
        long double s, c;
        sincosl(x, &s, &c);
        return {s, c};
    }
    long double hi, lo;
    const int quadrant = Reduce(x, hi, lo);
    long double s, c;
    sincosl(hi, &s, &c);
    const long double sr = s + c * lo; // sin(hi + lo)
    const long double cr = c - s * lo; // cos(hi + lo)
    // Quadrants 0 to 3 give (sr, cr), (cr, -sr), (-sr, -cr), (-cr, sr). The quadrant changes from
    // one call to the next, so it selects without branches: a swap, and signs applied by multiplying
    // by +-1 (exact; both values are finite here).
    static constexpr float sinSign[4] = {1, 1, -1, -1};
    static constexpr float cosSign[4] = {1, -1, -1, 1};
    const bool odd = (quadrant & 1) != 0;
    const long double sinPart = odd ? cr : sr;
    const long double cosPart = odd ? sr : cr;
    return {sinPart * sinSign[quadrant], cosPart * cosSign[quadrant]};
}

namespace trig_detail {

// sin(hi + lo) when odd is false, cos(hi + lo) when it is true; |lo| is at most half a unit of hi, so
// its factor needs only a few terms (cos hi ~ 1 - hi^2/2, sin hi ~ hi (1 - hi^2/6)).
inline long double ReducedValue(long double hi, long double lo, bool odd) {
    const long double h2 = hi * hi;
    if (odd)
        return cosl(hi) - lo * (hi * (1 - h2 / 6));
    return sinl(hi) + lo * (1 - h2 / 2);
}

} // namespace trig_detail

namespace trig_detail {

// sin(x + turns pi/2) for size(x) in (pi/4, TrigReductionLimit].
inline long double ShiftedSine(long double x, int turns) {
    long double hi, lo;
    const int quadrant = (Reduce(x, hi, lo) + turns) & 3;
    const long double v = ReducedValue(hi, lo, (quadrant & 1) != 0);
    return quadrant >= 2 ? -v : v;
}

} // namespace trig_detail

// sin x.
inline long double Sin(long double x) {
    const long double size = std::fabs(x);
    if (size <= trig_detail::QuarterPiBelow || !(size <= TrigReductionLimit))
        return sinl(x);
    return trig_detail::ShiftedSine(x, 0);
}

// cos x, which is sin(x + pi/2).
inline long double Cos(long double x) {
    const long double size = std::fabs(x);
    if (size <= trig_detail::QuarterPiBelow || !(size <= TrigReductionLimit))
        return cosl(x);
    return trig_detail::ShiftedSine(x, 1);
}

// atan x, the x87 partial arctangent of x / 1 in place: the same instruction that the C library's
// extended atanl runs, without the call, across which every live extended value would go to memory.
inline long double ArcTan(long double x) {
#if defined(__x86_64__) || defined(__i386__)
    long double result;
    asm("fpatan" : "=t"(result) : "0"(1.0L), "u"(x) : "st(1)");
    return result;
#else
    return atanl(x);
#endif
}
