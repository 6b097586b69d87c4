#pragma once
// The eleven user options, one record for the whole run. Fields are in the order the status file stores
// them. Codes are 0 to 3; the menu items that set them carry the same numbers as tags.

#include <cstdint>

struct DisplaySettingsRecord {
    bool EllipticLatitude = true;   // latitudes are geodetic on the ellipsoid (else geocentric on the sphere)
    bool ShowGroup = true;          // display names keep their "/GROUP" part
    uint8_t AngleFormat = 2;        // 0 deg/frac, 1 deg/min/frac, 2 deg/min/sec, 3 infix DMS
    uint8_t PlusQuadrant = 0;       // quadrant of "+": 0 NE, 1 NW, 2 SE, 3 SW
    bool HighAccuracy = true;       // more decimals in coordinates, distances and azimuths
    uint8_t DistanceUnit = 0;       // 0 km, 1 statute miles, 2 nautical miles, 3 degrees of arc
    bool AzimuthFullCircle = false; // azimuths written in 0..360 degrees instead of signed
    bool EllipticArc = false;       // also measure along the elliptic great arc
    bool GeodesicLine = false;      // also measure along the geodesic line
    bool SoundOn = true;            // play the sound cues
    bool BalloonHints = true;       // show the main window's hints
};

// The settings of the thread: the window's thread holds the program's own. A thread that loads or saves
// for the window starts with a copy of the window's and changes only its copy (a status file read there
// sets the latitude definition its fixes are read under); the window takes the result over itself. The
// helper threads of a load copy the settings of the thread that starts them.
inline thread_local DisplaySettingsRecord DisplaySettings;

// The coded options as every reader takes them: a code outside 0 to 3 has no meaning and counts as the
// default.
inline unsigned AngleFormatCode() {
    return DisplaySettings.AngleFormat <= 3 ? DisplaySettings.AngleFormat : 2;
}
inline unsigned DistanceUnitCode() {
    return DisplaySettings.DistanceUnit <= 3 ? DisplaySettings.DistanceUnit : 0;
}
inline unsigned PlusQuadrantCode() {
    return DisplaySettings.PlusQuadrant <= 3 ? DisplaySettings.PlusQuadrant : 0;
}

// Back to the start-up defaults.
inline void ResetDisplaySettings() {
    DisplaySettings = DisplaySettingsRecord{};
}
