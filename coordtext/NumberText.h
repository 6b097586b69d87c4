#pragma once
// Numbers as text and back, always with "." as the decimal point and no thousands separator, whatever
// the C library's locale. Nothing here goes through printf, strtod or streams.

#include <cstdint>
#include <string>
#include <string_view>

// Rounds to the nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
long double RoundHalfEven(long double x);

// The decimal text of x with exactly `decimals` digits after the point (0 to 18; 0 writes no point),
// rounded to the nearest from the exact binary value of x, an exact half away from zero. A leading "-"
// when x < 0 (so -0.0001 with 2 decimals is "-0.00", while negative zero is "0.00"). Right-aligned with
// blanks to `width` characters when shorter; width 0 means no padding. Infinities and NaN are written
// "INF", "-INF" and "NAN".
//   FixedText(52.229676, 9, 2) == "    52.23"   FixedText(-57.29578, 0, 1) == "-57.3"
std::string FixedText(long double x, int width, int decimals);

// Whether a text of FixedText shows the number zero: it holds digits and all of them are 0, as in
// "0.00", "-0.00" (a small negative number rounded) and "   0.000000". "INF", "-INF" and "NAN" show no
// zero.
bool ShowsZero(std::string_view fixedText);

// Reads a whole text as an integer: optional leading blanks, an optional sign, one or more decimal
// digits, and nothing after them. The value must fit in 32 bits.
//   accepted: "52", "  52", "-7", "+007"          rejected: "", " ", "52 ", "5x", "5.0", "- 5", "99999999999"
bool ReadInteger(std::string_view text, int32_t& value);

// Reads a whole text as a real: optional leading blanks, an optional sign, one or more digits, optionally
// a point followed by one or more digits, optionally "E" or "e" with an optional sign and one or more
// digits, and nothing after them. The result is the correctly rounded extended value; texts that overflow
// the extended range are rejected, and a value below its normal range (about 3.4E-4932) reads as zero.
//   accepted: "52", " -52.5", "+0.25", "1E3", "2.5e-2", "1E-99999"
//   rejected: "", ".5", "5.", "5,5", "1E", "1E+", "52.5 ", "0x10", "inf", "1E99999"
bool ReadReal(std::string_view text, long double& value);
