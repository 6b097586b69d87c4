#pragma once
// Fix files: plain text, one fix per line, by convention with the extension ".fix".
//
// A line as written: the name, the latitude and the longitude, separated by one blank; the coordinates
// in decimal degrees with 6 decimals, followed directly by their hemisphere letter:
//     WAW/PL 52.229676N 21.012229E
// The latitude is the one the fix list shows: geodetic when DisplaySettings.EllipticLatitude is set.
// The hemisphere letter is that of the value as written: a coordinate that rounds to 0.000000 takes
// "N" or "E". A fix whose stored name is empty (read from "/ 1N 2E") is written with the name "/", which
// reads back as the same empty name, so that its position is kept.
// An entry that holds no coordinates (Valid false) is written as its name alone, or as an empty line
// when it has no name, so that it reads back as the same invalid entry: one line per entry.
//
// A line as read: any text. The first MaxFixLine characters are kept; blanks are normalised, a to z
// upper-cased, the degree signs 176, 248 and the UTF-8 one (C2 B0) become the DegreeMark "\", commas
// become slashes, and the first 40 characters are parsed: the text before the first blank is the name,
// the rest is read with ParseLatLon. Every line becomes one entry; a line that does not parse is an
// invalid entry keeping the name it gave and a cleared position. A cut (at MaxFixLine characters of the
// line read, or at 40 of the prepared text) that splits the coordinates leaves the entry invalid: the
// part kept could read as another place ("19.5W" cut to "19.5" is east).
//   "waw/pl   52.229676n  21.012229e"   -> WAW/PL, valid
//   "WAW,PL 52,5N 21E"                  -> WAW/PL, invalid (the latitude reads "52/5N")
//   "KRAKOW"                            -> KRAKOW, invalid;   ""  -> no name, invalid

#include <cstddef>
#include <cstdint>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "coordtext/FixRecord.h"
#include "fixdb/FixDB.h"
#include "fixdb/WorkProgress.h"

extern int16_t msgFixFileRead;  // "Error reading fix file"
extern int16_t msgFixFileWrite; // "Error writing fix file" (only added)
extern int16_t msgNameUsed;     // "This fix name is already used"

// Characters kept of a line read, and the most a written line can have.
inline constexpr std::size_t MaxFixLine = 80;
// Characters of a read line that take part in parsing.
inline constexpr std::size_t FixLineParseLength = 40;
// ReadFixLines' maximum that means "to the end of the file".
inline constexpr std::size_t AllFixLines = std::numeric_limits<std::size_t>::max();

// Reads lines from the current position of in and adds one entry per line to store through its virtual
// Add, until maxLines lines were read or the line read was the last of the file (a file whose last line
// ends with a line break adds no extra entry; an empty file, or an empty last line, adds one invalid
// entry). maxLines 0 reads nothing. Raises Error(msgFixFileRead) when reading fails; the entries added
// before stay.
void ReadFixLines(std::istream& in, std::size_t maxLines, TFixDB& store);

// ReadFixLines(in, AllFixLines, store) with the same entries, added in the same order, and the same
// failures, for reading a whole file: the lines are read in chunks and a large file is parsed on
// several threads (LoadLines, LineLoader.h). Where in stands after a failure is left open.
// LoadFromFile reads with it.
void ReadAllFixLines(std::istream& in, TFixDB& store);

// Writes FixFileLine of fixes 1 to Count, in order, each ended by CR LF, at the current position of out.
// Raises InOutError when the stream fails. A progress is given the fixes written.
void WriteFixLines(std::ostream& out, const TFixDB& store, WorkProgress* progress = nullptr);

// Fixes written between two steps of a save's progress.
inline constexpr int FixesPerStep = 4096;

// Brings a read line into the form ParseFixLine expects, in place: NormalizeBlanks with upper-casing,
// the three degree signs turned into DegreeMark, every comma into a slash.
void PrepareFixLine(std::string& line);

// Sets record from one prepared line (its first 40 characters): the name before the first blank (the
// whole text without a blank) through SetFixName, the position from ParseLatLon of the rest. Valid
// exactly when that succeeds and the cut at 40 does not split a word; otherwise the position is cleared.
void ParseFixLine(std::string_view text, FixRecord& record);

// The line written for one fix, at most MaxFixLine characters (38 at most for a stored name).
std::string FixFileLine(const FixRecord& record);

// The fix database's start-up step: adds its three messages.
void InitFixFiles();
