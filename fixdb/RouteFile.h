#pragma once
// Route files: the points of a route, in order, written for a receiver or a chart plotter to follow.
//
// The format follows the file name's extension as for fix files (FormatOfFileName, Exchange.h):
//   ".gpx"  a GPX 1.1 document holding one route, a rte named after its first and last point
//           ("WAW/PL - JFK/US"), with one rtept per point in route order: lat and lon to GpxDecimals
//           and the whole stored name, as GpxFile.h writes waypoints;
//   ".csv"  the CSV of the fix exchange (CsvFile.h): the header "name,latitude,longitude" and one row
//           per point. No column numbers the points: the route's order is the order of the rows;
//   other   a fix file (FixFile.h), one line per point in route order, as the fix store writes one.
// GPX and CSV hold geodetic latitudes whatever DisplaySettings.EllipticLatitude says, as the fix
// exchange writes them (ExchangePoints.h); a fix file holds the latitudes the fix list shows.
//
// A route's points are valid fixes with names. An entry without coordinates has nothing GPX or CSV can
// hold and is left out of those files; in a fix file it is written as its name alone, as the store's
// entries are. The file is written through WriteFileReplacing: a write that fails leaves the file that
// was there as it was, and raises what the fix writers raise (InOutError with the system's text).

#include <cstdint>
#include <string>
#include <vector>

#include "coordtext/FixRecord.h"

extern int16_t msgEmptyRoute; // "The route has no points"

// The name the GPX file gives a route: the names of its first and last valid points as written into
// exchange files (ExchangeNameText), joined by " - "; the one name of a route of one valid point, ""
// for a route without a valid point.
std::string RouteName(const std::vector<FixRecord>& route);

// Writes route into fileName in the format of its extension, see above. Raises Error(msgEmptyRoute)
// for a route without a valid point, and writes nothing then.
void SaveRouteFile(const std::string& fileName, const std::vector<FixRecord>& route);

// The route files' start-up step: adds their message.
void InitRouteFiles();
