#pragma once
// Fixes for the tests of the core and of the windows alike: a valid fix from degrees, and a store
// filled from names.

#include <initializer_list>
#include <string>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"

// A valid fix at latitude and longitude in degrees (the latitude under the current EllipticLatitude).
inline FixRecord MakeFix(std::string name, long double latDeg, long double lonDeg) {
    FixRecord record;
    SetFix(VectorFromLatLon(latDeg * RadiansPerDegree, lonDeg * RadiansPerDegree), name, record);
    return record;
}

// Appends a valid fix per name, fix k (from 0) at latitude k and longitude 2k: all at distinct places.
inline void AddNamed(TFixDB& store, std::initializer_list<const char*> names) {
    int k = 0;
    for (const char* name : names) {
        store.Add(MakeFix(name, k, 2 * k));
        ++k;
    }
}
