// Latitudes and longitudes read from any text: no crash, and an angle read is written and read back to
// the same written form, within half the unit shown; a position read is written as a fix line that
// reads back to itself.

#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "fixdb/FixFile.h"
#include "tests/coordtext/ShownAngles.h"

namespace {

void CheckAngle(std::string_view text, bool isLongitude) {
    const auto angle = ParseAngle(text, isLongitude);
    if (!angle)
        return;
    Check(std::isfinite(*angle), "an angle read is finite");
    // Beyond 10^5 degrees the written form no longer fits its field; the degrees of the minute forms
    // are then too large to be read.
    if (std::fabs(*angle) * DegreesPerRadian >= 1e5L)
        return;
    for (const bool high : {false, true}) {
        const std::string written = WithHemisphere(*angle, isLongitude, high);
        const auto back = ParseAngle(written, isLongitude);
        Check(back.has_value(), "a written angle reads back");
        Check(std::fabs(*back - *angle) * DegreesPerRadian <=
                  HalfDisplayedUnit(DisplaySettings.AngleFormat, high) + 1e-12L,
              "a written angle reads back within half the unit shown");
        Check(FormatAngle(*back, high) == FormatAngle(*angle, high),
              "a written angle is written again alike");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    SettingsFrom(data[0]);
    const std::string_view text = TextOf(data, size);
    CheckAngle(text, false);
    CheckAngle(text, true);

    FixRecord record;
    record.Name = "FUZZ";
    if (ParseLatLon(text, record)) {
        record.Valid = true;
        const std::string line = FixFileLine(record);
        const FixRecord back = ReadBackLine(line);
        Check(back.Valid, "a position read is written as a line that reads back valid");
        Check(FixFileLine(back) == line, "a position read is written alike the second time");
    }
    return 0;
}
