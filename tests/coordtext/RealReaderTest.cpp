// ReadReal against the full decimal conversion of the standard library, bit for bit, over texts of
// every shape: short and long digit strings, leading zeros, exponents inside and outside the range where
// one rounding suffices, and exact halfway cases between two extended values.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "coordtext/NumberText.h"

namespace {

// The value of an accepted text as the standard library's correctly rounded conversion gives it.
long double Reference(const std::string& text) {
    std::size_t at = text.find_first_not_of(' ');
    const bool negative = text[at] == '-';
    if (text[at] == '+' || text[at] == '-')
        ++at;
    long double v = 0;
    const auto res =
        std::from_chars(text.data() + at, text.data() + text.size(), v, std::chars_format::general);
    EXPECT_EQ(res.ec, std::errc()) << text;
    return negative ? -v : v;
}

// Checks every text and reports the first few that differ.
void ExpectSameAsReference(const std::vector<std::string>& texts, const char* kind) {
    int reported = 0;
    for (const std::string& text : texts) {
        long double got = 0;
        const bool accepted = ReadReal(text, got);
        const long double want = Reference(text);
        if (accepted && got == want && std::signbit(got) == std::signbit(want))
            continue;
        ADD_FAILURE() << kind << ": \"" << text << "\" read " << (accepted ? "" : "(rejected) ")
                      << static_cast<double>(got);
        if (++reported == 5)
            return;
    }
}

__extension__ typedef unsigned __int128 Wide;

std::string Digits(std::mt19937_64& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + random() % 10);
    return digits;
}

TEST(RealReader, NamedTextsReadAsTheFullConversion) {
    const std::vector<std::string> texts = {
        "0",
        "-0",
        "0.000",
        "-0.0E5",
        "0E99999",
        "1",
        "52.229676",
        "-21.012229",
        "  +179.999999",
        "0.1",
        "0.3",
        "0.000001",
        "9999999999999999999",          // 19 digits: the most one integer holds here
        "18446744073709551615",         // 2^64 - 1, 20 digits
        "18446744073709551616",         // 2^64
        "99999999999999999999",         // 20 nines
        "1.000000000000000000000001",   // long fraction just above one
        "0.99999999999999999999999999", // just below one
        "1E27",
        "1E28",
        "1E-27",
        "1E-28",
        "9999999999999999999E27",
        "9999999999999999999E-27",
        "9999999999999999999E28",
        "123456789012345678.9E-8",
        "0.0000000000000000000000000001234567890123456789",
        "1234567890123456789000000000",
        "1e0000000000000000000000005",
        "4.9406564584124654E-324",
        "1.18973149535723176502E+4932",
        "3.3621031431120935063E-4932",
        "0.5",
        "2.5E-1",
        "57.295779513082320876798",
    };
    ExpectSameAsReference(texts, "named");
}

TEST(RealReader, RandomTextsReadAsTheFullConversion) {
    std::mt19937_64 random(7);
    std::vector<std::string> texts;
    for (int n = 0; n < 300000; ++n) {
        std::string text(random() % 3 == 0 ? random() % 3 : 0, ' ');
        const unsigned sign = random() % 3;
        if (sign != 0)
            text += sign == 1 ? '-' : '+';
        std::string mantissa = std::string(random() % 4 == 0 ? random() % 4 : 0, '0');
        mantissa += Digits(random, 1 + static_cast<int>(random() % 22));
        text += mantissa;
        if (random() % 4 != 0)
            text += "." + Digits(random, 1 + static_cast<int>(random() % 22));
        if (random() % 2 == 0) {
            const int exponent = static_cast<int>(random() % 81) - 40;
            text += random() % 2 == 0 ? 'E' : 'e';
            if (exponent >= 0 && random() % 2 == 0)
                text += '+';
            text += std::to_string(exponent);
        }
        texts.push_back(text);
    }
    ExpectSameAsReference(texts, "random");
}

TEST(RealReader, ShortDecimalsOfEveryScaleReadAsTheFullConversion) {
    // 1 to 19 significant digits with every decimal exponent from -32 to 32.
    std::mt19937_64 random(11);
    std::vector<std::string> texts;
    for (int exponent = -32; exponent <= 32; ++exponent) {
        for (int digits = 1; digits <= 19; ++digits) {
            for (int n = 0; n < 200; ++n) {
                std::string m = Digits(random, digits);
                m[0] = static_cast<char>('1' + random() % 9);
                texts.push_back(m + "E" + std::to_string(exponent));
                const auto point = static_cast<std::size_t>(random() % static_cast<unsigned>(digits));
                if (point > 0)
                    texts.push_back(m.substr(0, point) + "." + m.substr(point) + "E" +
                                    std::to_string(exponent));
            }
        }
    }
    ExpectSameAsReference(texts, "short");
}

TEST(RealReader, ExactHalvesGoToTheEvenNeighbour) {
    // m * 10^k = H * 2^j with an odd H of 65 bits lies exactly halfway between two extended values.
    // m = G * 2^t with H = G * 5^k keeps m below 10^19.
    std::mt19937_64 random(13);
    std::vector<std::string> texts;
    for (int k = 1; k <= 27; ++k) {
        Wide five = 1;
        for (int i = 0; i < k; ++i)
            five *= 5;
        int fiveBits = 0;
        for (Wide rest = five; rest != 0; rest >>= 1)
            ++fiveBits;
        const int gBits = 65 - fiveBits; // H = G * 5^k of 64 or 65 bits
        if (gBits < 2)
            continue;
        for (int n = 0; n < 2000; ++n) {
            const uint64_t g = ((random() >> (64 - gBits)) | (uint64_t{1} << (gBits - 1)) | 1);
            const Wide h = g * five;
            if (h >> 64 != 1 || g >= 10000000000000000000ULL)
                continue; // not 65 bits, or m would need 20 digits
            for (int t = 0; t < 3; ++t) {
                const Wide m = static_cast<Wide>(g) << t;
                if (m >= 10000000000000000000ULL)
                    break;
                texts.push_back(std::to_string(static_cast<uint64_t>(m)) + "E" + std::to_string(k));
                texts.push_back(std::to_string(static_cast<uint64_t>(m) + 1) + "E" + std::to_string(k));
                texts.push_back(std::to_string(static_cast<uint64_t>(m) - 1) + "E" + std::to_string(k));
            }
        }
    }
    ASSERT_GT(texts.size(), 1000u);
    ExpectSameAsReference(texts, "halfway");
}

} // namespace
