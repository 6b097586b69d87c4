#pragma once
// Helpers of the fix database tests and of the status file's, which reads and writes the same fix lines:
// angles in degrees and the names in a store, beside the shared fixes, failures and folders of
// tests/support.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/Failures.h"
#include "tests/support/FileTesting.h"
#include "tests/support/FixMaking.h"

inline long double RadiansOf(long double degrees) {
    return degrees * RadiansPerDegree;
}
inline long double DegreesOf(long double radians) {
    return radians * DegreesPerRadian;
}

// The geodetic latitude of a fix, whatever the latitude mode, in degrees.
inline long double GeodeticOf(const FixRecord& fix) {
    return DegreesOf(GeocentricToGeodetic(GeocentricLatitude(fix.Position)));
}

// The names of fixes 1 to Count, in order.
inline std::vector<std::string> NamesOf(const TFixDB& store) {
    std::vector<std::string> names;
    for (int i = 1; i <= store.Count(); ++i)
        names.push_back(store.At(i).Name);
    return names;
}

// Every test starts from the core at its defaults; those with files, in a fresh folder of their own.
using FixdbTest = CoreTest;
using FixFolderTest = FolderTest;
