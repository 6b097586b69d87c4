#pragma once
// Names of exchange files (GPX, CSV) and fix names.
//
// A name in an exchange file is free text, normally UTF-8; a fix name holds only "/", "0" to "9" and
// "A" to "Z" (coordtext/FixNames.h). Reading maps a file's name to a fix name by this rule:
//   1. The text is read as UTF-8; a text that is not valid UTF-8 is read as Latin-1.
//   2. Letters a to z become A to Z; A to Z, 0 to 9 and "/" are kept.
//   3. Latin letters with marks (U+00C0 to U+017F) become their plain letters: "Łódź" -> "LODZ",
//      "Ø" -> "O"; "Æ", "Œ", "ß", "Þ" and "Ĳ" become "AE", "OE", "SS", "TH" and "IJ".
//   4. Every other character is dropped: blanks, punctuation, symbols, letters of other scripts.
//   5. When no letter or digit is left, the name is empty (the reader then makes one up).
//   6. A name that does not begin with a letter gets a "P" in front: "4711" -> "P4711".
//   7. The stored form's lengths apply (NormalizeFixName): a group (after the first "/") keeps 13
//      characters, the base name 14 less the group's length; a "/" with nothing behind it goes.
//   "Warsaw/PL" -> "WARSAW/PL"   "Kraków Główny" -> "KRAKOWGLOWNY"   "St. John's" -> "STJOHNS"
//   "Rendez-vous point 12" -> "RENDEZVOUSPOIN"   "12 Apostles" -> "P12APOSTLES"   "北京" -> ""
//
// Writing goes the other way: a stored name is written as it stands when it is valid UTF-8 (every
// name made by the rule above is plain ASCII), otherwise its bytes are taken as Latin-1; control
// characters, which no XML or CSV reader keeps, are left out. So a fix name read back from a file we
// wrote is the name we wrote.

#include <string>
#include <string_view>

// The fix name for a name read from an exchange file, by the rule above; empty when nothing is left.
std::string ExchangeFixName(std::string_view text);

// A stored fix name as UTF-8 text without control characters, for writing into an exchange file.
std::string ExchangeNameText(std::string_view storedName);
