// Our GPX and CSV files against a real peer: the Debian gpsbabel program reads what we write, converts
// it to its own formats and back, and we read the GPX it writes, with the same names and positions. A
// route file of ours is read as a route.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "FixdbTesting.h"
#include "fixdb/FixFile.h"
#include "fixdb/RouteFile.h"

extern char** environ;

namespace {

// Runs gpsbabel with args and returns its exit status (-1 when it could not be started).
int RunGpsbabel(const std::vector<std::string>& args) {
    std::vector<std::string> all{TELLARC_GPSBABEL};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Names in order and geodetic positions within tolerance (degrees), the longitude modulo 360.
void ExpectSameFixes(const TFixDB& got, const TFixDB& want, long double tolerance, const std::string& where) {
    ASSERT_EQ(NamesOf(got), NamesOf(want)) << where;
    for (int i = 1; i <= got.Count(); ++i) {
        const FixRecord& a = got.At(i);
        const FixRecord& b = want.At(i);
        EXPECT_NEAR(GeodeticOf(a), GeodeticOf(b), tolerance) << where << " " << a.Name;
        long double dLon = std::fabs(DegreesOf(Longitude(a.Position) - Longitude(b.Position)));
        EXPECT_LE(std::fmin(dLon, 360 - dLon), tolerance) << where << " " << a.Name;
    }
}

// Six decimals of a degree as gpsbabel writes CSV and KML, plus what the stored positions hold.
constexpr long double SixDecimals = 0.6e-6L;
constexpr long double NineDecimals = 2e-9L;

const char* const Fixes = "WAW/PL 52.229676N 21.012229E\r\n"
                          "KRAKOW 50.061389N 19.938333E\r\n"
                          "A1/2 0.000000N 0.000000E\r\n"
                          "SANTIAGO/CL 33.447487S 70.673676W\r\n"
                          "NEAR/POLE 89.5N 179.999999W\r\n"
                          "DATELINE 12.5S 179.999999E\r\n"
                          "ABCDEFGHIJKL/XY 1.000001N 0.000001W\r\n";

class Gpsbabel : public FixFolderTest {
protected:
    void SetUp() override {
        FixFolderTest::SetUp();
        std::istringstream in(Fixes);
        ReadFixLines(in, AllFixLines, original_);
        ASSERT_EQ(original_.Count(), 7);
    }

    // gpsbabel turns the folder's file from, in format inFormat, into the file to, in outFormat.
    void Convert(const char* inFormat, const char* from, const char* outFormat, const char* to) const {
        ASSERT_EQ(RunGpsbabel({"-i", inFormat, "-f", PathOf(from), "-o", outFormat, "-F", PathOf(to)}), 0)
            << from << " to " << to;
    }
    // Reads a file of the folder into store.
    void Load(const char* name, TFixDB& store) const { store.LoadFromFile(PathOf(name)); }

    TFixDB original_;
};

TEST_F(Gpsbabel, ReadsOurGpxAndConvertsItBack) {
    for (bool elliptic : {true, false}) {
        DisplaySettings.EllipticLatitude = elliptic;
        const std::string mode = elliptic ? " (elliptic)" : " (sphere)";
        original_.SaveToFile(PathOf("ours.gpx"));

        Convert("gpx", "ours.gpx", "unicsv", "babel.csv");
        TFixDB fromCsv;
        Load("babel.csv", fromCsv);
        ExpectSameFixes(fromCsv, original_, SixDecimals, "gpx -> unicsv" + mode);

        Convert("gpx", "ours.gpx", "kml", "babel.kml");
        Convert("kml", "babel.kml", "gpx", "back.gpx");
        TFixDB fromKml;
        Load("back.gpx", fromKml);
        ExpectSameFixes(fromKml, original_, SixDecimals, "gpx -> kml -> gpx" + mode);

        Convert("gpx", "ours.gpx", "gpx,gpxver=1.1", "same.gpx");
        TFixDB fromGpx;
        Load("same.gpx", fromGpx);
        ExpectSameFixes(fromGpx, original_, NineDecimals, "gpx -> gpx 1.1" + mode);
        EXPECT_EQ(fromGpx.LoadReport(), "7 points read.") << mode;
    }
}

TEST_F(Gpsbabel, ReadsOurCsv) {
    for (bool elliptic : {true, false}) {
        DisplaySettings.EllipticLatitude = elliptic;
        const std::string mode = elliptic ? " (elliptic)" : " (sphere)";
        original_.SaveToFile(PathOf("ours.csv"));
        Convert("unicsv", "ours.csv", "gpx", "babel.gpx");
        TFixDB back;
        Load("babel.gpx", back);
        ExpectSameFixes(back, original_, SixDecimals, "csv -> gpx" + mode);
    }
}

// gpsbabel's GPX with waypoints, a route and a track made of the same points: we read all three, in
// order, with the names gpsbabel gives the route and track points.
TEST_F(Gpsbabel, WritesRoutesAndTracksWeRead) {
    original_.SaveToFile(PathOf("ours.gpx"));
    ASSERT_EQ(RunGpsbabel({"-i", "gpx", "-f", PathOf("ours.gpx"), "-x", "transform,rte=wpt", "-x",
                           "transform,trk=wpt", "-o", "gpx", "-F", PathOf("all.gpx")}),
              0);
    TFixDB back;
    Load("all.gpx", back);
    TFixDB threeTimes;
    for (int round = 0; round < 3; ++round) {
        for (int i = 1; i <= original_.Count(); ++i)
            threeTimes.Add(original_.At(i));
    }
    ExpectSameFixes(back, threeTimes, NineDecimals, "waypoints, route, track");
    const std::string all = ReadBytes("all.gpx");
    EXPECT_NE(all.find("<rtept"), std::string::npos);
    EXPECT_NE(all.find("<trkpt"), std::string::npos);
}

// A route file read with routes only (-r): the one route, its points in order within a millionth of a
// degree, as CSV and as GPX, which stays a route of the same name.
TEST_F(Gpsbabel, ReadsOurRouteFileAsARoute) {
    std::vector<FixRecord> route;
    for (int i = 1; i <= original_.Count(); ++i)
        route.push_back(original_.At(i));
    for (bool elliptic : {true, false}) {
        DisplaySettings.EllipticLatitude = elliptic;
        const std::string mode = elliptic ? " (elliptic)" : " (sphere)";
        SaveRouteFile(PathOf("route.gpx"), route);

        ASSERT_EQ(RunGpsbabel({"-r", "-i", "gpx", "-f", PathOf("route.gpx"), "-o", "unicsv", "-F",
                               PathOf("route.csv")}),
                  0);
        const std::string csv = ReadBytes("route.csv");
        EXPECT_TRUE(csv.starts_with("No,")) << csv;
        TFixDB fromCsv;
        Load("route.csv", fromCsv);
        ExpectSameFixes(fromCsv, original_, 1e-6L, "route -> unicsv" + mode);

        ASSERT_EQ(RunGpsbabel({"-r", "-i", "gpx", "-f", PathOf("route.gpx"), "-o", "gpx,gpxver=1.1", "-F",
                               PathOf("back.gpx")}),
                  0);
        const std::string gpx = ReadBytes("back.gpx");
        EXPECT_EQ(gpx.find("<wpt"), std::string::npos) << mode;
        const std::size_t rte = gpx.find("<rte>");
        ASSERT_NE(rte, std::string::npos) << mode;
        EXPECT_EQ(gpx.find("<rte>", rte + 1), std::string::npos) << mode;
        EXPECT_NE(gpx.find("<name>WAW/PL - ABCDEFGHIJKL/XY</name>", rte), std::string::npos) << mode;
        TFixDB fromGpx;
        Load("back.gpx", fromGpx);
        ExpectSameFixes(fromGpx, original_, NineDecimals, "route -> gpx" + mode);
    }
}

} // namespace
