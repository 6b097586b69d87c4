#pragma once
// The coastline file beside the program, read into lines of directions for the map.
//
// The file (made once by map/data/convert_coastlines.py) holds, little-endian: the 8 bytes "TLCCST01",
// a uint32 number of lines, and per line a uint32 number of points (at least 2) followed by that many
// pairs of int32 longitude and latitude in millionths of a degree, geodetic. Nothing may follow the last
// line.

#include <string>
#include <vector>

#include "map/MapProjection.h"

inline constexpr char CoastlineFileName[] = "tellarc.cst";

struct Coastlines {
    // Each line a path of geocentric directions, no step longer than one degree.
    std::vector<std::vector<Direction>> Lines;
    // Empty when the file was read; otherwise why there are no coastlines (nothing of a broken file is
    // kept).
    std::string Problem;
};

// Reads the coastline file at path. Never raises: a missing, unreadable or malformed file gives no
// lines and a Problem.
Coastlines LoadCoastlines(const std::string& path);
