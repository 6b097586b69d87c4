/*
 * Pins the conversion between numbers and text in both directions, together with the rounding
 * behind it. Writing gives a fixed number of decimals padded to a width, and reading accepts a
 * narrow grammar and leaves the target alone when it refuses a text. The edge cases sit at the
 * limits of 32-bit integers and of the extended long double format, so the expected values rely on
 * that format's range and precision. The last test joins both directions by reading back what was
 * written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "coordtext/NumberText.h"

namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    struct Case {
        long double in;
        long double out;
    };
    // 1e20 lies beyond the 64-bit integers, so it must come through without a detour over one.
    // 2^62 + 0.5 needs all 64 bits of an extended mantissa; it is an exact half and goes to the
    // even 2^62.
    const Case cases[] = {
        {0.5L, 0},   {1.5L, 2},    {2.5L, 2},    {3.5L, 4},      {-2.5L, -2},
        {-3.5L, -4}, {2.4999L, 2}, {2.5001L, 3}, {1e20L, 1e20L}, {0x1p62L + 0.5L, 0x1p62L},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << static_cast<double>(c.in);
}

// The width is a minimum, filled with blanks on the left, and never shortens a text.
struct FixedCase {
    const char* name;
    long double x;
    int width;
    int decimals;
    const char* text;
};

TEST(FixedText, RoundsToTheNearestAndPadsOnTheLeft) {
    // Exact halves go away from zero here, unlike in RoundHalfEven: 2.5 gives "3", not 2. The
    // decision uses the stored binary value, so 0.1L shows 18 clean decimals where the double 0.1
    // would end in 6. The sign belongs to values less than zero, which is why -0.0001 gives
    // "-0.00" but negative zero gives "0.00". Decimals are limited to 0 through 18.
    const FixedCase cases[] = {
        {"padded to width", 52.229676L, 9, 2, "    52.23"},
        {"negative", -57.29578L, 0, 1, "-57.3"},
        {"no decimals, no point", 636.74357L, 0, 0, "637"},
        {"exact half away from zero", 0.125L, 0, 2, "0.13"},
        {"negative exact half away from zero", -0.125L, 0, 2, "-0.13"},
        {"exact half of a unit", 2.5L, 0, 0, "3"},
        {"below the exact half stays", 0.1249999L, 0, 2, "0.12"},
        {"carry through nines", 9.9996L, 0, 3, "10.000"},
        {"small negative keeps its sign", -0.0001L, 0, 2, "-0.00"},
        {"negative zero has none", -0.0L, 0, 2, "0.00"},
        {"zero", 0, 6, 4, "0.0000"},
        {"wider than width is not cut", 123456.5L, 3, 1, "123456.5"},
        {"six decimals of a coordinate", 21.012229L, 10, 6, " 21.012229"},
        {"exact binary value decides", 0.1L, 0, 18, "0.100000000000000000"},
        {"tiny", 1e-30L, 0, 3, "0.000"},
        {"large below 2^64", 12345678901234567.0L, 0, 2, "12345678901234567.00"},
        {"2^64 and above", 0x1p70L, 0, 2, "1180591620717411303424.00"},
        {"decimals above 18 are 18", 1, 0, 40, "1.000000000000000000"},
        {"negative decimals are 0", 1.6L, 0, -3, "2"},
        {"infinity", std::numeric_limits<long double>::infinity(), 5, 2, "  INF"},
        {"minus infinity", -std::numeric_limits<long double>::infinity(), 0, 2, "-INF"},
        {"nan", std::numeric_limits<long double>::quiet_NaN(), 0, 2, "NAN"},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(FixedText(c.x, c.width, c.decimals), c.text) << c.name;
}

TEST(FixedText, LargestExtendedValueIsWrittenInFull) {
    // The largest extended value is about 1.18973E4932, which means 4933 digits before the point,
    // plus three characters for ".00".
    const std::string text = FixedText(std::numeric_limits<long double>::max(), 0, 2);
    EXPECT_EQ(text.size(), 4933u + 3u);
    EXPECT_EQ(text.substr(0, 6), "118973");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

TEST(FixedText, ShowsZeroWhenEveryDigitIsZero) {
    struct Case {
        long double x;
        int width;
        int decimals;
        bool zero;
    };
    // The answer depends on the written digits, not on the number: -0.4 without decimals is
    // written "-0" and counts as zero, while -0.006 becomes "-0.01" and does not. INF and NAN
    // contain no digits and are not zero.
    const Case cases[] = {
        {0, 0, 2, true},          {-0.0001L, 0, 2, true},   {0.0000004L, 10, 6, true},
        {-0.4L, 0, 0, true},      {-0.006L, 0, 2, false},   {0.000001L, 10, 6, false},
        {10, 0, 0, false},        {-100.004L, 0, 2, false}, {INFINITY, 0, 2, false},
        {-INFINITY, 0, 2, false}, {NAN, 0, 2, false},
    };
    for (const Case& c : cases) {
        const std::string text = FixedText(c.x, c.width, c.decimals);
        EXPECT_EQ(ShowsZero(text), c.zero) << text;
    }
}

struct IntegerCase {
    const char* text;
    bool ok;
    int32_t value;
};

TEST(ReadInteger, AcceptsBlanksSignAndDigitsOnly) {
    // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit
    // int literal. One step beyond either limit is refused rather than wrapped or clamped.
    const IntegerCase cases[] = {
        {"52", true, 52},
        {"  52", true, 52},
        {"-7", true, -7},
        {"+007", true, 7},
        {"0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"", false, 0},
        {" ", false, 0},
        {"+", false, 0},
        {"52 ", false, 0},
        {"5x", false, 0},
        {"5.0", false, 0},
        {"- 5", false, 0},
        {"\t5", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999", false, 0},
        {"0x10", false, 0},
    };
    for (const IntegerCase& c : cases) {
        // No accepted case expects 12345, so finding it afterwards proves that a refused text
        // wrote nothing.
        int32_t value = 12345;
        EXPECT_EQ(ReadInteger(c.text, value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.ok ? c.value : 12345) << '"' << c.text << "\": untouched on failure";
    }
}

struct RealCase {
    const char* text;
    bool ok;
    long double value;
};

TEST(ReadReal, AcceptsBlanksSignDigitsPointFractionExponent) {
    // Too small is accepted as zero, too large is refused. "0.0000001E-4940" is 1E-4947, below the
    // smallest normal extended value of about 3.4E-4932, and reads as 0. The exponent alone does
    // not decide: "2000E4929" is 2E4932 and overflows, while "0.001E4935" is 1E4932 and fits.
    const RealCase cases[] = {
        {"52", true, 52},
        {" -52.5", true, -52.5L},
        {"+0.25", true, 0.25L},
        {"1E3", true, 1000},
        {"2.5e-2", true, 0.025L},
        {"1e+2", true, 100},
        {"007.50", true, 7.5L},
        {"0.1", true, 0.1L},
        {"52.229676", true, 52.229676L},
        {"1E-99999", true, 0},
        {"0.0000001E-4940", true, 0},
        {"-1E-5000", true, -0.0L},
        {"1E-4900", true, 1E-4900L},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {".5", false, 0},
        {"5.", false, 0},
        {"5,5", false, 0},
        {"1E", false, 0},
        {"1E+", false, 0},
        {"E5", false, 0},
        {"52.5 ", false, 0},
        {"52.5x", false, 0},
        {"1.2.3", false, 0},
        {"+-1", false, 0},
        {"0x10", false, 0},
        {"inf", false, 0},
        {"nan", false, 0},
        {"1E99999", false, 0},
        {"2000E4929", false, 0},
        {"0.001E4935", true, 1E4932L},
    };
    for (const RealCase& c : cases) {
        long double value = 12345;
        EXPECT_EQ(ReadReal(c.text, value), c.ok) << '"' << c.text << '"';
        // The comparison is exact, so reading "0.1" must give the very value the compiler gives
        // 0.1L, with no tolerance for the last bit.
        EXPECT_EQ(value, c.ok ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(ReadReal, ReadsTheWholeTextNotAPrefixOfIt) {
    long double value = 0;
    // Both views point into this longer text and have no terminator of their own, so the reader
    // must stop at the view's length. Four characters include the trailing blank and are refused;
    // three are just "1.5".
    const std::string text = "1.5 trailing";
    EXPECT_FALSE(ReadReal(std::string_view(text).substr(0, 4), value));
    EXPECT_TRUE(ReadReal(std::string_view(text).substr(0, 3), value));
    EXPECT_EQ(value, 1.5L);
    // About 1.1E399, too large for a double but well within the extended range.
    EXPECT_TRUE(ReadReal(std::string(400, '1') + ".5", value));
    EXPECT_TRUE(std::isfinite(value));
}

// Found by fuzzing the round trip: a small negative value keeps its "-" when it rounds to zero, and the
// negative zero read from that text is written without it; every other written value is written alike
// after reading it back.
TEST(FixedText, WrittenValuesReadBackAndAreWrittenAlike) {
    struct Case {
        long double x;
        int decimals;
        const char* written;
        const char* again;
    };
    const Case cases[] = {
        {-0.1L, 0, "-0", "0"},
        {-0.0001L, 2, "-0.00", "0.00"},
        {-0.5L, 0, "-1", "-1"},
        {0.125L, 2, "0.13", "0.13"},
        {-52.229676L, 6, "-52.229676", "-52.229676"},
        {9.9996L, 3, "10.000", "10.000"},
    };
    for (const Case& c : cases) {
        const std::string written = FixedText(c.x, 0, c.decimals);
        EXPECT_EQ(written, c.written) << c.written;
        // Starts at a nonzero value, so a zero found afterwards can only have come from the text.
        long double back = 1;
        ASSERT_TRUE(ReadReal(written, back)) << c.written;
        EXPECT_EQ(FixedText(back, 0, c.decimals), c.again) << c.written;
    }
}

} // namespace
