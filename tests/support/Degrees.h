#pragma once
// Angles written in degrees in the tests, turned into the core's radians and back.

#include "geodesy/Constants.h"

// Degrees, minutes and seconds (all of one sign) to radians.
inline long double Rad(long double deg, long double min = 0, long double sec = 0) {
    return (deg + min / 60 + sec / 3600) * Pi / 180;
}
inline long double Deg(long double rad) {
    return rad * 180 / Pi;
}
