#pragma once
// The coastline file beside the program, read into lines of directions for the map.
//
// The file (made once by map/data/convert_coastlines.py) holds, little-endian: the 8 bytes "TLCCST01",
// a uint32 number of lines, and per line a uint32 number of points (at least 2) followed by that many
// pairs of int32 longitude and latitude in millionths of a degree, geodetic. Nothing may follow the last
// line.

#include <cstddef>
#include <string>
#include <vector>

#include "map/MapProjection.h"

inline constexpr char CoastlineFileName[] = "tellarc.cst";

// What the loader accepts: a file of at most 4 MiB (the one beside the program has some 40 KB) whose
// lines, filled in to steps of at most one degree, hold at most 2^21 directions (48 MiB): a few points
// far apart would otherwise fill in to gigabytes.
inline constexpr std::size_t MaxCoastlineFileBytes = std::size_t{4} << 20;
inline constexpr std::size_t MaxCoastlineDirections = std::size_t{1} << 21;

struct Coastlines {
    // Each line a path of geocentric directions, no step longer than one degree.
    std::vector<std::vector<Direction>> Lines;
    // Empty when the file was read; otherwise why there are no coastlines (nothing of a broken file is
    // kept).
    std::string Problem;
};

// Reads the coastline file at path. Never raises: a missing, unreadable, malformed or too large file
// gives no lines and a Problem.
Coastlines LoadCoastlines(const std::string& path);
