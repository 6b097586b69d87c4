// Fix names from any text: the stored form is a fixed point of the normalisation, at most 15
// characters, and a fix with that name is written as a line that reads back with the same name.

#include <string>

#include "FuzzCheck.h"
#include "coordtext/FixNames.h"
#include "fixdb/FixFile.h"
#include "geodesy/Coordinates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    SettingsFrom(data[0]);
    const std::string text(TextOf(data, size));

    std::string name = text;
    NormalizeFixName(name);
    Check(name.size() <= FixNameLength, "a stored name has at most 15 characters");
    std::string again = name;
    NormalizeFixName(again);
    Check(again == name, "a stored name stays as it is when normalised again");

    std::string typed = text;
    if (IsLegalFixName(typed)) {
        Check(!typed.empty() && typed.size() <= FixNameLength, "a legal name has 1 to 15 characters");
        std::string stored = typed;
        NormalizeFixName(stored);
        Check(!stored.empty() && typed.compare(0, stored.size(), stored) == 0,
              "a legal name is stored as a non-empty beginning of itself");
    }

    // A name as the fix-file reader stores it, in a valid fix.
    std::string line = text;
    PrepareFixLine(line);
    FixRecord fix;
    SetFix(VectorFromLatLon(0.5L, -1.25L), line.substr(0, line.find(' ')), fix);
    const std::string written = FixFileLine(fix);
    const FixRecord back = ReadBackLine(written);
    Check(back.Valid, "a valid fix is written as a line that reads back valid");
    Check(back.Name == fix.Name, "a fix's name reads back as it was written");
    Check(FixFileLine(back) == written, "a fix is written alike the second time");
    (void)DisplayName(back);
    (void)ListLine(back);
    return 0;
}
