/*
 * Turns radians into display text and typed text back into radians. The formatters scale the value
 * to degrees or length units, round it once for display and add the marks, following the settings
 * in force at the call. ParseAngle works the other way in stages: it settles the hemisphere and
 * strips its sign or letter, rewrites an infix letter as a degree mark, then reads the remaining
 * number and applies the sign last. ParseLatLon runs it on both halves of a text and touches the
 * record only when both succeed.
 */
#include "coordtext/AngleText.h"

#include <cmath>
#include <cstdint>

#include "coordtext/NumberText.h"
#include "coordtext/StringRoutines.h"
#include "feedback/Exceptions.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "settings/DisplaySettings.h"

namespace {

inline constexpr long double FullCircle = 6.283185307179586L; // 2 pi, as the decimal constant
// Wide enough for three degree digits in the longest usual forms: 179\59'59" and 179\59.99' both
// take 10 characters.
inline constexpr int AngleWidth = 10;

// n in 0..99 as two digits.
void AppendTwoDigits(std::string& text, long double n) {
    const int v = static_cast<int>(n);
    // This gives digits only for 0 to 99; the callers pass remainders of whole counts divided by
    // 60 or 100, which stay in that range.
    text.push_back(static_cast<char>('0' + v / 10));
    text.push_back(static_cast<char>('0' + v % 10));
}

} // namespace

std::string FormatAngle(long double angle, bool high) {
    const long double x = std::fabs(angle) * DegreesPerRadian;
    const unsigned format = AngleFormatCode();
    std::string text;
    // Beyond about 10^4928 degrees the counts of seconds would overflow: such values are written in
    // decimal degrees.
    if (format == 0 || !std::isfinite(x * 6000)) {
        // Width 9 leaves the tenth column for the degree mark.
        text = FixedText(x, 9, high ? 4 : 2);
        text.push_back(DegreeMark);
    } else {
        // All counts are whole numbers held in extended; fmod is exact on them, so the splits below
        // stay exact far beyond any real angle.
        const long double s = format == 1 ? 100 : 60;
        long double minutes = 0; // whole minutes
        long double f = 0;       // hundredths of a minute (format 1) or seconds
        if (high) {
            // 52.229676 degrees in format 2 is 188026.83 seconds, rounded to 188027: f is 47 and
            // minutes 3133, which splits below into 52 degrees and 13 minutes. In format 1 the
            // count is 313378 hundredths, giving f = 78 and the same 3133 minutes.
            const long double t = RoundHalfEven(x * s * 60);
            f = std::fmod(t, s);
            minutes = (t - f) / s;
        } else {
            minutes = RoundHalfEven(x * 60);
        }
        const long double m = std::fmod(minutes, 60);
        const long double d = (minutes - m) / 60;
        text = FixedText(d, 0, 0);
        text.push_back(DegreeMark);
        AppendTwoDigits(text, m);
        // The point belongs only to the long form of format 1, where hundredths follow; its short
        // form ends in a minute mark like format 2. Format 3 writes no separators after the degree
        // mark.
        if (high && format == 1)
            text.push_back('.');
        else if (format != 3)
            text.push_back('\'');
        if (high) {
            AppendTwoDigits(text, f);
            if (format == 1)
                text.push_back('\'');
            else if (format == 2)
                text.push_back('"');
        }
    }
    PadLeft(text, AngleWidth, Blank);
    return text;
}

std::string FormatAzimuth(long double azimuth) {
    if (DisplaySettings.AzimuthFullCircle && azimuth < 0)
        azimuth += FullCircle;
    // The width pads short numbers with blanks, which the trim then removes, so the mark follows a
    // bare number.
    std::string text = FixedText(azimuth * DegreesPerRadian, 8, DisplaySettings.HighAccuracy ? 3 : 1);
    TrimBlanks(text);
    text.push_back(DegreeMark);
    return text;
}

std::string FormatDistance(long double distance, bool withUnit) {
    const unsigned u = DistanceUnitCode();
    long double value = distance;
    if (u <= 2)
        value *= SphereRadius;
    // For units 0 to 2 the value is in kilometres by now. For unit 3 it is still in radians, and
    // the factor is radians per degree, so one division serves both cases.
    value /= DistanceFactor[u];
    const int h = DisplaySettings.HighAccuracy ? 3 : 0;
    std::string text = FixedText(value, h, u == 3 ? h + 2 : h);
    if (withUnit) {
        if (u <= 2) {
            text.push_back(Blank);
            text.append(UnitName[u]);
        } else {
            text.push_back(DegreeMark);
        }
    }
    TrimBlanks(text);
    return text;
}

long double DistanceInRadians(long double value) {
    const unsigned u = DistanceUnitCode();
    long double radians = value * DistanceFactor[u];
    if (u <= 2)
        radians /= SphereRadius;
    return radians;
}

std::optional<long double> ParseAngle(std::string_view input, bool isLongitude) {
    std::string s(input);
    const char positive = isLongitude ? 'E' : 'N';
    const char negativeLetter = isLongitude ? 'W' : 'S';
    const unsigned q = PlusQuadrantCode();
    // The hemisphere that a bare or "+" number means: south in SE and SW, west in NW and SW.
    const bool plusIsNegative = isLongitude ? (q == 1 || q == 3) : (q == 2 || q == 3);

    bool negative = plusIsNegative;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        // "+" keeps the plus hemisphere and "-" takes the opposite one: with plus meaning south,
        // "-52" is north. A letter after a signed number is not removed here, so "-52.5N" fails
        // later as a number.
        negative = (s.front() == '+') == plusIsNegative;
        s.erase(0, 1);
    } else if (!s.empty() && (s.back() == positive || s.back() == negativeLetter)) {
        negative = s.back() == negativeLetter;
        s.pop_back();
    } else {
        // An unsigned longitude therefore cannot use an exponent: "1E1" becomes "1\1" and is
        // refused below, while a latitude reads it as 10.
        std::size_t at = s.find(positive);
        if (at == std::string::npos)
            at = s.find(negativeLetter);
        if (at != std::string::npos) {
            // The infix letter takes the place of the degree mark: "52N1347" is 52\13'47", "52N13" 52\13'.
            negative = s[at] == negativeLetter;
            s[at] = DegreeMark;
            const std::size_t after = s.size() - at - 1;
            // In "52N1347" the letter is at 2, so the minute mark goes in at 5, between 13 and 47.
            // Other lengths get no marks: "52N134" stays "52\134" and is refused below.
            if (after == 4) {
                s.insert(at + 3, 1, '\'');
                s.push_back('"');
            } else if (after == 2) {
                s.push_back('\'');
            }
        }
    }

    std::size_t sep = s.find(DegreeMark);
    if (sep == std::string::npos)
        sep = s.find('D');
    // With nothing behind it the mark separates nothing, so it is dropped and the rest may be a
    // decimal number.
    if (sep != std::string::npos && sep + 1 == s.size()) {
        s.pop_back();
        sep = std::string::npos;
    }

    long double degrees = 0;
    if (sep == std::string::npos) {
        if (!ReadReal(s, degrees))
            return std::nullopt;
    } else {
        int32_t whole = 0;
        // Only a whole number may stand before the mark, so "52.5\30'" is refused, as is a text
        // that begins with the mark.
        if (!ReadInteger(std::string_view(s).substr(0, sep), whole))
            return std::nullopt;
        degrees = whole;
        const std::string_view r = std::string_view(s).substr(sep + 1);
        // The third character decides between the two minute forms, so it has to exist before it
        // is looked at.
        if (r.size() < 3)
            return std::nullopt;
        if (r[2] == '\'') {
            int32_t minutes = 0;
            if (!ReadInteger(r.substr(0, 2), minutes))
                return std::nullopt;
            // 52\13'47" adds up as 52 + 13/60 + 47/3600 = 52.229722 degrees. Minutes of 60 or more
            // are simply added.
            degrees += static_cast<long double>(minutes) / 60;
            if (r.size() > 3) {
                const std::string_view sec = r.substr(3);
                int32_t seconds = 0;
                if (sec.size() < 3 || sec[2] != '"' || !ReadInteger(sec.substr(0, 2), seconds))
                    return std::nullopt;
                degrees += static_cast<long double>(seconds) / 3600;
            }
        } else if (r[2] == '.') {
            std::string_view minutesText = r;
            // The closing minute mark is optional here, and ReadReal accepts nothing after the
            // number, so it has to come off first.
            if (minutesText.back() == '\'')
                minutesText.remove_suffix(1);
            long double minutes = 0;
            if (!ReadReal(minutesText, minutes))
                return std::nullopt;
            degrees += minutes / 60;
        } else {
            return std::nullopt;
        }
    }
    const long double radians = degrees * RadiansPerDegree;
    return negative ? -radians : radians;
}

char32_t AngleKeyChar(char32_t typed) {
    return typed == TypedDegreeSign || typed == U'D' ? static_cast<char32_t>(DegreeMark) : typed;
}

bool ParseLatLon(std::string_view text, FixRecord& record) {
    // A leading blank makes the latitude empty, which ParseAngle refuses. Extra blanks between the
    // two values stay in front of the longitude, where the number readers skip them.
    const std::size_t blank = text.find(Blank);
    if (blank == std::string_view::npos)
        return false;
    const auto lat = ParseAngle(text.substr(0, blank), false);
    if (!lat)
        return false;
    const auto lon = ParseAngle(text.substr(blank + 1), true);
    if (!lon)
        return false;
    try {
        record.Position = VectorFromLatLon(*lat, *lon);
    } catch (const Exception&) {
        // A magnitude the conversion cannot take (overflow in the engine) reads as a failure.
        return false;
    }
    return true;
}
