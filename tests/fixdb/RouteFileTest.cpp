// Route files: a route's points written in order as a GPX route, as CSV rows or as a fix file, by the
// name's extension, and read back by our own readers; the GPX's structure and digits; failures that
// leave the old file; an empty route refused.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FixdbTesting.h"
#include "fixdb/FixFile.h"
#include "fixdb/GpxFile.h"
#include "fixdb/RouteFile.h"
#include "tests/support/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A route as the waypoints command keeps it: points in order, both ends included, and the names our
// exchange readers make of the points' names (empty: the stored names themselves).
struct RouteCase {
    const char* what;
    std::vector<FixRecord> points;
    Names exchanged;
};

std::vector<RouteCase> Routes() {
    std::vector<RouteCase> routes;
    routes.push_back({"two points",
                      {MakeFix("WAW/PL", 52.229676L, 21.012229L), MakeFix("JFK/US", 40.6413L, -73.7781L)},
                      {}});
    RouteCase twelve{"twelve points", {}, {}};
    for (int k = 1; k <= 12; ++k)
        twelve.points.push_back(MakeFix("WP" + std::to_string(k), -50 + 9.5L * k, -170 + 29.25L * k));
    routes.push_back(twelve);
    routes.push_back(
        {"across the antimeridian",
         {MakeFix("SUV/FJ", -18.043L, 178.559L), MakeFix("W1", -17.5L, 179.999999L), MakeFix("W2", -17, 180),
          MakeFix("W3", -16.5L, -179.999999L), MakeFix("APW/WS", -13.83L, -172.008L)},
         {}});
    routes.push_back({"names to escape in XML",
                      {MakeFix("R&D/<1>", 1, 2), MakeFix("TOM&JERRY", 1.5L, 2.5L), MakeFix("X>Y\"Z'", 2, 3)},
                      {"RD/1", "TOMJERRY", "XYZ"}});
    return routes;
}

// Every match of pattern's first group in text, in order.
Names Matches(const std::string& text, const char* pattern) {
    Names found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str());
    return found;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The "lat lon" attribute texts of the points of element in a GPX text.
Names Coordinates(const std::string& gpx, const std::string& element) {
    Names found;
    const std::regex re("<" + element + " lat=\"([^\"]*)\" lon=\"([^\"]*)\">");
    for (auto it = std::sregex_iterator(gpx.begin(), gpx.end(), re); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1].str() + " " + (*it)[2].str());
    return found;
}

// The same points, by name and geodetic position within tolerance (degrees), the longitude modulo 360.
void ExpectRoute(const TFixDB& got, const std::vector<FixRecord>& want, const Names& names,
                 long double tolerance, const std::string& where) {
    ASSERT_EQ(NamesOf(got), names) << where;
    for (int i = 1; i <= got.Count(); ++i) {
        const FixRecord& a = got.At(i);
        const FixRecord& b = want[static_cast<std::size_t>(i - 1)];
        EXPECT_TRUE(a.Valid) << where << " " << a.Name;
        EXPECT_NEAR(GeodeticOf(a), GeodeticOf(b), tolerance) << where << " " << a.Name;
        const long double dLon = std::fabs(DegreesOf(Longitude(a.Position) - Longitude(b.Position)));
        EXPECT_LE(std::fmin(dLon, 360 - dLon), tolerance) << where << " " << a.Name;
    }
}

class RouteFile : public FixFolderTest {
protected:
    void TearDown() override {
        // Folders made read-only by a test must be removable again.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        FixFolderTest::TearDown();
    }
};

TEST_F(RouteFile, EachFormatReadsBackAsTheRouteInOrder) {
    struct Format {
        const char* file;
        bool exchange;         // names as the exchange readers make them
        long double tolerance; // degrees: the decimals written and what the stored positions hold
    };
    const Format formats[] = {
        {"route.gpx", true, 2e-9L}, {"ROUTE.CSV", true, 0.6e-6L}, {"route.fix", false, 0.6e-6L}};
    for (bool elliptic : {true, false}) {
        DisplaySettings.EllipticLatitude = elliptic;
        for (const RouteCase& route : Routes()) {
            Names stored;
            for (const FixRecord& point : route.points)
                stored.push_back(point.Name);
            for (const Format& format : formats) {
                const std::string where =
                    std::string(route.what) + ", " + format.file + (elliptic ? " (elliptic)" : " (sphere)");
                SaveRouteFile(PathOf(format.file), route.points);
                TFixDB back;
                back.LoadFromFile(PathOf(format.file));
                const Names& names = format.exchange && !route.exchanged.empty() ? route.exchanged : stored;
                ExpectRoute(back, route.points, names, format.tolerance, where);
                fs::remove(PathOf(format.file));
            }
        }
    }
}

// One rte holding the points in order, with the waypoint writer's coordinate texts; names escaped.
TEST_F(RouteFile, TheGpxHoldsOneRouteOfRoutePointsInOrder) {
    for (bool elliptic : {true, false}) {
        DisplaySettings.EllipticLatitude = elliptic;
        for (const RouteCase& route : Routes()) {
            const std::string where = std::string(route.what) + (elliptic ? " (elliptic)" : " (sphere)");
            SaveRouteFile(PathOf("route.gpx"), route.points);
            const std::string gpx = ReadBytes("route.gpx");
            EXPECT_EQ(Occurrences(gpx, "<rte>"), 1u) << where;
            EXPECT_EQ(Occurrences(gpx, "</rte>"), 1u) << where;
            EXPECT_EQ(Occurrences(gpx, "<wpt"), 0u) << where;
            EXPECT_EQ(Occurrences(gpx, "<rtept "), route.points.size()) << where;
            EXPECT_LT(gpx.find("<rte>"), gpx.find("<rtept ")) << where;
            EXPECT_GT(gpx.find("</rte>"), gpx.rfind("</rtept>")) << where;

            TFixDB asStore;
            for (const FixRecord& point : route.points)
                asStore.Add(point);
            std::ostringstream waypoints;
            WriteGpx(waypoints, asStore);
            EXPECT_EQ(Coordinates(gpx, "rtept"), Coordinates(waypoints.str(), "wpt")) << where;
            // The route's name first, then the points' names, as the waypoint writer writes names.
            Names names = Matches(waypoints.str(), "<name>([^<]*)</name>");
            names.insert(names.begin(), names.front() + " - " + names.back());
            EXPECT_EQ(Matches(gpx, "<name>([^<]*)</name>"), names) << where;
        }
    }
}

TEST_F(RouteFile, TwoPointsInEachFormat) {
    const std::vector<FixRecord> route{MakeFix("WAW/PL", 52.229676L, 21.012229L),
                                       MakeFix("R&D/<1>", -0.0000001L, 180)};
    struct Case {
        const char* file;
        std::string content;
    };
    const Case cases[] = {
        {"r.gpx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                  "<gpx version=\"1.1\" creator=\"Tellarc\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
                  "  <rte>\r\n"
                  "    <name>WAW/PL - R&amp;D/&lt;1&gt;</name>\r\n"
                  "    <rtept lat=\"52.229676000\" lon=\"21.012229000\">\r\n"
                  "      <name>WAW/PL</name>\r\n"
                  "    </rtept>\r\n"
                  "    <rtept lat=\"-0.000000100\" lon=\"-180.000000000\">\r\n"
                  "      <name>R&amp;D/&lt;1&gt;</name>\r\n"
                  "    </rtept>\r\n"
                  "  </rte>\r\n"
                  "</gpx>\r\n"},
        {"r.csv", "name,latitude,longitude\r\n"
                  "WAW/PL,52.229676,21.012229\r\n"
                  "R&D/<1>,0.000000,-180.000000\r\n"},
        {"r.txt", "WAW/PL 52.229676N 21.012229E\r\n"
                  "R&D/<1> 0.000000N 180.000000E\r\n"},
    };
    for (const Case& c : cases) {
        SaveRouteFile(PathOf(c.file), route);
        EXPECT_EQ(ReadBytes(c.file), c.content) << c.file;
    }
}

// GPX and CSV have no room for an entry without coordinates; a fix file keeps it as its name.
TEST_F(RouteFile, AnEntryWithoutCoordinatesIsLeftOutOfTheExchangeFormats) {
    FixRecord gap;
    gap.Name = "GAP";
    const std::vector<FixRecord> route{gap, MakeFix("A", 1, 2), gap, MakeFix("B", 3, 4), gap};
    EXPECT_EQ(RouteName(route), "A - B");
    for (const char* file : {"r.gpx", "r.csv"}) {
        SaveRouteFile(PathOf(file), route);
        TFixDB back;
        back.LoadFromFile(PathOf(file));
        EXPECT_EQ(NamesOf(back), (Names{"A", "B"})) << file;
    }
    SaveRouteFile(PathOf("r.fix"), route);
    TFixDB back;
    back.LoadFromFile(PathOf("r.fix"));
    EXPECT_EQ(NamesOf(back), (Names{"GAP", "A", "GAP", "B", "GAP"}));
    EXPECT_FALSE(back.At(3).Valid);
    EXPECT_TRUE(back.At(4).Valid);
}

TEST_F(RouteFile, RouteNames) {
    EXPECT_EQ(RouteName({MakeFix("WAW/PL", 1, 2), MakeFix("X", 0, 0), MakeFix("JFK/US", 3, 4)}),
              "WAW/PL - JFK/US");
    EXPECT_EQ(RouteName({MakeFix("WAW/PL", 1, 2)}), "WAW/PL");
    EXPECT_EQ(RouteName({MakeFix("WAW/PL", 1, 2), MakeFix("WAW/PL", 1, 2)}), "WAW/PL - WAW/PL");
    EXPECT_EQ(RouteName({}), "");
}

// Refused before any file is touched: an existing file stays, a new one is not made.
TEST_F(RouteFile, AnEmptyRouteIsRefused) {
    FixRecord gap;
    gap.Name = "GAP";
    for (const std::vector<FixRecord>& route : {std::vector<FixRecord>{}, std::vector<FixRecord>{gap, gap}}) {
        for (const char* file : {"old.gpx", "old.csv", "old.fix"}) {
            WriteBytes(file, "KEEP");
            EXPECT_EQ(ErrorText([&] { SaveRouteFile(PathOf(file), route); }), "The route has no points")
                << file;
            EXPECT_EQ(ReadBytes(file), "KEEP") << file;
            EXPECT_EQ(ErrorText([&] { SaveRouteFile(PathOf(std::string("new-") + file), route); }),
                      "The route has no points")
                << file;
        }
        EXPECT_EQ(FolderEntries(), (Names{"old.csv", "old.fix", "old.gpx"})) << route.size();
    }
}

TEST_F(RouteFile, AFailedWriteLeavesTheOldFile) {
    const std::vector<FixRecord> route = Routes()[1].points;
    for (const char* file : {"old.gpx", "old.csv", "old.fix"}) {
        WriteBytes(file, "KEEP");
        // Cut off part way, as on a full disk: the new file goes, the old one stays.
        EXPECT_EQ(FailureTextWithFileLimit(100, [&] { SaveRouteFile(PathOf(file), route); }),
                  "I/O error " + std::to_string(EFBIG))
            << file;
        EXPECT_EQ(ReadBytes(file), "KEEP") << file;
    }
    EXPECT_EQ(FolderEntries(), (Names{"old.csv", "old.fix", "old.gpx"}));

    // A folder that takes no new file, holding a file that may not be written.
    fs::permissions(PathOf("old.gpx"), fs::perms::owner_read);
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    {
        const WithoutPermissionOverrides asAnyUser;
        EXPECT_EQ(FailureText([&] { SaveRouteFile(PathOf("old.gpx"), route); }), "File access denied");
        EXPECT_EQ(FailureText([&] { SaveRouteFile(PathOf("new.gpx"), route); }), "File access denied");
    }
    EXPECT_EQ(ReadBytes("old.gpx"), "KEEP");
    EXPECT_EQ(FolderEntries(), (Names{"old.csv", "old.fix", "old.gpx"}));
}

} // namespace
