#include "coordtext/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

namespace {

__extension__ typedef unsigned __int128 Wide;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal digits of n, at least minDigits of them (leading zeros).
std::string WideDigits(Wide n, int minDigits) {
    char buf[48];
    int len = 0;
    do {
        buf[len++] = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    while (len < minDigits)
        buf[len++] = '0';
    std::string digits(static_cast<std::size_t>(len), '0');
    for (int i = 0; i < len; ++i)
        digits[static_cast<std::size_t>(i)] = buf[len - 1 - i];
    return digits;
}

// |x| * 10^decimals rounded to the nearest integer, an exact half upwards, for 0 <= a < 2^64.
// a = m * 2^e exactly with a 64-bit m, so the product m * 10^decimals (below 2^124) and its shift are
// exact: the rounding sees the true binary value, not a decimal approximation of it.
Wide ScaledRounded(long double a, int decimals) {
    int e = 0;
    const long double f = std::frexp(a, &e); // a = f * 2^e, f in [0.5, 1)
    const auto m = static_cast<uint64_t>(std::ldexp(f, 64));
    e -= 64;
    Wide p = m;
    for (int i = 0; i < decimals; ++i)
        p *= 10;
    if (e >= 0)
        return p << e; // a < 2^64 keeps e small here
    const int s = -e;
    if (s >= 128)
        return 0; // p < 2^124 is below half of 2^s
    const Wide q = p >> s;
    const Wide r = p - (q << s);
    const Wide half = Wide{1} << (s - 1);
    return r >= half ? q + 1 : q;
}

// The decimal exponent of the first significant digit of an unsigned number text already checked by
// ReadReal ("123" 2, "0.05" -2, "5E-7" -7), saturated far beyond the extended range; 0 for a zero.
long long DecimalOrder(std::string_view number) {
    const std::size_t exponentAt = number.find_first_of("Ee");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t significant = mantissa.find_first_not_of("0.");
    if (significant == std::string_view::npos)
        return 0;
    long long order = significant < point ? static_cast<long long>(point - significant) - 1
                                          : -static_cast<long long>(significant - point);
    if (exponentAt != std::string_view::npos) {
        std::size_t i = exponentAt + 1;
        const bool minus = number[i] == '-';
        if (number[i] == '+' || number[i] == '-')
            ++i;
        long long e = 0;
        for (; i < number.size(); ++i)
            e = std::min(e * 10 + (number[i] - '0'), 1000000000LL);
        order += minus ? -e : e;
    }
    return order;
}

// 10^0 to 10^27: every one is exact in long double, as 10^k = 2^k * 5^k and 5^27 < 2^64.
constexpr int ExactPowersOfTen = 27;
constexpr auto PowersOfTen = [] {
    std::array<long double, ExactPowersOfTen + 1> powers{};
    long double p = 1;
    for (long double& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// True when the x87 unit rounds to the nearest with the full 64-bit significand (its start-up state).
bool ExtendedNearest() {
#if defined(__x86_64__) || defined(__i386__)
    fpu_control_t word = 0;
    _FPU_GETCW(word);
    return (word & (_FPU_RC_ZERO | _FPU_EXTENDED)) == _FPU_EXTENDED;
#else
    return false;
#endif
}

// The value of an unsigned number text already checked by ReadReal, when one rounding gives it: its
// significant digits (at most 19) make an integer m below 2^64 and its decimal exponent k is within
// +-27, so m and 10^|k| are both exact and the one multiplication or division rounds the true value
// m * 10^k to the nearest extended value, which is what the full decimal conversion gives. Returns
// false for every other text (more digits, a larger exponent, another rounding state of the unit).
bool ReadShortReal(std::string_view number, long double& value) {
    constexpr int MaxDigits = 19; // 10^19 - 1 < 2^64
    uint64_t m = 0;
    int digits = 0; // significant digits in m
    int scale = 0;  // digits of m after the point
    bool afterPoint = false;
    std::size_t i = 0;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!IsDigit(c))
            break;
        if (m == 0 && c == '0') {
            if (afterPoint)
                ++scale; // a leading zero of the fraction still shifts the point
            continue;
        }
        if (++digits > MaxDigits)
            return false;
        m = m * 10 + static_cast<uint64_t>(c - '0');
        if (afterPoint)
            ++scale;
    }
    int exponent = 0;
    if (i < number.size()) { // "E" or "e", an optional sign, digits
        ++i;
        const bool minus = number[i] == '-';
        if (number[i] == '+' || number[i] == '-')
            ++i;
        for (; i < number.size(); ++i) {
            exponent = exponent * 10 + (number[i] - '0');
            if (exponent > 1000)
                return false;
        }
        if (minus)
            exponent = -exponent;
    }
    if (m == 0) {
        value = 0;
        return true;
    }
    const int k = exponent - scale;
    if (k < -ExactPowersOfTen || k > ExactPowersOfTen || !ExtendedNearest())
        return false;
    const auto exact = static_cast<long double>(m);
    value = k < 0 ? exact / PowersOfTen[static_cast<std::size_t>(-k)]
                  : exact * PowersOfTen[static_cast<std::size_t>(k)];
    return true;
}

} // namespace

long double RoundHalfEven(long double x) {
    return std::rint(x);
}

std::string FixedText(long double x, int width, int decimals) {
    if (decimals < 0)
        decimals = 0;
    if (decimals > 18)
        decimals = 18;
    std::string text;
    if (std::isnan(x)) {
        text = "NAN";
    } else if (std::isinf(x)) {
        text = x < 0 ? "-INF" : "INF";
    } else {
        const bool negative = x < 0;
        const long double a = std::fabs(x);
        if (a >= 0x1p64L) {
            // An integer: to_chars writes it exactly, with "." whatever the locale.
            char buf[5000];
            const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals);
            text.assign(buf, res.ptr);
        } else {
            std::string digits = WideDigits(ScaledRounded(a, decimals), decimals + 1);
            if (decimals > 0)
                digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
            text = std::move(digits);
        }
        if (negative)
            text.insert(text.begin(), '-');
    }
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

bool ShowsZero(std::string_view fixedText) {
    return fixedText.find('0') != std::string_view::npos &&
           fixedText.find_first_of("123456789") == std::string_view::npos;
}

namespace {

// Steps i past leading blanks and an optional sign; true for "-".
bool ReadBlanksAndSign(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return text[i++] == '-';
    return false;
}

} // namespace

bool ReadInteger(std::string_view text, int32_t& value) {
    std::size_t i = 0;
    const bool negative = ReadBlanksAndSign(text, i);
    if (i == text.size())
        return false;
    const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                   : int64_t{std::numeric_limits<int32_t>::max()};
    int64_t n = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
        n = n * 10 + (text[i] - '0');
        if (n > limit)
            return false;
    }
    value = static_cast<int32_t>(negative ? -n : n);
    return true;
}

bool ReadReal(std::string_view text, long double& value) {
    std::size_t i = 0;
    const bool negative = ReadBlanksAndSign(text, i);
    const std::size_t start = i; // from_chars takes no "+" and no blanks: give it the unsigned number
    auto digits = [&] {
        const std::size_t from = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        return i > from;
    };
    if (!digits())
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    if (i != text.size())
        return false;
    long double v = 0;
    if (ReadShortReal(text.substr(start), v)) {
        value = negative ? -v : v;
        return true;
    }
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range && res.ptr == last && DecimalOrder(text.substr(start)) < 0)
        v = 0; // below the normal range
    else if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v))
        return false;
    value = negative ? -v : v;
    return true;
}
