#pragma once
// Fix names and the display texts of a fix.
//
// A fix name is a base name with an optional "/" and group: WAW/PL has the base name WAW and the group
// PL. Stored names are upper case and at most 15 characters: the group at most 13, the base name at most
// 14 minus the group's length. Only the first "/" splits; further ones belong to the group.
// DisplayName follows DisplaySettings.ShowGroup; CoordText and ListLine follow AngleFormat,
// HighAccuracy and EllipticLatitude.

#include <string>
#include <string_view>

#include "coordtext/FixRecord.h"
#include "geodesy/Vector.h"

// The characters a typed fix name may hold: "/", "0" to "9" and "A" to "Z".
inline constexpr std::string_view LegalNameChars = "/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Brings any text into the stored form, in place: a to z upper-cased, cut before the first blank, the
// group after the first "/" cut to 13 characters, the base name to 14 minus the group's length; a "/"
// with nothing behind it is dropped.
//   "waw/pl" -> "WAW/PL"                      "ABCDEFGHIJKLMN/XY" -> "ABCDEFGHIJKL/XY"
//   "ABCDEFGHIJKLMNOP" -> "ABCDEFGHIJKLMN"    "ABC/DEFGHIJKLMNOP" -> "A/DEFGHIJKLMNOP"
//   "AB CD" -> "AB"   "AB/" -> "AB"   "A/B/C" -> "A/B/C"   "/ABC" -> "/ABC"
void NormalizeFixName(std::string& name);

// The check of a typed name. Trims blanks and upper-cases a to z in the caller's text, then accepts 1 to
// 15 characters of LegalNameChars beginning with a letter. A legal name may still be shortened when it
// is stored (a 15-character name without a group loses its last character).
//   accepted: " waw/pl " (leaves "WAW/PL"), "A", "A1/2"     rejected: "1ABC", "A-B", "/ABC", "", 16 letters
bool IsLegalFixName(std::string& name);

// Normalises name in place (the caller's text changes too) and stores it in record.Name.
void SetFixName(std::string& name, FixRecord& record);

// Stores position, normalised to unit length, and the normalised name in record and marks it valid.
// A null position raises Error(msgNullVector); the record is then left not valid with its old name.
void SetFix(const Vector& position, std::string_view name, FixRecord& record);

// The name as the user sees it in results, prompts and name completion: the whole Name with ShowGroup
// on; with it off only the part before the first "/". The view points into record.Name.
std::string_view DisplayNameView(const FixRecord& record);
std::string DisplayName(const FixRecord& record);

// Latitude and longitude of the fix, each 11 characters wide: FormatAngle with the given accuracy and the
// hemisphere letter appended (in angle format 3 the letter takes the place of the first degree mark and a
// blank goes in front), joined by one blank: 23 characters. The letter is that of the value as shown:
// a coordinate whose shown digits are all zero is "N" or "E", also when it lies just below zero.
std::string CoordText(const FixRecord& record, bool high);
inline constexpr std::size_t CoordTextLength = 23;

// The fix's line in the fix list: empty for an invalid record. Otherwise a name column of 15 characters
// (a group, whatever ShowGroup says, right-aligned in it in place of the "/") followed directly by
// CoordText with HighAccuracy.
//   WAW/PL at 52.229676 N 21.012229 E, format 2: `WAW          PL 52\13'47"N  21\00'44"E`
std::string ListLine(const FixRecord& record);
// The length of every valid fix's line: the name column and the coordinates. The fix list is made wide
// enough for this many characters.
inline constexpr std::size_t ListLineLength = FixNameLength + CoordTextLength;
