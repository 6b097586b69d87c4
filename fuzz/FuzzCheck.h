#pragma once
// What the fuzz targets share: a broken invariant ends the run as a crash does, with the reason, so
// that the input is kept as a failure; the settings that the first input byte chooses.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fixdb/FixFile.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"

inline void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", what);
        std::abort();
    }
}

// The display settings that the text routines read, from one byte: bit 0 EllipticLatitude, bit 1
// HighAccuracy, bits 2-3 AngleFormat, bits 4-5 PlusQuadrant, bit 6 ShowGroup.
inline void SettingsFrom(std::uint8_t bits) {
    StartCore();
    ResetDisplaySettings();
    DisplaySettings.EllipticLatitude = (bits & 1) != 0;
    DisplaySettings.HighAccuracy = (bits & 2) != 0;
    DisplaySettings.AngleFormat = static_cast<std::uint8_t>((bits >> 2) & 3);
    DisplaySettings.PlusQuadrant = static_cast<std::uint8_t>((bits >> 4) & 3);
    DisplaySettings.ShowGroup = (bits & 64) != 0;
}

// The input after its settings byte.
inline std::string_view TextOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data) + 1, size - 1};
}

// The entry that the fix-file reader makes of one written line.
inline FixRecord ReadBackLine(const std::string& line) {
    std::string prepared = line;
    PrepareFixLine(prepared);
    FixRecord back;
    ParseFixLine(prepared, back);
    return back;
}
