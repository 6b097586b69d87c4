/*
 * Checks how a fix name is stored, judged legal and shown, and how a fix's coordinates are laid
 * out in fixed columns. Tables of cases drive most tests, with MakeFix turning a name and two
 * angles in degrees into a record. A name is normalised on its way into a record and later appears
 * whole, without its group, or spread over a column of a list line. The text functions read the
 * shared display settings when they are called, so a test sets those before asking for a text.
 */
#include <gtest/gtest.h>

#include <string>

#include "coordtext/FixNames.h"
#include "feedback/Messages.h"
#include "tests/coordtext/ShownAngles.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/FixMaking.h"

namespace {

// A new fixture object is built for each test, while DisplaySettings lives outside it: a field
// written in a loop keeps its last value until something writes it again.
class FixNames : public CoreTest {};

TEST_F(FixNames, NormalizeBringsAnyTextIntoTheStoredForm) {
    struct Case {
        const char* name;
        const char* in;
        const char* out;
    };
    // Base and group share 14 characters, and the group is served first with up to 13. In
    // "ABCDEFGHIJKLMN/XY" the group takes 2, so 14 - 2 = 12 letters of the base stay. In the \xe4
    // case the hyphen also ends the hex escape, which would otherwise swallow the following b as a
    // digit.
    const Case cases[] = {
        {"upper-cased", "waw/pl", "WAW/PL"},
        {"16 letters keep 14", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMN"},
        {"base cut to fit the group", "ABCDEFGHIJKLMN/XY", "ABCDEFGHIJKL/XY"},
        {"group cut to 13", "A/ABCDEFGHIJKLMNO", "A/ABCDEFGHIJKLM"},
        {"group of 13 leaves one base letter", "ABC/DEFGHIJKLMNOP", "A/DEFGHIJKLMNOP"},
        {"cut before the first blank", "AB CD", "AB"},
        {"slash with nothing behind dropped", "AB/", "AB"},
        {"further slashes stay in the group", "A/B/C", "A/B/C"},
        {"empty base name kept", "/ABC", "/ABC"},
        {"only a to z upper-cased", "a\xe4-b", "A\xe4-B"},
        {"leading blank leaves nothing", " ABC", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        NormalizeFixName(text);
        EXPECT_EQ(text, c.out) << c.name;
    }
}

TEST_F(FixNames, LegalNamesAreTrimmedAndUpperCasedInPlace) {
    struct Case {
        const char* in;
        bool legal;
        const char* after;
    };
    // Trimming happens even when the name is refused, so three blanks come back as an empty text.
    // The limit here is 15 characters, but normalising keeps only 14 of a name without a slash, so
    // a legal name can still be shortened when stored.
    const Case cases[] = {
        {" waw/pl ", true, "WAW/PL"},
        {"A", true, "A"},
        {"A1/2", true, "A1/2"},
        {"ABCDEFGHIJKLMNO", true, "ABCDEFGHIJKLMNO"},
        {"1ABC", false, "1ABC"},
        {"A-B", false, "A-B"},
        {"/ABC", false, "/ABC"},
        {"A B", false, "A B"},
        {"", false, ""},
        {"   ", false, ""},
        {"ABCDEFGHIJKLMNOP", false, "ABCDEFGHIJKLMNOP"},
    };
    for (const Case& c : cases) {
        std::string text = c.in;
        EXPECT_EQ(IsLegalFixName(text), c.legal) << '"' << c.in << '"';
        EXPECT_EQ(text, c.after) << '"' << c.in << '"';
    }
}

TEST_F(FixNames, SetFixNameChangesTheCallersTextToo) {
    FixRecord record;
    std::string text = "waw/pl extra";
    // The normalised name is written back through the first argument, so the caller must not
    // expect its original text afterwards.
    SetFixName(text, record);
    EXPECT_EQ(text, "WAW/PL");
    EXPECT_EQ(record.Name, "WAW/PL");
}

TEST_F(FixNames, SetFixNormalisesAndRefusesANullPosition) {
    FixRecord record;
    // The vector has length 5, so the stored unit vector is (0, 3/5, 4/5).
    SetFix(Vector{0, 3, 4}, "a/b", record);
    EXPECT_TRUE(record.Valid);
    EXPECT_EQ(record.Name, "A/B");
    EXPECT_NEAR(record.Position.y, 0.6, 1e-12);
    EXPECT_NEAR(record.Position.z, 0.8, 1e-12);

    FixRecord old = MakeFix("OLD", 1, 1);
    try {
        SetFix(Vector{}, "NEW", old);
        ADD_FAILURE() << "a null position was accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.Message(), "Cannot normalize a null vector");
    }
    // The failed call does not leave the earlier fix usable: whoever catches the error holds a
    // record that is marked invalid.
    EXPECT_FALSE(old.Valid);
}

TEST_F(FixNames, DisplayNameFollowsShowGroup) {
    struct Case {
        const char* name;
        bool showGroup;
        const char* shown;
    };
    // Without the group, the name ends at its first slash. "A/B/C" therefore shows "A", and a name
    // that starts with a slash shows nothing.
    const Case cases[] = {
        {"WAW/PL", true, "WAW/PL"},  {"WAW/PL", false, "WAW"}, {"KRAKOW", true, "KRAKOW"},
        {"KRAKOW", false, "KRAKOW"}, {"A/B/C", false, "A"},    {"/ABC", false, ""},
    };
    for (const Case& c : cases) {
        DisplaySettings.ShowGroup = c.showGroup;
        FixRecord record;
        record.Name = c.name;
        EXPECT_EQ(DisplayName(record), c.shown) << c.name << " ShowGroup " << c.showGroup;
    }
}

TEST_F(FixNames, ListLineOfWarsaw) {
    const FixRecord waw = MakeFix("WAW/PL", 52.229676L, 21.012229L);
    struct Case {
        const char* name;
        uint8_t format;
        bool showGroup;
        const char* line;
    };
    // 0.229676 degrees are 13.78 minutes, and 0.78 of a minute is 47 seconds, hence 52\13'47". The
    // name fills 15 characters, and the coordinates follow in the same widths for each format, so
    // the lines of a list stay aligned.
    const Case cases[] = {
        {"format 2", 2, true, "WAW          PL 52\\13'47\"N  21\\00'44\"E"},
        {"group shown whatever ShowGroup says", 2, false, "WAW          PL 52\\13'47\"N  21\\00'44\"E"},
        {"infix", 3, true, "WAW          PL    52N1347     21E0044"},
        {"decimal degrees", 0, true, "WAW          PL  52.2297\\N   21.0122\\E"},
    };
    for (const Case& c : cases) {
        DisplaySettings.AngleFormat = c.format;
        DisplaySettings.ShowGroup = c.showGroup;
        EXPECT_EQ(ListLine(waw), c.line) << c.name;
    }
}

TEST_F(FixNames, ListLineNameColumnAndInvalidFixes) {
    // The base is aligned left and the group right within 15 characters. Since both together have
    // at most 14 letters once normalised, a blank always remains between them, as in "ABCDEFGHIJKL
    // XY".
    EXPECT_EQ(ListLine(MakeFix("KRAKOW", 50, 20)).substr(0, 16), "KRAKOW          ");
    EXPECT_EQ(ListLine(MakeFix("ABCDEFGHIJKL/XY", 50, 20)).substr(0, 16), "ABCDEFGHIJKL XY ");
    EXPECT_EQ(ListLine(MakeFix("A/B", 50, 20)).substr(0, 16), "A             B ");

    FixRecord invalid = MakeFix("KRAKOW", 50, 20);
    // Only the flag changes; name and position stay as they were, which shows that the flag alone
    // empties the line.
    invalid.Valid = false;
    EXPECT_EQ(ListLine(invalid), "");
}

TEST_F(FixNames, CoordTextColumnsAndHemispheres) {
    struct Case {
        const char* name;
        long double lat, lon;
        bool high;
        const char* text;
    };
    // Each coordinate takes 11 characters with one blank between, which gives the 23 checked
    // below. In low accuracy the minutes are rounded, not cut: 13.78 becomes 14.
    const Case cases[] = {
        {"equator at longitude 0 is north and east", 0, 0, true, "  0\\00'00\"N   0\\00'00\"E"},
        {"south and west", -33.5L, -70.25L, true, " 33\\30'00\"S  70\\15'00\"W"},
        {"low accuracy", 52.229676L, 21.012229L, false, "    52\\14'N     21\\01'E"},
    };
    for (const Case& c : cases) {
        const std::string text = CoordText(MakeFix("X", c.lat, c.lon), c.high);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(text.size(), 23u) << c.name;
    }
}

// The hemisphere letter is that of the value as shown: a coordinate just below zero whose digits all
// round to zero shows "N" and "E" in every format, one that shows the smallest unit keeps "S" and "W".
TEST_F(FixNames, CoordTextLetterOfTheShownValue) {
    struct Shown {
        uint8_t format;
        bool high;
        const char* zero; // the latitude column at zero ("?" for the letter)
        const char* unit; // the latitude column one shown unit south
    };
    const Shown forms[] = {
        {0, false, "     0.00\\?", "     0.01\\?"}, {0, true, "   0.0000\\?", "   0.0001\\?"},
        {1, false, "     0\\00'?", "     0\\01'?"}, {1, true, "  0\\00.00'?", "  0\\00.01'?"},
        {2, false, "     0\\00'?", "     0\\01'?"}, {2, true, "  0\\00'00\"?", "  0\\00'01\"?"},
        {3, false, "       0?00", "       0?01"},   {3, true, "     0?0000", "     0?0001"},
    };
    // Formats differ in where the letter stands, at the end or between degrees and minutes, so it
    // is found by its placeholder. The text is taken by value, which leaves the table entry intact
    // for the next use.
    const auto lettered = [](std::string text, char letter) {
        text[text.find('?')] = letter;
        return text;
    };
    for (const Shown& f : forms) {
        DisplaySettings.AngleFormat = f.format;
        const long double half = HalfDisplayedUnit(f.format, f.high); // degrees
        struct Value {
            const char* what;
            long double degrees;
            bool zero;
        };
        // Values on both sides of the rounding limit. With whole seconds the unit is 1/3600 degree
        // and half of it 1/7200: 0.99 of that half rounds to zero and takes "N" and "E", while
        // 1.01 of it rounds to one second and keeps "S" and "W".
        const Value values[] = {
            {"1e-17 rad below zero", -1e-17L * DegreesPerRadian, true},
            {"negative zero", -0.0L, true},
            {"just less than half the smallest unit below zero", -0.99L * half, true},
            {"just more than half the smallest unit below zero", -1.01L * half, false},
            {"the smallest unit below zero", -2 * half, false},
        };
        for (const Value& v : values) {
            const std::string text = CoordText(MakeFix("X", v.degrees, v.degrees), f.high);
            // The latitude pattern serves for the longitude too, as both columns have the same
            // width and the same angle is used for both.
            const std::string want = v.zero ? lettered(f.zero, 'N') + " " + lettered(f.zero, 'E')
                                            : lettered(f.unit, 'S') + " " + lettered(f.unit, 'W');
            EXPECT_EQ(text, want) << "format " << int{f.format} << " high " << f.high << ": " << v.what;
        }
    }
}

TEST_F(FixNames, CoordTextShowsTheLatitudeOfTheCurrentModel) {
    // The same stored vector shows a larger geodetic than geocentric latitude in mid latitudes.
    DisplaySettings.EllipticLatitude = false;
    // Built while the flag is still off, and not rebuilt after the switch. Both texts thus come
    // from one vector, and the difference of 0.1924 degrees is due to the flag alone.
    const FixRecord fix = MakeFix("X", 45, 0);
    DisplaySettings.AngleFormat = 0;
    EXPECT_EQ(CoordText(fix, true).substr(0, 11), "  45.0000\\N");
    DisplaySettings.EllipticLatitude = true;
    EXPECT_EQ(CoordText(fix, true).substr(0, 11), "  45.1924\\N");
}

} // namespace
