#pragma once
// GPX 1.1 files: the XML exchange format of receivers, chart plotters and planning tools.
//
// Reading takes, in the file's order, every waypoint (wpt), the points of every route (rtept, in route
// order) and the points of every track (trkpt, segment after segment), each with its lat and lon
// attributes (decimal degrees, geodetic) and its name element. Names go through ExchangeFixName; a
// point whose name maps to nothing is named after where it stands: "W12" for the 12th waypoint,
// "R2P7" for the 7th point of the 2nd route, "T1P40" for the 40th point of the 1st track. Other elements
// (elevation, time, descriptions, extensions) are passed over; an element's namespace prefix is ignored,
// so GPX 1.0 files read the same way. The XML is read as it streams in, by expat, in UTF-8, UTF-16,
// ISO-8859-1, US-ASCII or Windows-1252: entities are never fetched from outside, and a file that is not
// well-formed XML, or whose root element is not gpx, raises FileFormatError with the line and the XML
// reader's words for what is wrong ("mismatched tag") and adds nothing. A byte 0 (NUL) in a file in a
// byte encoding is reported as such ("the line holds a NUL byte"), at its line. Reading holds no more of
// the file than a block of it at a time.
//
// Writing gives one wpt per valid fix, in store order, with lat and lon to 9 decimals (about 0.1 mm)
// and the whole stored name, group included, as its name: WAW/PL is written <name>WAW/PL</name>, and
// since "/" is a character of fix names it reads back as the same base name and group. No desc is
// written. Lines end with CR LF. A route is written the same way as one rte with a name of its own and
// one rtept per point, in order.

#include <istream>
#include <ostream>
#include <string_view>
#include <vector>

#include "coordtext/FixRecord.h"
#include "fixdb/ExchangePoints.h"
#include "fixdb/FixDB.h"

// Decimals of the coordinates written.
inline constexpr int GpxDecimals = 9;

// Reads the points of a GPX document (the whole file's bytes) into store. See above.
LoadSummary ReadGpx(std::string_view content, TFixDB& store);
// The same from a stream, block after block. Raises Error(msgFixFileRead) when reading fails.
LoadSummary ReadGpx(std::istream& in, TFixDB& store, WorkProgress* progress = nullptr);

// Writes the valid fixes of store as a GPX 1.1 document. Raises InOutError when the stream fails.
void WriteGpx(std::ostream& out, const TFixDB& store, WorkProgress* progress = nullptr);
// Writes a GPX 1.1 document of one route: a rte named routeName (UTF-8 text, escaped here) holding one
// rtept per valid record of points, in order, with lat, lon and name as the wpt above. Raises InOutError
// when the stream fails.
void WriteGpxRoute(std::ostream& out, std::string_view routeName, const std::vector<FixRecord>& points);
