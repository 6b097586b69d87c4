/*
 * Loads a coastline file whole, checks it and turns its points into geocentric directions for the
 * map. LoadCoastlines tests the size before it allocates the buffer and the magic before it
 * parses, then Reader walks the bytes while each count and coordinate is checked. Refusals return
 * through Broken, which drops the lines built so far, so a caller gets the complete file or a
 * reason.
 */
#include "map/Coastlines.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <system_error>

#include "geodesy/Coordinates.h"
#include "map/SpherePaths.h"

namespace {

constexpr char Magic[] = "TLCCST01";
constexpr double MicroDegree = std::numbers::pi / 180e6;

class Reader {
public:
    // Keeps a reference, so bytes must outlive the reader. start must not exceed the size, or Left
    // would wrap round to a huge number.
    Reader(const std::string& bytes, std::size_t start) : bytes_(bytes), at_(start) {}
    // Four bytes, least significant first.
    bool U32(uint32_t& v) {
        if (Left() < 4)
            return false;
        unsigned char b[4];
        std::memcpy(b, bytes_.data() + at_, 4);
        at_ += 4;
        v = 0;
        // Runs from the last byte down to the first: 01 02 00 00 gives 0x0201, which is 513,
        // whatever the machine's own byte order.
        for (std::size_t i = 4; i-- > 0;)
            v = (v << 8) | b[i];
        return true;
    }
    // The same four bytes in two's complement.
    bool I32(int32_t& v) {
        uint32_t u = 0;
        if (!U32(u))
            return false;
        v = static_cast<int32_t>(u);
        return true;
    }
    std::size_t Left() const { return bytes_.size() - at_; }

private:
    const std::string& bytes_;
    std::size_t at_;
};

Coastlines Broken(const std::string& why) {
    return Coastlines{{}, why};
}

} // namespace

Coastlines LoadCoastlines(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Broken("cannot open " + path);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        return Broken("cannot read " + path);
    if (size > MaxCoastlineFileBytes)
        return Broken(path + " is too large for a coastline file");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad() || file.gcount() != static_cast<std::streamsize>(bytes.size()))
        return Broken("cannot read " + path);
    if (bytes.size() < 12 || bytes.compare(0, 8, Magic) != 0)
        return Broken(path + " is not a coastline file");
    Reader in(bytes, 8);
    uint32_t lineCount = 0;
    // Cannot fail: the check for 12 bytes above covers the magic and this count.
    in.U32(lineCount);
    Coastlines result;
    std::size_t directions = 0;
    for (uint32_t l = 0; l < lineCount; ++l) {
        uint32_t points = 0;
        // Every point takes 8 bytes: a count beyond what is left is a damaged file, not a reason to
        // reserve memory.
        if (!in.U32(points) || points < 2 || points > in.Left() / 8)
            return Broken(path + " is damaged (line " + std::to_string(l + 1) + ")");
        std::vector<Direction> line;
        Direction previous;
        for (uint32_t p = 0; p < points; ++p) {
            int32_t lon = 0, lat = 0;
            // Neither read can fail, since points was checked against the bytes left.
            in.I32(lon);
            in.I32(lat);
            if (lon < -180'000'000 || lon > 180'000'000 || lat < -90'000'000 || lat > 90'000'000)
                return Broken(path + " is damaged (a point outside the world)");
            // Only the latitude differs between geodetic and geocentric coordinates; the longitude
            // is used as it is.
            const long double psi = GeodeticToGeocentric(lat * static_cast<long double>(MicroDegree));
            const Direction d = DirectionFromLatLon(static_cast<double>(psi), lon * MicroDegree);
            if (p == 0) {
                line.push_back(d);
            } else {
                // The step begins with previous, which the line already holds, so its first
                // direction is skipped to keep joints from being doubled.
                std::vector<Direction> step = SampleArc(previous, d, MaxPathStep);
                line.insert(line.end(), step.begin() + 1, step.end());
            }
            previous = d;
        }
        directions += line.size();
        // Counts directions after filling in, over all lines so far: two points 90 degrees apart
        // take 16 bytes in the file but about 90 directions here.
        if (directions > MaxCoastlineDirections)
            return Broken(path + " is too large for a coastline file (more than " +
                          std::to_string(MaxCoastlineDirections) + " points)");
        result.Lines.push_back(std::move(line));
    }
    if (in.Left() != 0)
        return Broken(path + " is damaged (bytes after the last line)");
    return result;
}
