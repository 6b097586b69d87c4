#pragma once
// CSV files: comma-separated values with a header row, as spreadsheets write them.
//
// The header row names the columns; "name", "latitude" or "lat", and "longitude" or "lon" are found in
// any order, letter case and surrounding blanks ignored, and other columns are passed over. Latitude and
// longitude are required, the name column is not. Fields follow RFC 4180: a field in double quotes may
// hold commas, line breaks and doubled quotes ("" for one "). Coordinates are decimal degrees with a
// point (geodetic latitudes). A byte-order mark, CR LF or LF line ends and a missing last line end are
// accepted; empty lines are passed over.
//   name,latitude,longitude          Lon;  Lat and Name in another order:   lon,Name,lat
//   WAW/PL,52.229676,21.012229                                              21.0,"Warsaw, PL",52.2
// Each row is one point; names go through ExchangeFixName, and a row whose name maps to nothing is
// named "P" and its number among the data rows ("P12"). A row with a coordinate missing, not a
// number or out of range is skipped and counted. The file is malformed, and raises FileFormatError
// with the line and adds nothing, when it has no header row, the header lacks the latitude or the
// longitude column, a quoted field is not closed, text follows a closing quote, or a row has more
// fields than the header (an unquoted comma in a name would otherwise shift the columns), or a byte 0
// (NUL) stands anywhere in it, as in a damaged file or one in UTF-16.
//
// Writing gives the header "name,latitude,longitude" and one row per valid fix, in store order, the
// coordinates with 6 decimals, the name in quotes when it holds a comma, a quote or a blank at either
// end; lines end with CR LF. A route's points are written the same way, in route order.

#include <ostream>
#include <string_view>
#include <vector>

#include "coordtext/FixRecord.h"
#include "fixdb/ExchangePoints.h"
#include "fixdb/FixDB.h"

// Decimals of the coordinates written.
inline constexpr int CsvDecimals = 6;

// Reads the rows of a CSV file (the whole file's bytes) into store. See above.
LoadSummary ReadCsv(std::string_view content, TFixDB& store, WorkProgress* progress = nullptr);

// Writes the valid fixes of store as CSV. Raises InOutError when the stream fails.
void WriteCsv(std::ostream& out, const TFixDB& store, WorkProgress* progress = nullptr);
// Writes the header and the valid records of points, in order, as the rows above. Raises InOutError
// when the stream fails.
void WriteCsv(std::ostream& out, const std::vector<FixRecord>& points);
