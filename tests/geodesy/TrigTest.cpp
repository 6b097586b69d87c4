#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "geodesy/Trig.h"

namespace {

constexpr int UlpCap = 8;

// How many steps of nextafterl lie between a and b, up to UlpCap (also for a NaN).
int UlpsApart(long double a, long double b) {
    int steps = 0;
    while (a != b && steps < UlpCap) {
        a = nextafterl(a, b);
        ++steps;
    }
    return steps;
}

// The worst distance from the library over a run of arguments, with the argument where it was.
struct Worst {
    int ulps = 0;
    long double at = 0;
    const char* what = "";

    void Note(int u, long double x, const char* w) {
        if (u > ulps) {
            ulps = u;
            at = x;
            what = w;
        }
    }
    void Check(long double x) {
        const SineCosine both = SinCos(x);
        const long double s = sinl(x), c = cosl(x);
        Note(UlpsApart(both.Sin, s), x, "SinCos sine");
        Note(UlpsApart(both.Cos, c), x, "SinCos cosine");
        Note(UlpsApart(Sin(x), s), x, "Sin");
        Note(UlpsApart(Cos(x), c), x, "Cos");
    }
    std::string Where() const {
        char text[80];
        std::snprintf(text, sizeof text, "%s at %La", what, at);
        return text;
    }
};

TEST(Trig, WithinOneUlpOfTheLibraryOverFourTurns) {
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<long double> angle(-4 * 3.14159265358979323846L,
                                                      4 * 3.14159265358979323846L);
    Worst worst;
    for (int i = 0; i < 1000000; ++i)
        worst.Check(angle(rng));
    EXPECT_LE(worst.ulps, 1) << worst.Where();
}

// Next to a multiple of pi/2 the reduced argument is a difference of nearly equal numbers; the few
// hundred long doubles around each multiple (up to the reduction's limit) show whether the three-part
// pi/2 carries enough bits.
TEST(Trig, WithinOneUlpNextToMultiplesOfHalfPi) {
    constexpr long double halfPi = 0xC90FDAA22168C235p-63L;
    Worst worst;
    for (int k = -31; k <= 31; ++k) {
        long double x = k * halfPi;
        for (int i = 0; i < 200; ++i)
            x = nextafterl(x, -100.0L);
        for (int i = 0; i < 400; ++i) {
            worst.Check(x);
            x = nextafterl(x, 100.0L);
        }
    }
    EXPECT_LE(worst.ulps, 1) << worst.Where();
}

struct ExactCase {
    const char* name;
    long double x;
};

// Arguments that the library evaluates itself give its results bit for bit, signed zeros and NaN
// included.
TEST(Trig, LibraryRangeGivesTheLibrarysResults) {
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    const ExactCase cases[] = {
        {"zero", 0.0L},
        {"negative zero", -0.0L},
        {"smallest subnormal", std::numeric_limits<long double>::denorm_min()},
        {"just below pi/4", nextafterl(0.78539816339744830962L, 0)},
        {"minus just below pi/4", -nextafterl(0.78539816339744830962L, 0)},
        {"just above the limit", nextafterl(TrigReductionLimit, inf)},
        {"minus a million", -1e6L},
        {"2^64", 0x1p64L},
        {"infinity", inf},
        {"NaN", std::numeric_limits<long double>::quiet_NaN()},
    };
    for (const ExactCase& c : cases) {
        const SineCosine both = SinCos(c.x);
        const long double s = sinl(c.x), c0 = cosl(c.x);
        const auto same = [](long double a, long double b) {
            return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
        };
        EXPECT_TRUE(same(both.Sin, s)) << c.name;
        EXPECT_TRUE(same(both.Cos, c0)) << c.name;
        EXPECT_TRUE(same(Sin(c.x), s)) << c.name;
        EXPECT_TRUE(same(Cos(c.x), c0)) << c.name;
    }
}

// Quadrant by quadrant on both sides of zero, and at the edges of the reduced range.
TEST(Trig, ReducedRangeEdgesAndQuadrants) {
    const ExactCase cases[] = {
        {"pi/4 as stored", 0.78539816339744830962L},
        {"pi/2", 1.57079632679489661923L},
        {"3 pi/4", 2.35619449019234492885L},
        {"pi", 3.14159265358979323846L},
        {"-pi", -3.14159265358979323846L},
        {"5 pi/4", 3.92699081698724154808L},
        {"3 pi/2", 4.71238898038468985769L},
        {"-3 pi/2", -4.71238898038468985769L},
        {"2 pi", 6.28318530717958647692L},
        {"one", 1.0L},
        {"-2", -2.0L},
        {"at the limit", TrigReductionLimit},
        {"minus the limit", -TrigReductionLimit},
    };
    for (const ExactCase& c : cases) {
        const SineCosine both = SinCos(c.x);
        EXPECT_LE(UlpsApart(both.Sin, sinl(c.x)), 1) << c.name;
        EXPECT_LE(UlpsApart(both.Cos, cosl(c.x)), 1) << c.name;
        EXPECT_LE(UlpsApart(Sin(c.x), sinl(c.x)), 1) << c.name;
        EXPECT_LE(UlpsApart(Cos(c.x), cosl(c.x)), 1) << c.name;
    }
}

// The inline arctangent is the library's atanl bit for bit: named edges and a spread of sizes.
TEST(Trig, ArcTanIsTheLibrarysArcTangent) {
    constexpr long double inf = std::numeric_limits<long double>::infinity();
    const auto same = [](long double a, long double b) {
        return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
    };
    const ExactCase cases[] = {
        {"zero", 0.0L},
        {"negative zero", -0.0L},
        {"smallest subnormal", std::numeric_limits<long double>::denorm_min()},
        {"one", 1.0L},
        {"minus one", -1.0L},
        {"2^64", 0x1p64L},
        {"largest", std::numeric_limits<long double>::max()},
        {"infinity", inf},
        {"minus infinity", -inf},
        {"NaN", std::numeric_limits<long double>::quiet_NaN()},
    };
    for (const ExactCase& c : cases)
        EXPECT_TRUE(same(ArcTan(c.x), atanl(c.x))) << c.name;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<long double> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-70, 70);
    for (int i = 0; i < 100000; ++i) {
        const long double x = std::ldexp(mantissa(rng), exponent(rng));
        ASSERT_TRUE(same(ArcTan(x), atanl(x))) << static_cast<double>(x);
    }
}

} // namespace
