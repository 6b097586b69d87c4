/*
 * Checks the text layer for angles in both directions: radians written as angle, distance, azimuth
 * and coordinate texts, and typed texts read back to radians or refused. The options under test go
 * straight into the thread's DisplaySettings before the call, since the formatters and readers
 * take format, unit and quadrant from there and not as arguments. Most tests walk a table of cases
 * and name the failing row in the message. The last test joins both directions: it formats many
 * angles under each setting, reads them back and allows half of the last shown unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "ShownAngles.h"
#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "coordtext/FixRecord.h"
#include "coordtext/StringRoutines.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreFixture.h"

namespace {

// In minutes this is 52 deg 13.78056', in seconds 52 deg 13' 46.83", so each format has something
// to round: 52.23 or 52.2297 degrees, 14 or 13.78 minutes, 47 seconds. Cutting instead of rounding
// would show in the results.
constexpr long double Waw = 52.229676L * RadiansPerDegree; // a latitude of 52.229676 deg

// Multiplies by the constant the reader is expected to use, in the same extended type, so that
// later tests can compare with EXPECT_EQ down to the last bit.
long double Degrees(long double deg) {
    return deg * RadiansPerDegree;
}

class AngleText : public CoreTest {};

// The angle is in radians. The accuracy is handed to FormatAngle as an argument, so HighAccuracy
// plays no part in these rows, while the format code goes through the settings.
struct FormatCase {
    const char* name;
    uint8_t format;
    bool high;
    long double angle;
    const char* text;
};

TEST_F(AngleText, FormatAngleInEveryFormatAndAccuracy) {
    const FormatCase cases[] = {
        {"deg low", 0, false, Waw, "    52.23\\"},
        {"deg high", 0, true, Waw, "  52.2297\\"},
        {"dmf low", 1, false, Waw, "    52\\14'"},
        {"dmf high", 1, true, Waw, " 52\\13.78'"},
        {"dms low", 2, false, Waw, "    52\\14'"},
        {"dms high", 2, true, Waw, " 52\\13'47\""},
        {"infix low", 3, false, Waw, "     52\\14"},
        {"infix high", 3, true, Waw, "   52\\1347"},
        {"sign dropped", 2, true, -Waw, " 52\\13'47\""},
        {"zero deg low", 0, false, 0, "     0.00\\"},
        {"zero deg high", 0, true, 0, "   0.0000\\"},
        {"zero dms high", 2, true, 0, "  0\\00'00\""},
        {"negative zero", 0, false, -0.0L, "     0.00\\"},
        {"carry dms high", 2, true, Degrees(52.99999999L), " 53\\00'00\""},
        {"carry dms low", 2, false, Degrees(52.99999999L), "    53\\00'"},
        {"carry dmf high", 1, true, Degrees(52.99999999L), " 53\\00.00'"},
        {"carry infix high", 3, true, Degrees(52.99999999L), "   53\\0000"},
        {"carry deg high", 0, true, Degrees(52.99999999L), "  53.0000\\"},
        {"seconds carry into minutes", 2, true, Degrees(10 + 13.0L / 60 + 59.6L / 3600), " 10\\14'00\""},
        {"three-digit degrees", 2, true, Degrees(179.999L), "179\\59'56\""},
        {"beyond 10 characters not cut", 0, true, Degrees(123456.0L), "123456.0000\\"},
        {"unknown format code is dms", 7, true, Waw, " 52\\13'47\""},
    };
    for (const FormatCase& c : cases) {
        DisplaySettings.AngleFormat = c.format;
        EXPECT_EQ(FormatAngle(c.angle, c.high), c.text) << c.name;
    }
}

// The angle (radians) nearest to `minutes` / 60 degrees for which the formatter's own product
// |a| * 57.29577951308232 * 60 is exactly `minutes`.
long double AngleWithExactMinutes(long double minutes) {
    // Division and multiplication both round, so this first guess can miss the wanted product by a
    // few last bits. The loop then moves one representable number at a time towards 1 or 0, which
    // brackets the angles used here, both far below one radian.
    long double a = minutes / 60 * RadiansPerDegree;
    for (int step = 0; step < 100000; ++step) {
        const long double product = a * DegreesPerRadian * 60;
        if (product == minutes)
            return a;
        a = std::nextafter(a, product < minutes ? 1.0L : 0.0L);
    }
    // If the product jumps over the wanted value, the search swings between two neighbours until
    // its steps run out. NaN tells the caller that no such angle was found.
    return std::nan("");
}

// An exact tie tells the rounding rules apart: 2.5 gives 02, where rounding halves up would give
// 03, and 3.5 gives 04, where cutting would give 03. An angle a hair off the tie would prove
// nothing, hence the search for exact products and the NaN checks before the comparison.
TEST_F(AngleText, WholeMinutesRoundHalvesToEven) {
    DisplaySettings.AngleFormat = 2;
    const long double twoAndAHalf = AngleWithExactMinutes(2.5L);
    const long double threeAndAHalf = AngleWithExactMinutes(3.5L);
    ASSERT_FALSE(std::isnan(twoAndAHalf));
    ASSERT_FALSE(std::isnan(threeAndAHalf));
    EXPECT_EQ(FormatAngle(twoAndAHalf, false), "     0\\02'");
    EXPECT_EQ(FormatAngle(threeAndAHalf, false), "     0\\04'");
}

struct DistanceCase {
    const char* name;
    uint8_t unit;
    bool high;
    const char* withUnit;
    const char* bare;
};

// A tenth of a radian on the sphere is 636.744 km. Dividing by 1.609344 gives 395.654 statute
// miles, by 1.852 gives 343.814 nautical miles, and the arc itself is 5.72958 degrees. Code 9
// falls back to kilometres, as DistanceUnitCode does for codes above 3.
TEST_F(AngleText, FormatDistanceOfATenthRadianInEveryUnit) {
    const DistanceCase cases[] = {
        {"km low", 0, false, "637 km", "637"},
        {"km high", 0, true, "636.744 km", "636.744"},
        {"mi low", 1, false, "396 mi", "396"},
        {"mi high", 1, true, "395.654 mi", "395.654"},
        {"nm low", 2, false, "344 nm", "344"},
        {"nm high", 2, true, "343.814 nm", "343.814"},
        {"deg low", 3, false, "5.73\\", "5.73"},
        {"deg high", 3, true, "5.72958\\", "5.72958"},
        {"unknown unit is km", 9, true, "636.744 km", "636.744"},
    };
    for (const DistanceCase& c : cases) {
        DisplaySettings.DistanceUnit = c.unit;
        DisplaySettings.HighAccuracy = c.high;
        EXPECT_EQ(FormatDistance(0.1L, true), c.withUnit) << c.name;
        EXPECT_EQ(FormatDistance(0.1L, false), c.bare) << c.name;
    }
}

TEST_F(AngleText, DistanceInRadiansUndoesTheUnitScale) {
    // Each value is a tenth of a radian in the unit of its index, so the index must follow the
    // unit codes. The values are rounded to about seven digits, which is why the comparison allows
    // 1e-7.
    const long double values[] = {636.74357L, 395.6539L, 343.8140L, 5.729578L};
    for (uint8_t unit = 0; unit <= 3; ++unit) {
        DisplaySettings.DistanceUnit = unit;
        EXPECT_NEAR(static_cast<double>(DistanceInRadians(values[unit])), 0.1, 1e-7) << "unit " << int{unit};
    }
    DisplaySettings.DistanceUnit = 2;
    // One nautical mile is 1.852 km, and SphereRadius is in kilometres. The comparison is exact,
    // so even a last-bit change in the scaling shows.
    EXPECT_EQ(DistanceInRadians(1), 1.852L / SphereRadius);
}

struct AzimuthCase {
    const char* name;
    bool fullCircle;
    bool high;
    long double azimuth;
    const char* text;
};

TEST_F(AngleText, FormatAzimuthSignedOrFullCircle) {
    // Full circle adds 360 degrees to negative azimuths alone: -1 radian is -57.296 degrees and
    // becomes 302.704, while +1 stays 57.296.
    const AzimuthCase cases[] = {
        {"signed low", false, false, -1, "-57.3\\"},
        {"signed high", false, true, -1, "-57.296\\"},
        {"full circle low", true, false, -1, "302.7\\"},
        {"full circle high", true, true, -1, "302.704\\"},
        {"positive untouched by full circle", true, true, 1, "57.296\\"},
        {"zero", true, true, 0, "0.000\\"},
        {"half circle", false, true, 3.14159265358979323846L, "180.000\\"},
        {"angle format does not matter", false, false, Waw, "52.2\\"},
    };
    for (const AzimuthCase& c : cases) {
        DisplaySettings.AzimuthFullCircle = c.fullCircle;
        DisplaySettings.HighAccuracy = c.high;
        // Infix is set on purpose: azimuths must stay decimal degrees whatever the angle format
        // is.
        DisplaySettings.AngleFormat = 3;
        EXPECT_EQ(FormatAzimuth(c.azimuth), c.text) << c.name;
    }
}

TEST_F(AngleText, HemisphereLetters) {
    // A negative value gives S however small it is, but negative zero compares equal to zero and
    // so gives N.
    EXPECT_EQ(HemisphereLetter(-1e-30L, false), 'S');
    EXPECT_EQ(HemisphereLetter(0, false), 'N');
    EXPECT_EQ(HemisphereLetter(-0.0L, false), 'N');
    EXPECT_EQ(HemisphereLetter(-1, true), 'W');
    EXPECT_EQ(HemisphereLetter(0, true), 'E');
    EXPECT_EQ(UnitName[3], "\\");
    EXPECT_EQ(DegreeMark, '\\');
}

// The expected value is in signed degrees, south and west negative, and is turned into radians at
// the comparison.
struct ParseCase {
    const char* text;
    bool isLongitude;
    std::optional<long double> degrees; // nullopt: rejected
};

// The readers' accepted and rejected texts, under PlusQuadrant NE.
TEST_F(AngleText, ParseAngleAcceptsAndRejects) {
    const long double dms = 52 + 13.0L / 60 + 47.0L / 3600;
    // A letter inside the number must be followed by two or four digits: 52N13 and 52N1347 pass,
    // 52N134 does not. Minutes and seconds before the point need two digits, and whole minutes
    // need their mark, though 52\30.5 passes without one. "E" is an exponent when digits follow,
    // so 1E1 is 10, and a hemisphere at the end of a longitude, so 21E is 21 east. Leading blanks
    // are read over, a trailing blank is refused.
    const ParseCase cases[] = {
        {"52.5", false, 52.5L},
        {"+52.5", false, 52.5L},
        {"-52.5", false, -52.5L},
        {"52.5S", false, -52.5L},
        {"52.5N", false, 52.5L},
        {"21E", true, 21},
        {"21W", true, -21},
        {"52N13", false, 52 + 13.0L / 60},
        {"52S13", false, -(52 + 13.0L / 60)},
        {"52N1347", false, dms},
        {"21W0044", true, -(21 + 44.0L / 3600)},
        {"52\\30'", false, 52.5L},
        {"52D30'", false, 52.5L},
        {"52\\30'15\"", false, 52 + 30.0L / 60 + 15.0L / 3600},
        {"52\\30'15\"junk", false, 52 + 30.0L / 60 + 15.0L / 3600},
        {"52\\13'47\"N", false, dms},
        {"52\\30.5'", false, 52 + 30.5L / 60},
        {"52\\30.5", false, 52 + 30.5L / 60},
        {"52\\", false, 52},
        {"52.5\\", false, 52.5L},
        {"52D", false, 52},
        {"100", false, 100},
        {"  52.5", false, 52.5L},
        {"1E1", false, 10},
        {"2.5e-1", false, 0.25L},
        {"52", true, 52},
        {"", false, std::nullopt},
        {"-52.5N", false, std::nullopt},
        {"+52.5S", false, std::nullopt},
        {"52N134", false, std::nullopt},
        {"52N1", false, std::nullopt},
        {"52N13470", false, std::nullopt},
        {"52\\30", false, std::nullopt},
        {"52\\5'", false, std::nullopt},
        {"52\\30'15", false, std::nullopt},
        {"52\\30'1\"", false, std::nullopt},
        {"52.5\\30'", false, std::nullopt},
        {"52\\3.5'", false, std::nullopt},
        {"52.5 ", false, std::nullopt},
        {"52,5", false, std::nullopt},
        {".5", false, std::nullopt},
        {"52n13", false, std::nullopt},
        {"52.5s", false, std::nullopt},
        {"52.5E", false, std::nullopt},
        {"21N", true, std::nullopt},
        {"\\", false, std::nullopt},
        {"D", false, std::nullopt},
        {"N", false, std::nullopt},
        {"99999999999\\30'", false, std::nullopt},
        {"1E99999", false, std::nullopt},
        {"52\xB0", false, std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const auto result = ParseAngle(c.text, c.isLongitude);
        if (!c.degrees) {
            EXPECT_FALSE(result.has_value()) << '"' << c.text << "\" should be rejected";
            // A row that expects refusal has no degrees to compare with.
            continue;
        }
        // The ASSERT form leaves the test here, because reading the value of an empty optional
        // below would be undefined.
        ASSERT_TRUE(result.has_value()) << '"' << c.text << "\" should be accepted";
        EXPECT_NEAR(static_cast<double>(*result), static_cast<double>(*c.degrees * RadiansPerDegree), 1e-15)
            << c.text;
    }
}

// What a key typed into a coordinate field enters: the degree sign and "D" enter the degree mark, every
// other character itself, so a text typed with either reads as the one typed with the mark.
TEST_F(AngleText, TypedDegreeSignAndDEnterTheDegreeMark) {
    EXPECT_EQ(AngleKeyChar(U'\u00B0'), U'\\');
    EXPECT_EQ(AngleKeyChar(U'D'), U'\\');
    // The kept characters include look-alikes of the degree sign: the masculine ordinal, the ring
    // above and the Celsius sign. The small "d" stays as it is too, so the replacement depends on
    // case.
    for (const char32_t kept : std::u32string_view(U"\\0123456789+-.'\"NSEWd\u00BA\u02DA\u2103*C"))
        EXPECT_EQ(AngleKeyChar(kept), kept) << static_cast<uint32_t>(kept);

    // Plays the part of the input field: each key passes through AngleKeyChar before it joins the
    // text.
    const auto typed = [](std::u32string_view keys) {
        std::string entered;
        for (const char32_t key : keys) {
            const char32_t c = AngleKeyChar(key);
            // A character outside ASCII that came through unchanged cannot go into the byte
            // string. The lone "?" then differs from each expected text and fails the comparison.
            if (c > 127)
                return std::string("?");
            entered.push_back(static_cast<char>(c));
        }
        return entered;
    };
    const struct {
        std::u32string_view keys;
        const char* entered;
        bool isLongitude;
    } cases[] = {
        {U"52\u00B013'47\"N", "52\\13'47\"N", false},
        {U"21\u00B000'44\"E", "21\\00'44\"E", true},
        {U"52D31'12\"N", "52\\31'12\"N", false},
        {U"13D24.3'E", "13\\24.3'E", true},
        {U"52\u00B0", "52\\", false},
    };
    for (const auto& c : cases) {
        const std::string entered = typed(c.keys);
        EXPECT_EQ(entered, c.entered);
        EXPECT_TRUE(ParseAngle(entered, c.isLongitude).has_value()) << c.entered;
    }
    // The mark entered for a "D" means what the "D" itself means to the reader.
    EXPECT_EQ(ParseAngle(typed(U"52D31'12\"N"), false), ParseAngle("52D31'12\"N", false));
}

TEST_F(AngleText, DegreesAreMultipliedByTheDecimalConstant) {
    // The comparison is exact, and the constant has fewer digits than the extended type can hold.
    // A more precise value of pi/180 would change the last bits and fail here.
    EXPECT_EQ(ParseAngle("52.5", false), 52.5L * 0.017453292519943295L);
    EXPECT_EQ(ParseAngle("-1", true), -0.017453292519943295L);
}

struct QuadrantCase {
    const char* name;
    uint8_t quadrant;
    int plusLat; // sign a bare or "+" latitude gets
    int plusLon; // sign a bare or "+" longitude gets
};

TEST_F(AngleText, PlusQuadrantDecidesBareAndSignedNumbers) {
    // The code's low bit makes plus mean west and its high bit makes plus mean south; 5 is out of
    // range and counts as 0.
    const QuadrantCase cases[] = {
        {"NE", 0, 1, 1}, {"NW", 1, 1, -1}, {"SE", 2, -1, 1}, {"SW", 3, -1, -1}, {"unknown is NE", 5, 1, 1},
    };
    for (const QuadrantCase& c : cases) {
        DisplaySettings.PlusQuadrant = c.quadrant;
        for (const bool lon : {false, true}) {
            // Under SE a bare latitude is south, so "52.5" and "+52.5" read as -52.5 degrees, and
            // "-52.5" is the opposite, +52.5. The minus sign therefore reverses the quadrant's
            // direction and does not stand for south or west.
            const int plus = lon ? c.plusLon : c.plusLat;
            const long double v = Degrees(52.5L);
            EXPECT_EQ(ParseAngle("52.5", lon), plus * v) << c.name << (lon ? " lon" : " lat");
            EXPECT_EQ(ParseAngle("+52.5", lon), plus * v) << c.name << (lon ? " lon" : " lat");
            EXPECT_EQ(ParseAngle("-52.5", lon), -plus * v) << c.name << (lon ? " lon" : " lat");
            EXPECT_EQ(ParseAngle("52\\30'", lon), plus * v) << c.name << (lon ? " lon" : " lat");
        }
        // A hemisphere letter outranks the quadrant, so these results are the same for each case.
        EXPECT_EQ(ParseAngle("52.5S", false), -Degrees(52.5L)) << c.name;
        EXPECT_EQ(ParseAngle("52.5N", false), Degrees(52.5L)) << c.name;
        EXPECT_EQ(ParseAngle("52.5W", true), -Degrees(52.5L)) << c.name;
        EXPECT_EQ(ParseAngle("52N30", false), Degrees(52.5L)) << c.name;
    }
}

// A long text is read whole: cutting it would lose a trailing hemisphere letter and flip the sign, or
// drop trailing garbage and accept it.
TEST_F(AngleText, LongTextsAreReadWhole) {
    const std::string digits = "52.50000000000000000000000000000000000000";
    EXPECT_EQ(ParseAngle(digits + "S", false), -Degrees(52.5L));
    EXPECT_EQ(ParseAngle(digits + "W", true), -Degrees(52.5L));
    EXPECT_FALSE(ParseAngle(digits + "X", false).has_value());

    FixRecord record;
    EXPECT_TRUE(ParseLatLon("10.000000000000000000000000000000000N 20.000000000000000000000000000W", record));
    EXPECT_LT(Longitude(record.Position), 0);
    EXPECT_FALSE(ParseLatLon("10N 20.00000000000000000000000000000000000000E X", record));
}

TEST_F(AngleText, OddBytesAndHugeTextsAreRejectedWithoutHarm) {
    // Holds each byte value but zero once, so bytes above 127 and control characters reach the
    // readers too.
    std::string all;
    for (int c = 1; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_FALSE(ParseAngle(all, false).has_value());
    // The length is given because the literal contains a zero byte. Without it the string would
    // end after "52", which is a valid angle.
    EXPECT_FALSE(ParseAngle(std::string("52\0.5", 5), false).has_value());
    EXPECT_FALSE(ParseAngle(std::string(100000, '9'), false).has_value()) << "overflows the extended range";
    EXPECT_FALSE(ParseAngle(std::string(100000, '\\'), false).has_value());
    EXPECT_FALSE(ParseAngle(std::string(100000, 'N'), false).has_value());
    FixRecord record;
    // A recognisable position, so that a refused text which still wrote to the record would be
    // noticed at the end.
    record.Position = Vector::Rounded(1, 0, 0);
    EXPECT_FALSE(ParseLatLon(std::string(100000, ' '), record));
    EXPECT_FALSE(ParseLatLon(all, record));
    EXPECT_EQ(record.Position, Vector::Rounded(1, 0, 0));
}

struct LatLonCase {
    const char* text;
    bool ok;
};

TEST_F(AngleText, ParseLatLonNeedsOneBlankAndNothingAfterTheLongitude) {
    // The first blank parts the latitude from the longitude. " 52N 21E" thus has an empty latitude
    // and "52N " an empty longitude, and an empty text is no angle.
    const LatLonCase cases[] = {
        {"52\\13'47\"N 21\\00'44\"E", true},
        {"52.5N 21E", true},
        {"52N13 21E0044", true},
        {"52N  21E", true}, // leading blanks of the longitude are read as part of the number
        {"52\\13'47\"N", false},
        {"52N 21E X", false},
        {" 52N 21E", false},
        {"52N 21N", false},
        {"52N ", false},
        {"", false},
    };
    for (const LatLonCase& c : cases) {
        FixRecord record;
        record.Name = "KEEP";
        record.Position = Vector::Rounded(0, 0, 1);
        EXPECT_EQ(ParseLatLon(c.text, record), c.ok) << c.text;
        EXPECT_EQ(record.Name, "KEEP") << c.text;
        // Reading fills in the position and leaves Valid alone even on success, so a caller cannot
        // take the flag as the result of the reading.
        EXPECT_FALSE(record.Valid) << c.text;
        if (!c.ok) {
            EXPECT_EQ(record.Position, Vector::Rounded(0, 0, 1)) << c.text << ": unchanged on failure";
        }
    }
}

TEST_F(AngleText, ParseLatLonSetsThePositionUnderTheLatitudeSetting) {
    for (const bool elliptic : {false, true}) {
        // The setting has to be in place before the text is read, because the same latitude gives
        // a different vector on the ellipsoid and on the sphere.
        DisplaySettings.EllipticLatitude = elliptic;
        FixRecord record;
        ASSERT_TRUE(ParseLatLon("52\\13'47\"N 21\\00'44\"W", record));
        const long double lat = Degrees(52 + 13.0L / 60 + 47.0L / 3600);
        const long double lon = -Degrees(21 + 44.0L / 3600);
        EXPECT_EQ(record.Position, VectorFromLatLon(lat, lon)) << "elliptic " << elliptic;
        // Turning the vector back into angles rounds again, so this way round is compared with a
        // tolerance, unlike the exact vector comparison above.
        EXPECT_NEAR(static_cast<double>(Latitude(record.Position)), static_cast<double>(lat), 1e-11);
        EXPECT_NEAR(static_cast<double>(Longitude(record.Position)), static_cast<double>(lon), 1e-11);
    }
}

// A latitude beyond the pole turns the longitude round: a hair east of 0 becomes a hair west of 180 deg,
// whose direction is written as 180 deg east, never west.
TEST_F(AngleText, ALongitudeTurnedRoundToTheDateLineIsWrittenEast) {
    for (const bool elliptic : {false, true}) {
        DisplaySettings.EllipticLatitude = elliptic;
        FixRecord record;
        // The first "E" is the exponent and the last the hemisphere. The latitude of 100 comes
        // back over the pole as 80, and the longitude of 1E-22 degrees turns by 180, too close to
        // the date line for the sign of a tiny component to be allowed to choose west.
        ASSERT_TRUE(ParseLatLon("100N 1E-22E", record));
        EXPECT_EQ(Longitude(record.Position), Pi) << "elliptic " << elliptic;
        DisplaySettings.AngleFormat = 0;
        EXPECT_EQ(CoordText(record, true), "  80.0000\\N  180.0000\\E") << "elliptic " << elliptic;
        DisplaySettings.AngleFormat = 2;
        EXPECT_EQ(CoordText(record, true), " 80\\00'00\"N 180\\00'00\"E") << "elliptic " << elliptic;
    }
}

TEST_F(AngleText, FormattedAnglesReadBackWithinTheDisplayedPrecision) {
    std::vector<long double> degrees = {0, 90, 180, 52.229676L, 21.012229L, 0.0001L, 59.99999L};
    for (int d = 0; d <= 180; d += 7) {
        for (const long double edge : {-1e-9L, 0.0L, 1e-9L}) {
            // With d at 0 the lower edge would be negative, so it becomes 0; both signs of each
            // angle are tried later anyway.
            degrees.push_back(d + edge < 0 ? 0 : d + edge);
            // At d = 7 this is 7 deg 59.5', where whole minutes round up to 60 and must carry to
            // 8\00'. The edges put angles just below, on and just above the border.
            degrees.push_back(d + 59.5L / 60 + edge); // half a minute below the next degree
            degrees.push_back(d + 0.995L + edge);     // carry of the two-decimal degrees
        }
    }
    // The fixed seed gives the same angles in each run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    // The shift leaves 53 random bits, and scaling by 2 to the power -53 puts them in 0 up to but
    // not including 1, hence angles below 180 degrees.
    for (int i = 0; i < 400; ++i)
        degrees.push_back(static_cast<long double>(random() >> 11) * 0x1p-53L * 180);

    // The written texts carry a hemisphere letter, so the quadrant must not affect the way back; a
    // lost letter would flip signs under some of the codes.
    for (uint8_t quadrant = 0; quadrant <= 3; ++quadrant) {
        DisplaySettings.PlusQuadrant = quadrant;
        for (uint8_t format = 0; format <= 3; ++format) {
            DisplaySettings.AngleFormat = format;
            for (const bool high : {false, true}) {
                // Rounding to the last shown digit can move an angle by half of that unit at most;
                // the small addition covers the rounding of the arithmetic itself.
                const long double tolerance = HalfDisplayedUnit(format, high) + 1e-12L;
                for (const long double deg : degrees) {
                    for (const bool lon : {false, true}) {
                        // Latitudes end at the pole, so larger angles are tried as longitudes
                        // alone.
                        if (!lon && deg > 90)
                            continue;
                        for (const long double angle : {Degrees(deg), -Degrees(deg)}) {
                            const std::string text = WithHemisphere(angle, lon, high);
                            const auto back = ParseAngle(text, lon);
                            // ASSERT stops at the first failure, which keeps one fault from
                            // printing thousands of messages out of these nested loops.
                            ASSERT_TRUE(back.has_value())
                                << "format " << int{format} << " high " << high << ": \"" << text << '"';
                            ASSERT_LE(std::fabs(*back - angle) * DegreesPerRadian, tolerance)
                                << "format " << int{format} << " high " << high << ": \"" << text << '"';
                        }
                    }
                }
            }
        }
    }
}

} // namespace
