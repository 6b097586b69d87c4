#pragma once
// Angles, azimuths and distances as text, and latitudes and longitudes read from text.
//
// Inside the program every angle is in radians: latitudes, longitudes, azimuths (clockwise from north),
// and distances as central angles of the sphere. Lengths exist only as text, through SphereRadius.
// The backslash DegreeMark stands for the degree sign in every angle text, written or read.
//
// The routines read the display settings at the moment they run (DisplaySettings.AngleFormat,
// HighAccuracy, DistanceUnit, AzimuthFullCircle, PlusQuadrant; ParseLatLon also EllipticLatitude).
// A code outside 0 to 3 counts as its default (angle format 2, unit 0 km, plus quadrant 0 NE).
// The formatters never fail; the readers report failure through their result only and raise nothing.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "coordtext/FixRecord.h"

inline constexpr char DegreeMark = '\\';
// The degree sign as a key types it (Unicode and Latin-1 code 176).
inline constexpr char32_t TypedDegreeSign = U'\u00B0';

// The character that a key typed into a latitude or longitude field enters there: the degree sign and
// the "D" that ParseAngle reads as the degree mark both enter DegreeMark, so the field holds the texts'
// own degree mark whichever of them was typed; every other character is returned as it is. Letters are
// expected upper-cased already ("d" arrives as "D").
char32_t AngleKeyChar(char32_t typed);

// Extended constants of the conversions, as decimal literals.
inline constexpr long double DegreesPerRadian = 57.29577951308232L;    // 180/pi
inline constexpr long double RadiansPerDegree = 0.017453292519943295L; // pi/180

// Indexed by DistanceUnit: 0 kilometres, 1 statute miles, 2 nautical miles, 3 degrees of arc.
inline constexpr std::array<std::string_view, 4> UnitName = {"km", "mi", "nm", "\\"};
// Kilometres per unit for units 0 to 2; radians per degree for unit 3.
inline constexpr std::array<long double, 4> DistanceFactor = {1.0L, 1.609344L, 1.852L, 0.017453292519943295L};

// HemisphereLetters[axis][negative], axis 0 latitude, 1 longitude: {"N", "S"}, {"E", "W"}.
inline constexpr char HemisphereLetters[2][2] = {{'N', 'S'}, {'E', 'W'}};
// "S" / "W" for an angle below zero, "N" / "E" otherwise (0 and negative zero are north and east).
inline char HemisphereLetter(long double angle, bool isLongitude) {
    return HemisphereLetters[isLongitude ? 1 : 0][angle < 0 ? 1 : 0];
}

// The magnitude of angle (radians; the sign is dropped, callers add the hemisphere letter) in the
// current AngleFormat, right-aligned with blanks to 10 characters. `high` picks the longer form; the
// fix list and the results pass DisplaySettings.HighAccuracy, the fix input dialog passes true.
//   52.229676 deg:   format 0 "    52.23\" / "  52.2297\"    format 1 "    52\14'" / " 52\13.78'"
//                    format 2 "    52\14'" / " 52\13'47""    format 3 "     52\14" / "   52\1347"
// Rounding is done once on the smallest unit shown, so carries reach minutes and degrees
// (52.99999999 deg in format 2, high: " 53\00'00""). Angles up to 10^5 degrees fit in 10 characters;
// a longer text is not cut.
std::string FormatAngle(long double angle, bool high);

// An azimuth (radians, normally in (-pi, pi]) in decimal degrees, whatever the angle format: 3 decimals
// with HighAccuracy, else 1, then the degree mark, no blanks. With AzimuthFullCircle a negative azimuth
// gets 2 pi added; otherwise it keeps its "-". -1 rad: "-57.296\" / "-57.3\", full circle "302.704\".
std::string FormatAzimuth(long double azimuth);

// A distance (central angle in radians) in the current DistanceUnit: km, mi and nm with 3 decimals
// under HighAccuracy, else none; degrees with 5, else 2. With `withUnit` a blank and UnitName follow
// (for degrees the degree mark follows the number directly). No blanks around.
// 0.1 rad: "636.744 km", "395.654 mi", "343.814 nm", "5.72958\"; without high accuracy "637 km" ...
std::string FormatDistance(long double distance, bool withUnit);

// The reverse of FormatDistance's scale: a number in the current DistanceUnit as a central angle in
// radians (value * DistanceFactor, divided by SphereRadius for km, mi and nm).
long double DistanceInRadians(long double value);

// Reads a latitude (isLongitude false) or a longitude, in radians, from the whole text; no range is
// checked. A long text is never cut: cutting could drop a trailing hemisphere letter and flip the sign,
// or drop trailing garbage and accept it. Letters are upper case only (callers upper-case their input).
// Hemisphere: a leading "+" means the plus hemisphere of PlusQuadrant and "-" the other; else a last
// letter N/S (E/W for a longitude); else an infix letter, which takes the place of the degree mark
// ("52N13" = 52\13', "52N1347" = 52\13'47"); else the plus hemisphere. Degrees are then a real number
// ("52.5"), or an integer with a DegreeMark or "D" and two-digit minutes and seconds ("52\30'",
// "52D30'", `52\30'15"`, anything after the double quote ignored), or two-digit decimal minutes
// ("52\30.5'", "52\30.5"); a trailing degree mark or "D" is dropped ("52\", "52.5\").
//   accepted: "52.5", "+52.5", "-52.5", "52.5S", "52N13", "52N1347", "52\30'", "52D30'", `52\30'15"`,
//             "52\30.5'", "52\30.5", "52\", "100", "  52.5", "1E1"
//   rejected: "", "-52.5N", "+52.5S", "52N134", "52N1", "52\30", "52\5'", `52\30'15`, "52.5\30'",
//             "52\3.5'", "52.5 ", "52,5", ".5", "52n13", "52.5E" (latitude), "99999999999\30'"
std::optional<long double> ParseAngle(std::string_view text, bool isLongitude);

// Reads "latitude longitude" (the first blank separates them, and all of the rest, however long, must be
// the longitude) and, on success, sets the position from them with VectorFromLatLon
// (geodetic latitude when EllipticLatitude is set) into record.Position; the name and Valid are not
// touched. On failure the record is left as it was.
//   accepted: `52\13'47"N 21\00'44"E`, "52.5N 21E"      rejected: `52\13'47"N`, "52N 21E X", " 52N 21E"
bool ParseLatLon(std::string_view text, FixRecord& record);
