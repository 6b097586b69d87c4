#pragma once
// The value that describes one fix: a position, a name and whether the position holds coordinates.
// Copied as a whole wherever a fix is read, stored or passed on.

#include <cstddef>
#include <string>

#include "geodesy/Vector.h"

// Longest stored fix name, in characters.
inline constexpr std::size_t FixNameLength = 15;

struct FixRecord {
    // Unit vector from the Earth's centre (rounded components); (0, 0, 0) in a cleared record.
    Vector Position;
    // Upper case, at most FixNameLength characters: a base name with an optional "/" and group. Set it
    // through SetFixName (coordtext/FixNames.h), which brings any text into that form.
    std::string Name;
    // True when Position holds coordinates that were set or read successfully.
    bool Valid = false;

    friend bool operator==(const FixRecord&, const FixRecord&) = default;
};

// Position (0, 0, 0), an empty Name and Valid false.
inline void ClearFixRecord(FixRecord& record) {
    record.Position = Vector{};
    record.Name.clear();
    record.Valid = false;
}
