#pragma once
// The fixes the operation benchmarks work on: airports a few hundred to a few thousand kilometres apart,
// and one far pair. Their numbers are in this order: WAW, LHR, JFK, FCO, OSL, CAI, SYD.

#include "coordtext/FixNames.h"
#include "fixdb/FixDB.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"

// Adds the airports to fixes (a TFixDB or a window's fix store), in their order.
template <typename Fixes> void AddBenchAirports(Fixes& fixes) {
    struct Airport {
        const char* Name;
        long double Lat; // degrees
        long double Lon; // degrees
    };
    static constexpr Airport Airports[] = {
        {"WAW/PL", 52.165833, 20.967222},   {"LHR/GB", 51.4775, -0.461389},
        {"JFK/US", 40.639722, -73.778889},  {"FCO/IT", 41.800278, 12.238889},
        {"OSL/NO", 60.193917, 11.100361},   {"CAI/EG", 30.121944, 31.405556},
        {"SYD/AU", -33.946111, 151.177222},
    };
    constexpr long double Deg = Pi / 180;
    for (const Airport& airport : Airports) {
        FixRecord r;
        SetFix(VectorFromLatLon(airport.Lat * Deg, airport.Lon * Deg), airport.Name, r);
        fixes.Add(r);
    }
}
