#pragma once
// What the exchange formats (GpxFile.h, CsvFile.h) share: the summary of a load, the failure of a
// malformed file, the reading of points into fixes and the coordinates written.
//
// Positions in exchange files are geodetic latitudes and longitudes in decimal degrees (WGS 84; the
// program's ellipsoid is the same to a few tenths of a millimetre). A point keeps its place on the
// Earth whatever DisplaySettings.EllipticLatitude says: its latitude goes through the ellipsoid to the
// latitude on the sphere, so with EllipticLatitude set the fix list shows the file's latitude, and with
// it off the latitude on the sphere of the same place. Writing does the inverse.

#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "coordtext/FixRecord.h"
#include "feedback/Exceptions.h"
#include "fixdb/FixDB.h"
#include "fixdb/ParallelWork.h"
#include "fixdb/WorkProgress.h"
#include "geodesy/Vector.h"

// A file that is not well-formed in its format. The text names the format, the line and what is wrong:
//   "Error reading GPX file, line 12: start-end tags mismatch"
class FileFormatError : public Exception {
public:
    FileFormatError(std::string_view format, std::size_t line, std::string_view what);
};

// What is wrong with a line that holds a byte 0, which no text of these formats may hold (a file
// damaged, or one in another encoding): "Error reading CSV file, line 3: the line holds a NUL byte".
inline constexpr std::string_view NulByteProblem = "the line holds a NUL byte";

// What became of one point of a file.
enum class PointOutcome : unsigned char {
    Named,         // a fix, named after the file's name as it stands (upper-cased)
    NameChanged,   // a fix, its name changed by the mapping beyond upper-casing
    NameGenerated, // a fix, named by the reader: the file's name maps to nothing
    Missing,       // skipped: latitude or longitude missing
    Unreadable,    // skipped: latitude or longitude not a decimal number
    OutOfRange,    // skipped: latitude outside +-90 or longitude outside +-180 degrees
};

// What a load of an exchange file did.
struct LoadSummary {
    std::size_t Read = 0;           // points added to the store
    std::size_t NamesChanged = 0;   // names that the mapping changed beyond upper-casing
    std::size_t NamesGenerated = 0; // points without a usable name, given one of ours
    std::size_t OutOfRange = 0;     // skipped: latitude outside +-90 or longitude outside +-180 degrees
    std::size_t Missing = 0;        // skipped: latitude or longitude missing
    std::size_t Unreadable = 0;     // skipped: latitude or longitude not a decimal number

    std::size_t Skipped() const noexcept { return OutOfRange + Missing + Unreadable; }
    // Counts one point by what became of it; true when it makes a fix, which is counted in Read.
    bool Count(PointOutcome outcome) noexcept;
    // The one line shown after a load:
    //   "3 points read; 1 name changed, 2 names generated; 2 points skipped: 1 coordinate out of range,
    //    1 coordinate missing."
    // Parts with nothing to count are left out: "120 points read."
    std::string Text() const;
};

// Makes the fix of one point into record, without a store: name is the file's free text (empty when it
// has none); lat and lon are the texts of the coordinates in degrees, nullopt when absent.
// generatedPrefix and its numbers make the name used when the file's name maps to nothing: "W" 0 12
// gives "W12", "T" 2 40 gives "T2P40". record is set only for the outcomes that make a fix. Touches
// nothing else, so points can be made on several threads at once.
PointOutcome MakePoint(std::string_view name, std::optional<std::string_view> lat,
                       std::optional<std::string_view> lon, std::string_view generatedPrefix,
                       std::size_t list, std::size_t index, FixRecord& record);

// Adds the points of one file to a store in the file's order, and takes them out again unless the whole
// file was read: a malformed file, or one whose points do not all fit in memory, adds nothing. Points are
// made in batches (MakePoint, on every core for a large file) and added after each batch.
class PointCollector {
public:
    // A progress, when given, is stepped with every batch of points, and a cancel asked for raises
    // WorkCancelled there (the points then leave the store as on any failure).
    explicit PointCollector(TFixDB& store, WorkProgress* progress = nullptr);
    // Without Keep, the points added are removed again, straight from the store's list: the caller's
    // view of the store (a window's list, which loads with its line updates off) is rebuilt afterwards.
    ~PointCollector();
    PointCollector(const PointCollector&) = delete;
    PointCollector& operator=(const PointCollector&) = delete;

    // One point, as MakePoint takes it; the texts are copied. generatedPrefix must outlive the collector.
    // It is added through the store's virtual Add when it makes a fix, at the latest by Keep.
    void Take(std::string_view name, std::optional<std::string_view> lat, std::optional<std::string_view> lon,
              std::string_view generatedPrefix, std::size_t list, std::size_t index);
    // The whole file was read: the points stay. Returns the summary.
    LoadSummary Keep();

private:
    // A point taken and not yet made: its texts in text_, from its offset.
    struct Waiting {
        std::size_t at;
        std::size_t nameLength, latLength, lonLength;
        bool hasLat, hasLon;
        std::string_view prefix;
        std::size_t list, index;
    };
    void AddWaiting();

    TFixDB& store_;
    WorkProgress* progress_;
    int countBefore_;
    bool kept_ = false;
    LoadSummary summary_;
    std::vector<Waiting> waiting_;
    std::string text_;
    std::vector<FixRecord> made_;
    std::vector<PointOutcome> outcomes_;
    std::unique_ptr<ParallelWork> work_; // made with the first full batch
};

// Reads a decimal number of degrees: optional blanks or tabs around it, an optional sign, digits with an
// optional point and fraction (".5" and "5." included), an optional exponent.
bool ReadDegrees(std::string_view text, long double& degrees);

// The geodetic latitude and the longitude of a position as written into exchange files: decimal degrees
// with the given number of decimals, "-" for south and west and never in front of a zero, the longitude
// in [-180, 180) (180 degrees is written as -180).
struct ExchangeCoordinates {
    std::string Latitude;
    std::string Longitude;
};
ExchangeCoordinates ExchangeCoordinatesOf(const Vector& position, int decimals);

// The whole content of a file opened for reading. Raises Error(msgFixFileRead) when reading fails.
std::string ReadWholeFile(std::istream& in);
