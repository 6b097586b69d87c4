// GPX and CSV files: the name rule, the summary, reading, writing, round trips in both latitude modes,
// and what a malformed or partly unusable file does.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "FixdbTesting.h"
#include "coordtext/NumberText.h"
#include "fixdb/CsvFile.h"
#include "fixdb/Exchange.h"
#include "fixdb/ExchangeNames.h"
#include "fixdb/FixFile.h"
#include "fixdb/GpxFile.h"
#include "geodesy/GreatCircle.h"

namespace {

using Names = std::vector<std::string>;

// The shown latitude and longitude of a fix, in degrees.
struct Shown {
    // The latitude is whichever kind DisplaySettings.EllipticLatitude selects, not always the
    // geodetic one.
    long double lat, lon;
};
// Latitude() follows DisplaySettings.EllipticLatitude at the moment of the call, so two results
// can be compared only if the setting was the same for both.
Shown ShownOf(const FixRecord& fix) {
    return {DegreesOf(Latitude(fix.Position)), DegreesOf(Longitude(fix.Position))};
}

// A point as expected after a read: name and geodetic degrees.
struct Point {
    // The name after the fix name rule has been applied, not the text that stood in the file.
    std::string name;
    long double lat, lon;
};

// Compares the points in order, names exactly and degrees within the tolerance. The latitude goes
// through GeodeticOf, so the expected values are the file's own numbers and not the shown ones.
void ExpectPoints(const TFixDB& store, const std::vector<Point>& want, long double tolerance,
                  const std::string& where) {
    // A wrong count leaves this helper before want is indexed past its end. The ASSERT returns
    // from the helper only, so the calling test goes on.
    ASSERT_EQ(store.Count(), static_cast<int>(want.size())) << where;
    for (int i = 1; i <= store.Count(); ++i) {
        const FixRecord& fix = store.At(i);
        // At() counts from 1, the vector from 0.
        const Point& p = want[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(fix.Name, p.name) << where << ", point " << i;
        EXPECT_TRUE(fix.Valid) << where << ", point " << i;
        EXPECT_NEAR(GeodeticOf(fix), p.lat, tolerance) << where << ", point " << i << " " << p.name;
        // The plain difference can come out near a full turn: -180 read where 180 is expected
        // gives 360, and the smaller of 360 and 360 - 360 is 0.
        long double dLon = std::fabs(DegreesOf(Longitude(fix.Position)) - p.lon);
        dLon = std::fmin(dLon, 360 - dLon); // -180 and 180 are one meridian
        // At a pole every longitude names the same place, so an expected latitude of 90 or -90
        // leaves the longitude unchecked.
        if (std::fabs(p.lat) < 90) {
            EXPECT_LE(dLon, tolerance) << where << ", point " << i << " " << p.name;
        }
    }
}

// Writes into memory, so the line ends can be compared byte for byte. Any format but Gpx comes out
// as CSV here, so callers pass only Gpx or Csv.
std::string Written(FixFileFormat format, const TFixDB& store) {
    std::ostringstream out;
    if (format == FixFileFormat::Gpx)
        WriteGpx(out, store);
    else
        WriteCsv(out, store);
    return out.str();
}

// Builds a store from fix file text without touching the disk. Lines without coordinates stay in
// the store as entries, and the latitudes are taken in the mode set at the time of the call.
std::unique_ptr<TFixDB> FixesOf(const std::string& fixFile) {
    std::istringstream in(fixFile);
    auto store = std::make_unique<TFixDB>();
    ReadFixLines(in, AllFixLines, *store);
    return store;
}

// A stored position holds 40 significant bits per component: about 1e-12 rad, 6e-11 degrees.
constexpr long double Stored = 1e-9L;
// Rounding to nine decimals costs up to 0.5e-9 degrees and storing the position read again about
// 0.06e-9, which together stay below 0.6e-9.
constexpr long double NineDecimals = 0.6e-9L;
// Half of the sixth decimal is 0.5e-6 degrees; the remaining 0.1e-6 is ample for the storage step.
constexpr long double SixDecimals = 0.6e-6L;

// ---------------------------------------------------------------------------------------------------

TEST(ExchangeNames, FileNamesBecomeFixNames) {
    struct Case {
        const char* what;
        // Bytes as a file may hold them. A hex escape swallows every hex digit after it, so a d or
        // e that follows one is written as \x64 or put into a new string literal.
        std::string text;
        std::string name;
    };
    // A name keeps at most 14 characters, the slash not counted. When there is too much, the group
    // after the slash goes first: it gets up to 13 and the base what remains, at least 1. So 14 +
    // 2 characters become 12 + 2, and 4 + 16 become 1 + 13.
    const Case cases[] = {
        {"already a fix name", "WAW/PL", "WAW/PL"},
        {"lower case", "Warsaw/pl", "WARSAW/PL"},
        {"blanks and punctuation dropped", "St. John's", "STJOHNS"},
        {"white space around", "\n\t  Gdansk  \r\n", "GDANSK"},
        {"marked letters, UTF-8", "Kraków Główny", "KRAKOWGLOWNY"},
        {"marked letters, Latin-1", "Krak\xF3w", "KRAKOW"},
        {"Lodz", "\xC5\x81\xC3\xB3\x64\xC5\xBA", "LODZ"},
        {"two-letter expansions",
         "Stra\xC3\x9F"
         "e \xC3\x86r\xC3\xB8 \xC5\x92",
         "STRASSEAEROOE"},
        {"cut to 14 characters", "Rendez-vous point 12", "RENDEZVOUSPOIN"},
        {"digit first gets a P", "12 Apostles", "P12APOSTLES"},
        {"slash first gets a P", "/ABC", "P/ABC"},
        {"group cut to 13, base to 1", "Base/abcdefghijklmnop", "B/ABCDEFGHIJKLM"},
        {"base cut for the group", "ABCDEFGHIJKLMN/XY", "ABCDEFGHIJKL/XY"},
        {"slash at the end dropped", "Harbour/", "HARBOUR"},
        {"other scripts dropped", "北京 Airport", "AIRPORT"},
        {"nothing left", "北京", ""},
        {"only a slash", " / ", ""},
        {"empty", "", ""},
        {"digits only", "4711", "P4711"},
        {"XML-like text", "<A&B>", "AB"},
    };
    // An empty result means that no usable character was left; the readers then make up a name
    // from the point's position in the file.
    for (const Case& c : cases)
        EXPECT_EQ(ExchangeFixName(c.text), c.name) << c.what;
}

TEST(ExchangeNames, StoredNamesWrittenAsText) {
    struct Case {
        const char* what;
        std::string stored;
        std::string text;
    };
    // The byte D3 opens a two-byte UTF-8 sequence, but the W after it cannot continue one, so the
    // name is taken as Latin-1 and the letter written as C3 93. The control character row is split
    // into pieces because B and C would otherwise count as digits of the hex escape.
    const Case cases[] = {
        {"plain name", "WAW/PL", "WAW/PL"},
        {"UTF-8 kept", "KRAK\xC3\x93W", "KRAK\xC3\x93W"},
        {"Latin-1 becomes UTF-8", "KRAK\xD3W", "KRAK\xC3\x93W"},
        {"control characters left out",
         "A\x01"
         "B\x7F"
         "C",
         "ABC"},
        {"markup characters kept for the writer to escape", "A&B<C", "A&B<C"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExchangeNameText(c.stored), c.text) << c.what;
}

TEST(ExchangeFormat, ChosenByExtension) {
    // The extension is compared without regard to case, and the folders before the name play no
    // part.
    EXPECT_EQ(FormatOfFileName("/home/u/trip.gpx"), FixFileFormat::Gpx);
    EXPECT_EQ(FormatOfFileName("TRIP.GPX"), FixFileFormat::Gpx);
    EXPECT_EQ(FormatOfFileName("points.Csv"), FixFileFormat::Csv);
    // Every name that is not GPX or CSV falls back to the fix format, known extension or not.
    EXPECT_EQ(FormatOfFileName("home.fix"), FixFileFormat::Fix);
    EXPECT_EQ(FormatOfFileName("notes.txt"), FixFileFormat::Fix);
    // Only an extension at the very end of the file name counts: a bare word without a dot, an
    // inner extension and a dot in a folder's name all give the fix format.
    EXPECT_EQ(FormatOfFileName("gpx"), FixFileFormat::Fix);
    EXPECT_EQ(FormatOfFileName("a.gpx.bak"), FixFileFormat::Fix);
    EXPECT_EQ(FormatOfFileName("/data.csv/list"), FixFileFormat::Fix);
}

TEST(ExchangeSummary, OneLine) {
    struct Case {
        // Six counters in this order: points read, names changed, names generated, then the
        // skipped points by reason, which are out of range, missing and not a number.
        LoadSummary summary;
        const char* text;
    };
    // Parts with a count of zero are left out, except the points read. The number of skipped
    // points is the sum of the last three counters, 1 + 2 = 3 in the fifth row, and each word
    // takes its singular or plural from its own count.
    const Case cases[] = {
        {{120, 0, 0, 0, 0, 0}, "120 points read."},
        {{1, 1, 0, 0, 0, 0}, "1 point read; 1 name changed."},
        {{0, 0, 0, 0, 0, 0}, "0 points read."},
        {{3, 2, 1, 0, 0, 0}, "3 points read; 2 names changed, 1 name generated."},
        {{5, 0, 0, 1, 2, 0},
         "5 points read; 3 points skipped: 1 coordinate out of range, 2 coordinates missing."},
        {{2, 0, 4, 0, 0, 1}, "2 points read; 4 names generated; 1 point skipped: 1 coordinate not a number."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.summary.Text(), c.text);
}

TEST(ExchangeDegrees, Numbers) {
    struct Case {
        const char* text;
        bool ok;
        long double value;
    };
    // Blanks around the number, a plus sign, an exponent and a missing digit on one side of the
    // point are accepted. A decimal comma is refused rather than read as 52, and so are nan and
    // inf, which the standard library's own parsers would take.
    const Case cases[] = {
        {"52.229676", true, 52.229676L},
        {"-70.25", true, -70.25L},
        {"+1.5", true, 1.5L},
        {" 7 ", true, 7},
        {"\t.5", true, 0.5L},
        {"-.5", true, -0.5L},
        {"5.", true, 5},
        {"1e1", true, 10},
        {"", false, 0},
        {"52,5", false, 0},
        {"abc", false, 0},
        {"1.2.3", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {".", false, 0},
    };
    for (const Case& c : cases) {
        long double value = 0;
        EXPECT_EQ(ReadDegrees(c.text, value), c.ok) << c.text;
        // The value is compared only after a success; what a failed call leaves in it is not laid
        // down here. The comparison is exact, so the text must give the same long double as the
        // compiler's literal. Where long double is wider than double, a detour through double
        // would fail for 52.229676.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// ---------------------------------------------------------------------------------------------------

class ExchangeRead : public FixdbTest {};

// One file with every kind of point the reader takes, plus names that belong to no point: those of
// the metadata, the route and the track. The waypoint inside extensions must not be read.
TEST_F(ExchangeRead, GpxWaypointsRouteAndTrackInOrder) {
    const std::string gpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1">
  <metadata><name>Trip</name></metadata>
  <wpt lat="52.229676" lon="21.012229"><ele>100</ele><name>Warsaw/PL</name><desc>Capital</desc></wpt>
  <wpt lat="50.06" lon="19.94"/>
  <wpt lat="-33.5" lon="-70.25"><name><![CDATA[Santiago & Co]]></name></wpt>
  <rte><name>Route</name>
    <rtept lat="1" lon="2"><name>Start</name></rtept>
    <rtept lat="1.5" lon="2.5"/>
    <rtept lat="2" lon="3"><name>End</name></rtept>
  </rte>
  <rte><rtept lat="-1" lon="-2"/></rte>
  <trk><name>Walk</name>
    <trkseg><trkpt lat="10" lon="20"><time>2020-01-01T00:00:00Z</time></trkpt><trkpt lat="10.1" lon="20.1"/></trkseg>
    <trkseg><trkpt lat="10.2" lon="20.2"/></trkseg>
  </trk>
  <extensions><wpt lat="0" lon="0"><name>NOTAPOINT</name></wpt></extensions>
</gpx>
)";
    TFixDB store;
    const LoadSummary summary = ReadGpx(gpx, store);
    // A point without a name gets one from its place: W2 is the second waypoint of the file, not
    // the first unnamed one. R1P2 is the second point of the first route, and T1P3 shows that the
    // points of a track are numbered on across its segments.
    ExpectPoints(store,
                 {{"WARSAW/PL", 52.229676L, 21.012229L},
                  {"W2", 50.06L, 19.94L},
                  {"SANTIAGOCO", -33.5L, -70.25L},
                  {"START", 1, 2},
                  {"R1P2", 1.5L, 2.5L},
                  {"END", 2, 3},
                  {"R2P1", -1, -2},
                  {"T1P1", 10, 20},
                  {"T1P2", 10.1L, 20.1L},
                  {"T1P3", 10.2L, 20.2L}},
                 Stored, "GPX 1.1");
    // Only "Santiago & Co" counts as changed, because characters were dropped. Warsaw/PL, Start
    // and End differ from the stored names in case alone and are not counted.
    EXPECT_EQ(summary.Text(), "10 points read; 1 name changed, 6 names generated.");
}

TEST_F(ExchangeRead, GpxOfVersion10AndPrefixedElements) {
    // Neither the version in the namespace nor a prefix on the elements may change what is read.
    // Other tests here use a bare gpx element with no namespace at all.
    const std::string v10 = R"(<gpx version="1.0" xmlns="http://www.topografix.com/GPX/1/0">
<wpt lat="1" lon="2"><name>ONE</name></wpt></gpx>)";
    const std::string prefixed = R"(<g:gpx version="1.1" xmlns:g="http://www.topografix.com/GPX/1/1">
<g:wpt lat="1" lon="2"><g:name>ONE</g:name></g:wpt></g:gpx>)";
    for (const std::string& text : {v10, prefixed}) {
        TFixDB store;
        ReadGpx(text, store);
        ExpectPoints(store, {{"ONE", 1, 2}}, Stored, text);
    }
}

TEST_F(ExchangeRead, LatitudeModes) {
    // A point keeps its place on the Earth: the vector is the same in both modes; the fix list shows
    // the file's latitude with EllipticLatitude on, and the sphere's latitude of the place with it off.
    const std::string gpx = R"(<gpx><wpt lat="45" lon="10"><name>A</name></wpt>
<wpt lat="-89.5" lon="-179"><name>B</name></wpt><wpt lat="90" lon="0"><name>POLE</name></wpt></gpx>)";
    const std::string csv = "name,lat,lon\nA,45,10\nB,-89.5,-179\nPOLE,90,0\n";
    // The values in both files, in the same order, and the base for what the fix list should show.
    const long double lats[] = {45, -89.5L, 90};
    const long double lons[] = {10, -179, 0};
    for (FixFileFormat format : {FixFileFormat::Gpx, FixFileFormat::Csv}) {
        // Indexed by the bool below: 0 holds the positions read with the setting off, 1 those read
        // with it on.
        std::vector<Vector> positions[2];
        for (bool elliptic : {true, false}) {
            // The setting is global, so it has to stay the same from the read until ShownOf has
            // been called for the points of this round.
            DisplaySettings.EllipticLatitude = elliptic;
            TFixDB store;
            if (format == FixFileFormat::Gpx)
                ReadGpx(gpx, store);
            else
                ReadCsv(csv, store);
            ASSERT_EQ(store.Count(), 3);
            for (int i = 1; i <= 3; ++i) {
                // With the setting off the file's geodetic latitude is expected as the geocentric
                // one: 45 becomes about 44.8076, while the pole stays at 90.
                const long double want =
                    elliptic ? lats[i - 1] : DegreesOf(GeodeticToGeocentric(RadiansOf(lats[i - 1])));
                EXPECT_NEAR(ShownOf(store.At(i)).lat, want, Stored)
                    << i << (elliptic ? " elliptic" : " sphere");
                EXPECT_NEAR(ShownOf(store.At(i)).lon, lons[i - 1], Stored) << i;
                positions[elliptic].push_back(store.At(i).Position);
            }
        }
        // Compared without a tolerance: the reader may not let the setting influence the vector
        // even in its last bit.
        EXPECT_EQ(positions[0], positions[1]) << "the same places in both modes";
    }
    DisplaySettings.EllipticLatitude = false;
    TFixDB store;
    ReadGpx(gpx, store);
    // A fixed number checks the conversion from outside, since the expected values above come from
    // GeodeticToGeocentric itself. The flattening shifts 45 degrees by about 0.1924, and the
    // tolerance matches the four decimals given.
    EXPECT_NEAR(ShownOf(store.At(1)).lat, 44.8076L, 1e-4L) << "45 degrees geodetic on the sphere";
}

TEST_F(ExchangeRead, CsvColumnsQuotingAndLineEnds) {
    struct Case {
        const char* what;
        std::string text;
        // The points in row order, their names already passed through the fix name rule.
        std::vector<Point> points;
    };
    // The header decides which column is which, without regard to case, order or blanks around a
    // title, and the first of two matching columns wins. A byte-order mark has to be removed
    // first, or it would become part of the first title. Within quotes a doubled quote stands for
    // one quote and a line break does not end the row, which is how BARTHEEND comes from two
    // lines.
    const Case cases[] = {
        {"plain",
         "name,latitude,longitude\nWAW/PL,52.229676,21.012229\n",
         {{"WAW/PL", 52.229676L, 21.012229L}}},
        {"any order, any case, short names, blanks", " LON , Name ,Lat\n21.0,waw,52.0\n", {{"WAW", 52, 21}}},
        {"extra columns passed over",
         "No,Latitude,Longitude,Name,Comment\n1,52,21,\"WAW\",x\n",
         {{"WAW", 52, 21}}},
        {"no name column", "lat,lon\n1,2\n3,4\n", {{"P1", 1, 2}, {"P2", 3, 4}}},
        {"quoted name with comma, quotes and a line break",
         "name,lat,lon\n\"Bar, \"\"The\"\"\nEnd\",1,2\nNEXT,3,4\n",
         {{"BARTHEEND", 1, 2}, {"NEXT", 3, 4}}},
        {"quoted coordinates", "name,lat,lon\nA,\"1.5\",\"-2\"\n", {{"A", 1.5L, -2}}},
        {"byte-order mark, CR LF, no final line end",
         "\xEF\xBB\xBFname,lat,lon\r\nA,1,2\r\nB,3,4",
         {{"A", 1, 2}, {"B", 3, 4}}},
        {"empty lines passed over", "\nname,lat,lon\n\nA,1,2\n\n\nB,3,4\n\n", {{"A", 1, 2}, {"B", 3, 4}}},
        {"lone CR line ends", "name,lat,lon\rA,1,2\rB,3,4\r", {{"A", 1, 2}, {"B", 3, 4}}},
        {"header only", "name,lat,lon\r\n", {}},
        {"duplicate names stay", "name,lat,lon\nA,1,2\nA,3,4\n", {{"A", 1, 2}, {"A", 3, 4}}},
        {"first of two latitude columns", "lat,latitude,lon\n1,9,2\n", {{"P1", 1, 2}}},
    };
    for (const Case& c : cases) {
        // A new store for each case, because reading adds to what a store already holds.
        TFixDB store;
        ReadCsv(c.text, store);
        ExpectPoints(store, c.points, Stored, c.what);
    }
}

TEST_F(ExchangeRead, PointsSkippedAndCounted) {
    // The limits themselves are valid, as the last point at -90 and -180 shows, while a millionth
    // of a degree beyond is out of range. One bad coordinate is enough to skip the whole point,
    // and the points after it are still read.
    const std::string gpx = R"(<gpx>
<wpt lat="91" lon="0"><name>NORTH</name></wpt>
<wpt lat="-90.000001" lon="0"/>
<wpt lat="90" lon="180.5"/>
<wpt lon="1"><name>NOLAT</name></wpt>
<wpt lat="1"/>
<wpt lat="" lon="2"/>
<wpt lat="abc" lon="2"/>
<wpt lat="1,5" lon="2"/>
<wpt lat="-90" lon="-180"><name>OK</name></wpt>
</gpx>)";
    TFixDB store;
    const LoadSummary fromGpx = ReadGpx(gpx, store);
    ExpectPoints(store, {{"OK", -90, -180}}, Stored, "GPX");
    EXPECT_EQ(fromGpx.OutOfRange, 3u);
    // The empty latitude counts as missing together with the two absent attributes. ReadDegrees
    // refuses an empty text as well, so emptiness has to be told apart from text that is no
    // number.
    EXPECT_EQ(fromGpx.Missing, 3u);
    EXPECT_EQ(fromGpx.Unreadable, 2u);
    EXPECT_EQ(fromGpx.Text(),
              "1 point read; 8 points skipped: 3 coordinates out of range, 3 coordinates missing, "
              "2 coordinates not a number.");

    // A row with too few fields, as C, is a point with a missing coordinate and not a fault of the
    // file; a row with too many stops the load, as MalformedFilesAddNothing shows. The quoted
    // "1,5" stays one field and fails as a number.
    const std::string csv = "name,lat,lon\nA,91,0\nB,,2\nC,1\nD,x,2\nE,\"1,5\",2\nF,1,-181\nG,1,2\n";
    TFixDB csvStore;
    const LoadSummary fromCsv = ReadCsv(csv, csvStore);
    ExpectPoints(csvStore, {{"G", 1, 2}}, Stored, "CSV");
    EXPECT_EQ(fromCsv.Text(),
              "1 point read; 6 points skipped: 2 coordinates out of range, 2 coordinates missing, "
              "2 coordinates not a number.");
}

// ---------------------------------------------------------------------------------------------------

TEST_F(ExchangeRead, WrittenForms) {
    TFixDB store;
    // The writers put out geodetic latitudes, while MakeFix takes shown ones. The degrees reappear
    // unchanged below only while EllipticLatitude is on.
    store.Add(MakeFix("WAW/PL", 52.229676L, 21.012229L));
    // A record that never got a position: both writers must pass over it without leaving an empty
    // element or row.
    FixRecord invalid;
    invalid.Name = "NOPLACE";
    store.Add(invalid);
    // Rounds to zero at nine decimals as well as at six, and must then be written without a minus
    // sign.
    store.Add(MakeFix("EQ", -1e-12L, -1e-12L));
    // The longitude is taken back from the stored vector, where 180 and -180 are the same
    // meridian; the files show it as -180.
    store.Add(MakeFix("DATELINE", -10, 180));
    // This name needs protection in both formats: GPX turns the ampersand and the quotes into
    // entities, while CSV puts the field in quotes because of its comma and doubles the quotes
    // inside.
    FixRecord odd = MakeFix("X", 1, 2);
    odd.Name = "A&B, \"C\"";
    store.Add(odd);

    EXPECT_EQ(
        Written(FixFileFormat::Gpx, store),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<gpx version=\"1.1\" creator=\"Tellarc\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
        "  <wpt lat=\"52.229676000\" lon=\"21.012229000\">\r\n    <name>WAW/PL</name>\r\n  </wpt>\r\n"
        "  <wpt lat=\"0.000000000\" lon=\"0.000000000\">\r\n    <name>EQ</name>\r\n  </wpt>\r\n"
        "  <wpt lat=\"-10.000000000\" lon=\"-180.000000000\">\r\n    <name>DATELINE</name>\r\n  </wpt>\r\n"
        "  <wpt lat=\"1.000000000\" lon=\"2.000000000\">\r\n    <name>A&amp;B, &quot;C&quot;</name>\r\n"
        "  </wpt>\r\n"
        "</gpx>\r\n");
    // CSV carries six decimals where GPX carries nine. Only the field that needs quotes gets them.
    EXPECT_EQ(Written(FixFileFormat::Csv, store), "name,latitude,longitude\r\n"
                                                  "WAW/PL,52.229676,21.012229\r\n"
                                                  "EQ,0.000000,0.000000\r\n"
                                                  "DATELINE,-10.000000,-180.000000\r\n"
                                                  "\"A&B, \"\"C\"\"\",1.000000,2.000000\r\n");
}

// ---------------------------------------------------------------------------------------------------

class ExchangeFiles : public FixFolderTest {};

// Fix file -> exchange file -> fixes, in both latitude modes: the names come back exactly and the shown
// coordinates within the written precision.
TEST_F(ExchangeFiles, RoundTripsFromFixFiles) {
    // The names are already valid fix names, two of them at the length limit with 12 + 2 and 1 +
    // 13 characters, so reading them back may not alter them. The places take in a pole, a point
    // just beside the other pole, the date line and the origin.
    const std::string fixFile = "WAW/PL 52.229676N 21.012229E\r\n"
                                "KRAKOW 50.061389N 19.938333E\r\n"
                                "A1/2 0.000000N 0.000000E\r\n"
                                "SOUTHPOLE 90.000000S 0.000000E\r\n"
                                "NEAR/POLE 89.999999N 179.999999W\r\n"
                                "DATELINE 12.5S 180.000000E\r\n"
                                "ABCDEFGHIJKL/XY 33.5S 70.25W\r\n"
                                "A/DEFGHIJKLMNOP 1.000001N 0.000001W\r\n";
    struct Case {
        FixFileFormat format;
        const char* file;
        long double tolerance;
    };
    // The upper-case extension also takes the choice of format, on saving and on loading, through
    // its case-insensitive path.
    const Case cases[] = {{FixFileFormat::Gpx, "trip.gpx", NineDecimals},
                          {FixFileFormat::Csv, "trip.CSV", SixDecimals}};
    for (const Case& c : cases) {
        for (bool elliptic : {true, false}) {
            // Set before the fixes are made, because the latitudes in the fix text are read as
            // shown ones: the same text gives different places in the two modes.
            DisplaySettings.EllipticLatitude = elliptic;
            const std::string where = std::string(c.file) + (elliptic ? ", elliptic" : ", sphere");
            const auto original = FixesOf(fixFile);
            original->SaveToFile(PathOf(c.file));
            TFixDB back;
            back.LoadFromFile(PathOf(c.file));
            // The bare sentence also shows that no point was skipped and no name changed or
            // generated.
            EXPECT_EQ(back.LoadReport(), "8 points read.") << where;
            // Equal name lists mean equal counts, so both stores can be read with the same index
            // in the loop.
            ASSERT_EQ(NamesOf(back), NamesOf(*original)) << where;
            for (int i = 1; i <= back.Count(); ++i) {
                const Shown got = ShownOf(back.At(i));
                const Shown want = ShownOf(original->At(i));
                EXPECT_NEAR(got.lat, want.lat, c.tolerance) << where << " " << back.At(i).Name;
                long double dLon = std::fabs(got.lon - want.lon);
                // At 89.999999 degrees a whole degree of longitude spans about 2 mm on the ground,
                // so the longitude is left unchecked for SOUTHPOLE and NEAR/POLE.
                if (std::fabs(want.lat) < 89.9999) {
                    EXPECT_LE(std::fmin(dLon, 360 - dLon), c.tolerance) << where << " " << back.At(i).Name;
                }
            }
            // Written again, the same bytes: nothing drifts from one round to the next.
            back.SaveToFile(PathOf(std::string("again-") + c.file));
            // This also checks the choice between -180 and 180 and the sign of zero, which the
            // tolerances above let through.
            EXPECT_EQ(ReadBytes(std::string("again-") + c.file), ReadBytes(c.file)) << where;
        }
    }
}

// Fixes at and near both poles, saved, read, saved and read again in each format that saving picks by
// the file's name, under both latitude models and every angle format: the second file is the first,
// the positions read the second time are those read the first time, and a fix made from a latitude is
// read back the first time at that latitude, to the last decimal written. Near a pole the latitude once
// came from the arcsine of the rounded z, which wrote 89.9999 deg as 89.999909 and read it so.
TEST_F(ExchangeFiles, AtAndNearThePolesEveryFileKeepsEveryPosition) {
    struct Format {
        const char* file;
        // Decimals of the degrees in that format; the tolerance further down is half of the last
        // one.
        int decimals;
        bool geodetic; // the latitude written: geodetic, or the shown one
    };
    const Format formats[] = {
        {"poles.fix", 6, false}, {"poles.gpx", GpxDecimals, true}, {"poles.csv", CsvDecimals, true}};
    const auto writtenLatitude = [](const Format& f, const FixRecord& fix) {
        return f.geodetic ? GeodeticOf(fix) : ShownOf(fix).lat;
    };
    // The latitude a file of that format holds for a fix made from latDeg (shown degrees).
    const auto latitudeToWrite = [](const Format& f, long double latDeg) {
        // With the setting on, the shown latitude is the geodetic one and needs no conversion.
        // With it off, the degrees given to MakeFix are the sphere's, and GPX and CSV hold their
        // geodetic counterpart.
        if (!f.geodetic || DisplaySettings.EllipticLatitude)
            return latDeg;
        return DegreesOf(GeocentricToGeodetic(RadiansOf(latDeg)));
    };
    // Poles, points within a fraction of a metre to about a kilometre of them, and some farther
    // away, on both hemispheres and on both sides of the zero meridian.
    const struct {
        const char* name;
        long double lat, lon;
    } places[] = {
        {"NP", 90, 0},
        {"SP", -90, 0},
        {"N1", 89.9999L, 33.755586L},
        {"S1", -89.9999L, -33.755586L},
        {"N2", 89.999999L, 179.999999L},
        {"S2", -89.999999L, -120.5L},
        {"N3", 89.995L, 1},
        {"S3", -89.99L, -1},
        {"N4", 88.5L, 45},
        {"S4", -82, 100},
        {"N5", 81.5L, -60},
        {"S5", -75.25L, 170},
    };
    for (const bool elliptic : {false, true}) {
        // The angle format is a display setting and may not reach the files: the fixed lines
        // searched for below are the same under all four values.
        for (uint8_t angleFormat = 0; angleFormat <= 3; ++angleFormat) {
            DisplaySettings.EllipticLatitude = elliptic;
            DisplaySettings.AngleFormat = angleFormat;
            TFixDB original;
            for (const auto& p : places)
                original.Add(MakeFix(p.name, p.lat, p.lon));
            // Positions that no decimal text gives: 6 mm from 89.9999 degrees either way.
            for (const long double sign : {1.0L, -1.0L}) {
                // The starting point lies about 11 m from the pole, so a step of 6 mm already
                // turns the longitude by some 0.03 degrees, from 33.7556 to 33.7237.
                FixRecord fix = MakeFix(sign > 0 ? "NFIXAT" : "SFIXAT", sign * 89.9999L, 33.75558565667L);
                // Destination takes the distance as an angle, hence the division by SphereRadius,
                // and the bearing in radians. The two bearings add up to -180 degrees, which makes
                // the southern step the mirror image of the northern one: both end at the same
                // longitude.
                SetFix(Destination(fix.Position, 0.000006367L / SphereRadius,
                                   RadiansOf(sign > 0 ? -103.568899645L : -76.431100355L)),
                       fix.Name, fix);
                // Added after all the places, so that places[k] remains fix k + 1 of the store.
                original.Add(fix);
            }
            for (const Format& f : formats) {
                const std::string where = std::string(f.file) + (elliptic ? ", elliptic" : ", sphere") +
                                          ", angle format " + std::to_string(angleFormat);
                const std::string again = std::string("again-") + f.file;
                original.SaveToFile(PathOf(f.file));
                TFixDB first;
                first.LoadFromFile(PathOf(f.file));
                first.SaveToFile(PathOf(again));
                TFixDB second;
                second.LoadFromFile(PathOf(again));
                EXPECT_EQ(ReadBytes(again), ReadBytes(f.file)) << where;
                // Only the fix format on the sphere holds the shown spherical latitude, so only
                // there do the fixed texts apply. 89.99989998654 rounds to 89.999900 at six
                // decimals.
                if (!elliptic && !f.geodetic) {
                    // On the sphere the points reached lie at 89.99989998654 deg (python3's mpmath, the
                    // spherical direct formula), once written as 89.999891.
                    EXPECT_NE(ReadBytes(f.file).find("\r\nNFIXAT 89.999900N 33.723680E\r\n"),
                              std::string::npos)
                        << where;
                    EXPECT_NE(ReadBytes(f.file).find("\r\nSFIXAT 89.999900S 33.723680E\r\n"),
                              std::string::npos)
                        << where;
                }
                // The loops below read all three stores by one index, so a lost or added fix has
                // to end the test here.
                ASSERT_EQ(NamesOf(first), NamesOf(original)) << where;
                ASSERT_EQ(NamesOf(second), NamesOf(original)) << where;
                // The first read may round to the decimals written, but from then on a position
                // must stay the same to the last bit.
                for (int i = 1; i <= original.Count(); ++i)
                    EXPECT_EQ(second.At(i).Position, first.At(i).Position)
                        << where << " " << original.At(i).Name;
                // Half the last decimal written, and the storage of the position read (1e-10 deg,
                // 1.7e-12 rad, a storage step at the equator; near the poles it is far less).
                const long double lastDecimal = 0.5L * std::pow(10.0L, -f.decimals) + 1e-10L;
                // Covers only the fixes made from a latitude. The two reached by a step have no
                // exact decimal to compare with and are held by the checks above.
                for (std::size_t k = 0; k < std::size(places); ++k) {
                    const FixRecord& read = first.At(static_cast<int>(k) + 1);
                    EXPECT_NEAR(writtenLatitude(f, read), latitudeToWrite(f, places[k].lat), lastDecimal)
                        << where << " " << read.Name;
                }
            }
        }
    }
}

TEST_F(ExchangeFiles, SaveLeavesOutEntriesWithoutCoordinatesAndKeepsNoTemporary) {
    // Four entries: the line BROKEN and the empty line are kept in the store without coordinates,
    // and only A and B can be written.
    const auto store = FixesOf("A 1N 2E\r\nBROKEN\r\n\r\nB 3N 4E");
    ASSERT_EQ(store->Count(), 4);
    store->SaveToFile(PathOf("out.csv"));
    EXPECT_EQ(ReadBytes("out.csv"),
              "name,latitude,longitude\r\nA,1.000000,2.000000\r\nB,3.000000,4.000000\r\n");
    // The folder may hold nothing but the target once saving is done.
    EXPECT_EQ(FolderEntries(), Names{"out.csv"});
}

TEST_F(ExchangeFiles, OtherExtensionsStayFixFiles) {
    // The first line looks like a CSV header, but the extension decides and not the content.
    WriteBytes("list.txt", "name,lat,lon\r\nA 1N 2E\r\n");
    TFixDB store;
    store.LoadFromFile(PathOf("list.txt"));
    // The would-be header is kept as an ordinary entry, its words joined into a name.
    EXPECT_EQ(NamesOf(store), (Names{"NAME/LAT/LON", "A"}));
    // A report is made only when GPX or CSV is loaded; for a fix file it stays empty.
    EXPECT_EQ(store.LoadReport(), "");
}

// A malformed file gives a clear message with its line and adds nothing; the fixes that were there stay.
TEST_F(ExchangeFiles, MalformedFilesAddNothing) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        // The extension picks the reader, and the different names keep one case from reading
        // another's file.
        const char* file;
        // A std::string built with the s suffix keeps the bytes after a NUL, where a plain
        // character pointer would end at it.
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"not XML", "a.gpx", "name,lat,lon\n1,2,3\n",
         "Error reading GPX file, line 1: no document element found"},
        {"tags mismatch", "b.gpx",
         "<gpx>\n<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>\n<wpt lat=\"1\" "
         "lon=\"2\">\n<name>B</wpt>\n</gpx>\n",
         "Error reading GPX file, line 4: start-end tags mismatch"},
        {"cut short", "c.gpx", "<gpx>\r\n<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>\r\n<wpt lat=\"1\"",
         "Error reading GPX file, line 3: unclosed token"},
        {"bad attribute", "d.gpx", "<gpx>\n\n<wpt lat=1 lon=\"2\"/></gpx>",
         "Error reading GPX file, line 3: not well-formed (invalid token)"},
        {"other root element", "e.gpx", "<?xml version=\"1.0\"?>\n<kml><wpt lat=\"1\" lon=\"2\"/></kml>",
         "Error reading GPX file, line 2: the root element is <kml>, not <gpx>"},
        {"empty GPX", "f.gpx", "", "Error reading GPX file, line 1: no document element found"},
        {"empty CSV", "g.csv", "", "Error reading CSV file, line 1: the file has no header row"},
        {"no latitude column", "h.csv", "\r\nname,latt,lon\r\nA,1,2\r\n",
         "Error reading CSV file, line 2: the header row has no latitude column"},
        {"no longitude column", "i.csv", "name,lat,long\nA,1,2\n",
         "Error reading CSV file, line 1: the header row has no longitude column"},
        {"quote not closed", "j.csv", "name,lat,lon\nA,1,2\n\"B\nC,3,4\nD,5,6\n",
         "Error reading CSV file, line 3: a quoted field is not closed"},
        {"text after a closing quote", "k.csv", "name,lat,lon\n\"A\nB\"x,1,2\n",
         "Error reading CSV file, line 3: text follows a closing quote"},
        {"more fields than the header", "l.csv", "name,lat,lon\nA,1,2\nParis, France,48.85,2.35\n",
         "Error reading CSV file, line 3: the row has 4 fields, the header 3"},
        // A byte 0 is reported at its line.
        {"NUL in a GPX name", "m.gpx",
         "<gpx>\n<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>\n"
         "<wpt lat=\"3\" lon=\"4\"><name>W\0AW</name></wpt>\n</gpx>\n"s,
         "Error reading GPX file, line 3: the line holds a NUL byte"},
        {"NUL in a GPX attribute", "n.gpx", "<gpx>\n\n<wpt lat=\"1\0\" lon=\"2\"/>\n</gpx>\n"s,
         "Error reading GPX file, line 3: the line holds a NUL byte"},
        {"NUL in a GPX element name", "o.gpx", "<gpx\0>\n<wpt lat=\"1\" lon=\"2\"/>\n</gpx>\n"s,
         "Error reading GPX file, line 1: the line holds a NUL byte"},
        {"NUL after the GPX root element", "p.gpx", "<gpx>\n<wpt lat=\"1\" lon=\"2\"/>\n</gpx>\n\0\0"s,
         "Error reading GPX file, line 4: the line holds a NUL byte"},
        {"NUL in a Latin-1 GPX", "q.gpx",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
         "<gpx><wpt lat=\"1\" lon=\"2\">\n<name>Krak\xF3w\0</name></wpt></gpx>"s,
         "Error reading GPX file, line 3: the line holds a NUL byte"},
        {"GPX fault before a NUL", "r.gpx",
         "<gpx>\n<wpt lat=\"1\" lon=\"2\"><name>A</wpt>\n<!-- \0 -->\n</gpx>\n"s,
         "Error reading GPX file, line 2: start-end tags mismatch"},
        {"NUL in a CSV name", "s.csv", "name,lat,lon\nA,1,2\nW\0AW,3,4\n"s,
         "Error reading CSV file, line 3: the line holds a NUL byte"},
        {"NUL in a CSV header cell", "t.csv", "name,lat\0,lon\nA,1,2\n"s,
         "Error reading CSV file, line 1: the line holds a NUL byte"},
        {"NUL in a CSV coordinate", "u.csv", "name,lat,lon\nA,1,2\0\n"s,
         "Error reading CSV file, line 2: the line holds a NUL byte"},
        {"NUL on the second line of a quoted field", "v.csv", "name,lat,lon\n\"A\nB\0\",1,2\n"s,
         "Error reading CSV file, line 3: the line holds a NUL byte"},
        {"NUL after a closing quote", "w.csv", "name,lat,lon\n\"A\"\0,1,2\n"s,
         "Error reading CSV file, line 2: the line holds a NUL byte"},
        {"NULs at the end of a CSV file", "x.csv", "name,lat,lon\nA,1,2\n\0\0\0"s,
         "Error reading CSV file, line 3: the line holds a NUL byte"},
        {"CSV in UTF-16", "y.csv", "\xFF\xFEn\0a\0m\0e\0,\0l\0a\0t\0,\0l\0o\0n\0\n\0"s,
         "Error reading CSV file, line 1: the line holds a NUL byte"},
    };
    for (const Case& c : cases) {
        WriteBytes(c.file, c.content);
        TFixDB store;
        // Present before the load, to show that a failure removes only what the load itself
        // brought.
        store.Add(MakeFix("KEEP", 1, 2));
        EXPECT_EQ(FailureText([&] { store.LoadFromFile(PathOf(c.file)); }), c.message) << c.what;
        // Several of these files hold a good point before the fault, so whatever was read up to
        // there must not remain in the store.
        EXPECT_EQ(NamesOf(store), Names{"KEEP"}) << c.what;
        EXPECT_EQ(store.LoadReport(), "") << c.what;
    }
}

TEST_F(ExchangeFiles, FailuresOfTheSystem) {
    TFixDB store;
    EXPECT_EQ(FailureText([&] { store.LoadFromFile(PathOf("missing.gpx")); }), "File not found");
    // A folder that bears a file's name exists but can be neither read nor replaced as a file, so
    // loading and saving both give the access message and not "File not found".
    std::filesystem::create_directories(PathOf("folder.csv"));
    EXPECT_EQ(FailureText([&] { store.LoadFromFile(PathOf("folder.csv")); }), "File access denied");
    EXPECT_EQ(FailureText([&] { store.SaveToFile(PathOf("folder.csv")); }), "File access denied");
    EXPECT_EQ(store.Count(), 0);

    // The stream breaks while it is being read; ReadWholeFile has to raise an error instead of
    // returning the text it got so far as if it were the whole file.
    FailingBuffer broken("<gpx><wpt lat=\"1\" lon=\"2\"/>");
    std::istream in(&broken);
    EXPECT_EQ(FailureText([&] { ReadWholeFile(in); }), "Error reading fix file");
}

// The file's bytes as another program would write them: Latin-1 declared, UTF-16, a byte-order mark.
TEST_F(ExchangeRead, GpxEncodings) {
    // XML without a declaration is UTF-8, where the byte F3 followed by w would be malformed; the
    // declared encoding makes it a letter.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                               "<gpx><wpt lat=\"1\" lon=\"2\"><name>Krak\xF3w</name></wpt></gpx>";
    const std::string bom =
        "\xEF\xBB\xBF<gpx>\r\n<wpt lat=\"1\" lon=\"2\"><name>Krak\xC3\xB3w</name></wpt></gpx>";
    // The mark FF FE stands for UTF-16 with the low byte first, so each ASCII character below is
    // followed by a zero byte. Such zero bytes are part of the encoding and are not refused as
    // NULs.
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("<gpx><wpt lat=\"1\" lon=\"2\"><name>KRAKOW</name></wpt></gpx>")) {
        utf16 += c;
        utf16 += '\0';
    }
    for (const std::string& text : {latin1, bom, utf16}) {
        TFixDB store;
        ReadGpx(text, store);
        // The label is cut to 20 bytes, enough to tell the three encodings apart.
        ExpectPoints(store, {{"KRAKOW", 1, 2}}, Stored, text.substr(0, 20));
    }
}

// A store whose Add runs out of memory at its k-th call, as a large file's load can.
class StoreOutOfMemory : public TFixDB {
public:
    // The count covers every Add on this store, those made by the test itself included.
    explicit StoreOutOfMemory(int failingAdd) : left_(failingAdd) {}
    // Works because loading adds its points through the virtual Add. The exception comes before
    // the base class is called, so the failing record itself is never stored.
    void Add(const FixRecord& record) override {
        if (--left_ == 0)
            throw std::bad_alloc();
        TFixDB::Add(record);
    }

private:
    // Calls left until the failure. Once it has passed zero, further calls succeed again.
    int left_;
};

TEST_F(ExchangeFiles, AStoreThatRunsOutOfMemoryPartWayKeepsWhatItHad) {
    WriteBytes("five.gpx",
               "<gpx><wpt lat=\"1\" lon=\"1\"/><wpt lat=\"2\" lon=\"2\"/><wpt lat=\"3\" lon=\"3\"/>"
               "<wpt lat=\"4\" lon=\"4\"/><wpt lat=\"5\" lon=\"5\"/></gpx>");
    WriteBytes("five.csv", "name,lat,lon\nA,1,1\nB,2,2\nC,3,3\nD,4,4\nE,5,5\n");
    for (const char* file : {"five.gpx", "five.csv"}) {
        StoreOutOfMemory store(5); // the two fixes it has, then the third point of the file
        store.Add(MakeFix("KEEP", 1, 2));
        store.Add(MakeFix("ALSO", 3, 4));
        // The exception must reach the caller with its own type, not turned into a message about
        // the file.
        EXPECT_THROW(store.LoadFromFile(PathOf(file)), std::bad_alloc) << file;
        // The first two points of the file were already added when the third failed, and have to
        // be taken out again.
        EXPECT_EQ(NamesOf(store), (Names{"KEEP", "ALSO"})) << file;
        EXPECT_EQ(store.LoadReport(), "") << file;
    }
}

// A file of more points than one batch makes at once: the points are made on several threads and must
// come out as made one by one, in the file's order, with the same summary; a fault at the end takes
// out every batch already added.
TEST_F(ExchangeFiles, LargeFilesAreReadInTheirOrderAsPointByPoint) {
    constexpr int Points = 40000;
    std::string csv = "name,lat,lon\n";
    std::string gpx = "<gpx>\n";
    std::vector<FixRecord> fromCsv, fromGpx;
    LoadSummary csvSummary, gpxSummary;
    // Count enters the outcome into the summary and also tells whether a record was made, so one
    // call keeps the expected list and the expected summary in step.
    const auto expect = [](std::vector<FixRecord>& list, LoadSummary& summary, PointOutcome outcome,
                           const FixRecord& record) {
        if (summary.Count(outcome))
            list.push_back(record);
    };
    // Every 7th point has no name, every 1000th no latitude and every 999th a longitude out of
    // range. The last two never meet below 999000, so 40 points are skipped for each reason. The
    // other coordinates stay in range, ending at 86.1 and 176.1.
    for (int i = 1; i <= Points; ++i) {
        const std::string name = i % 7 == 0 ? "" : "Point " + std::to_string(i);
        const std::string lat = i % 1000 == 0 ? "" : FixedText(-89.9 + i * 0.0044, 0, 9);
        const std::string lon = i % 999 == 0 ? "181" : FixedText(-179.9 + i * 0.0089, 0, 9);
        csv += name + "," + lat + "," + lon + "\n";
        // Where CSV leaves the field empty, GPX leaves the whole attribute out; both have to count
        // as a missing latitude, which MakePoint receives as nullopt.
        gpx += "<wpt " + (lat.empty() ? std::string() : "lat=\"" + lat + "\" ") + "lon=\"" + lon +
               "\"><name>" + name + "</name></wpt>\n";
        FixRecord record;
        const std::optional<std::string_view> latText =
            lat.empty() ? std::nullopt : std::optional<std::string_view>(lat);
        // MakePoint fills record before the body of expect runs, and expect copies it, so the same
        // record can serve the second call. The number i counts skipped and named points too,
        // which keeps generated names tied to the place in the file.
        expect(fromCsv, csvSummary, MakePoint(name, latText, lon, "P", 0, i, record), record);
        expect(fromGpx, gpxSummary, MakePoint(name, latText, lon, "W", 0, i, record), record);
    }
    gpx += "</gpx>\n";
    WriteBytes("large.csv", csv);
    WriteBytes("large.gpx", gpx);
    for (const auto& [file, want, summary] :
         {std::tuple{"large.csv", &fromCsv, &csvSummary}, std::tuple{"large.gpx", &fromGpx, &gpxSummary}}) {
        TFixDB store;
        store.Add(MakeFix("KEEP", 1, 2));
        store.LoadFromFile(PathOf(file));
        EXPECT_EQ(store.LoadReport(), summary->Text()) << file;
        // KEEP stays at index 1 and the points of the file follow it, so fix i is compared with
        // element i - 2.
        ASSERT_EQ(store.Count(), static_cast<int>(want->size()) + 1) << file;
        for (int i = 2; i <= store.Count(); ++i) {
            const FixRecord& got = store.At(i);
            const FixRecord& made = (*want)[static_cast<std::size_t>(i - 2)];
            ASSERT_EQ(got.Name, made.Name) << file << ", fix " << i;
            // Compared without a tolerance: a point made on another thread must equal the one made
            // here exactly.
            ASSERT_TRUE(got.Position.x == made.Position.x && got.Position.y == made.Position.y &&
                        got.Position.z == made.Position.z)
                << file << ", fix " << i;
        }
    }
    // One field too many in the very last row, after every good point has been read.
    WriteBytes("broken.csv", csv + "A,1,2,3\n");
    // The closing gpx tag and its line end are 7 characters; in their place comes an element that
    // is never closed.
    WriteBytes("broken.gpx", gpx.substr(0, gpx.size() - 7) + "<wpt>\n");
    for (const char* file : {"broken.csv", "broken.gpx"}) {
        TFixDB store;
        store.Add(MakeFix("KEEP", 1, 2));
        // Only that the load fails matters here; the exact messages are checked in
        // MalformedFilesAddNothing.
        EXPECT_NE(FailureText([&] { store.LoadFromFile(PathOf(file)); }), "(nothing raised)") << file;
        EXPECT_EQ(NamesOf(store), Names{"KEEP"}) << file;
    }
}

} // namespace
