#pragma once
// Angle texts as the screens show them, for the tests and the fuzz targets of the angle reader.

#include <cstdint>
#include <string>

#include "coordtext/AngleText.h"
#include "coordtext/NumberText.h"
#include "settings/DisplaySettings.h"

// What a displayed angle text is worth: half of its last unit, in degrees.
inline long double HalfDisplayedUnit(uint8_t format, bool high) {
    if (format == 0)
        return high ? 0.00005L : 0.005L;
    if (!high)
        return 0.5L / 60;
    return format == 1 ? 0.005L / 60 : 0.5L / 3600;
}

// The text a coordinate shows: the hemisphere letter of the value as shown (north or east when every
// digit is zero) appended, or in the infix format put in place of the degree mark.
inline std::string WithHemisphere(long double angle, bool isLongitude, bool high) {
    std::string text = FormatAngle(angle, high);
    const char letter = HemisphereLetter(ShowsZero(text) ? 0.0L : angle, isLongitude);
    if (DisplaySettings.AngleFormat == 3)
        text[text.find(DegreeMark)] = letter;
    else
        text.push_back(letter);
    return text;
}
