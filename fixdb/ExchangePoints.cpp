/*
 * Turns the texts of exchange file points into fixes and positions back into coordinate texts, and
 * counts what became of each point. A reader passes its points to PointCollector::Take, which
 * copies the texts into one buffer; every full batch goes through AddWaiting, where MakePoint
 * makes the records and the store then receives them in file order. Keep handles the last batch
 * and must be called once the file is read to its end, or the destructor takes the points out
 * again. ExchangeCoordinatesOf reverses the conversion that MakePoint applies.
 */
#include "fixdb/ExchangePoints.h"

#include <cmath>
#include <ios>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "coordtext/NumberText.h"
#include "coordtext/StringRoutines.h"
#include "feedback/Messages.h"
#include "fixdb/ExchangeNames.h"
#include "fixdb/FixFile.h"
#include "geodesy/Coordinates.h"

namespace {

// Points made at once: enough to share among the cores, few enough to hold little memory.
constexpr std::size_t PointBatch = 16384;

// "1 name changed" or "2 names changed".
std::string Counted(std::size_t n, std::string_view one, std::string_view many, std::string_view what) {
    std::string text = std::to_string(n);
    text += ' ';
    text += n == 1 ? one : many;
    text += ' ';
    text += what;
    return text;
}

// Decimal text of x; the sign is dropped when the text shows a zero, so that no "-0.000000" appears.
std::string SignedDecimal(long double x, int decimals) {
    std::string text = FixedText(x, 0, decimals);
    // -0.0000001 with six decimals comes out as "-0.000000" and is returned as "0.000000"; testing
    // the text rather than x catches values that only round to zero.
    if (text.front() == '-' && ShowsZero(text))
        text.erase(0, 1);
    return text;
}

} // namespace

FileFormatError::FileFormatError(std::string_view format, std::size_t line, std::string_view what)
    : Exception("Error reading " + std::string(format) + " file, line " + std::to_string(line) + ": " +
                std::string(what)) {}

std::string LoadSummary::Text() const {
    std::string text = Counted(Read, "point", "points", "read");
    std::string names;
    if (NamesChanged > 0)
        names = Counted(NamesChanged, "name", "names", "changed");
    if (NamesGenerated > 0) {
        if (!names.empty())
            names += ", ";
        names += Counted(NamesGenerated, "name", "names", "generated");
    }
    if (!names.empty())
        text += "; " + names;
    if (Skipped() > 0) {
        text += "; " + Counted(Skipped(), "point", "points", "skipped") + ":";
        const char* separator = " ";
        const auto reason = [&](std::size_t n, std::string_view why) {
            if (n == 0)
                return;
            text += separator + Counted(n, "coordinate", "coordinates", why);
            separator = ", ";
        };
        reason(OutOfRange, "out of range");
        reason(Missing, "missing");
        reason(Unreadable, "not a number");
    }
    text += '.';
    return text;
}

bool ReadDegrees(std::string_view text, long double& degrees) {
    text = TrimmedView(text);
    // ReadReal wants a digit on both sides of the point; the decimal type of XML allows either to go.
    std::string number;
    number.reserve(text.size() + 2);
    // ".5" becomes "0.5", "-5." becomes "-5.0" and "5.e1" becomes "5.0e1"; a point with no digit
    // on either side is left as it is.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digitBefore = i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9';
        const bool digitAfter = i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        if (text[i] == '.' && !digitBefore && digitAfter)
            number += '0';
        number += text[i];
        if (text[i] == '.' && digitBefore && !digitAfter)
            number += '0';
    }
    return ReadReal(number, degrees);
}

PointCollector::PointCollector(TFixDB& store, WorkProgress* progress)
    : store_(store), progress_(progress), countBefore_(store.Count()) {}

PointCollector::~PointCollector() {
    if (!kept_)
        store_.Items.resize(static_cast<std::size_t>(countBefore_));
}

PointOutcome MakePoint(std::string_view name, std::optional<std::string_view> lat,
                       std::optional<std::string_view> lon, std::string_view generatedPrefix,
                       std::size_t list, std::size_t index, FixRecord& record) {
    const std::string_view latText = lat ? TrimmedView(*lat) : std::string_view{};
    const std::string_view lonText = lon ? TrimmedView(*lon) : std::string_view{};
    // Missing is decided before Unreadable, and that before OutOfRange, so a point with several
    // problems is counted once, under the first.
    if (latText.empty() || lonText.empty())
        return PointOutcome::Missing;
    long double latDeg = 0;
    long double lonDeg = 0;
    if (!ReadDegrees(latText, latDeg) || !ReadDegrees(lonText, lonDeg))
        return PointOutcome::Unreadable;
    // The negated comparisons refuse a NaN too, since every ordered comparison with it is false;
    // exactly 90 and 180 pass.
    if (!(std::fabs(latDeg) <= 90) || !(std::fabs(lonDeg) <= 180))
        return PointOutcome::OutOfRange;
    PointOutcome outcome = PointOutcome::Named;
    std::string fixName = ExchangeFixName(name);
    if (fixName.empty()) {
        fixName = std::string(generatedPrefix);
        if (list > 0)
            fixName += std::to_string(list) + "P";
        fixName += std::to_string(index); // brought into the stored form by SetFix
        outcome = PointOutcome::NameGenerated;
    } else {
        // Blanks and line ends around the name are not held against it: " warsaw/pl " stays Named,
        // while "St. John's" compares as "ST. JOHN'S" with "STJOHNS" and is NameChanged.
        std::string plain(TrimmedView(name, " \t\r\n"));
        UpperCaseAscii(plain);
        if (plain != fixName)
            outcome = PointOutcome::NameChanged;
    }
    // Both conversions work in radians. A latitude of 45 degrees in the file becomes about 44.81
    // on the sphere.
    const long double psi = GeodeticToGeocentric(latDeg * RadiansPerDegree);
    SetFix(VectorFromGeocentric(psi, lonDeg * RadiansPerDegree), fixName, record);
    return outcome;
}

// The skipping cases return before Read is raised, so a point counts either in Read or in one of
// the skip counters; the two name counters are parts of Read.
bool LoadSummary::Count(PointOutcome outcome) noexcept {
    switch (outcome) {
    case PointOutcome::Missing:
        ++Missing;
        return false;
    case PointOutcome::Unreadable:
        ++Unreadable;
        return false;
    case PointOutcome::OutOfRange:
        ++OutOfRange;
        return false;
    case PointOutcome::NameGenerated:
        ++NamesGenerated;
        break;
    case PointOutcome::NameChanged:
        ++NamesChanged;
        break;
    case PointOutcome::Named:
        break;
    }
    ++Read;
    return true;
}

void PointCollector::Take(std::string_view name, std::optional<std::string_view> lat,
                          std::optional<std::string_view> lon, std::string_view generatedPrefix,
                          std::size_t list, std::size_t index) {
    const std::string_view latText = lat.value_or(std::string_view{});
    const std::string_view lonText = lon.value_or(std::string_view{});
    // The offset is noted before the texts are appended. Offsets stay right when text_ grows and
    // moves, which pointers into it would not.
    waiting_.push_back({text_.size(), name.size(), latText.size(), lonText.size(), lat.has_value(),
                        lon.has_value(), generatedPrefix, list, index});
    text_.append(name);
    text_.append(latText);
    text_.append(lonText);
    if (waiting_.size() == PointBatch)
        AddWaiting();
}

void PointCollector::AddWaiting() {
    Step(progress_);
    Check(progress_);
    const std::size_t count = waiting_.size();
    // Each index gets its own slot beforehand, so that threads write to different elements and
    // neither vector grows under them.
    made_.resize(count);
    outcomes_.resize(count);
    const auto make = [this](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const Waiting& w = waiting_[i];
            const std::string_view all(text_);
            const std::string_view name = all.substr(w.at, w.nameLength);
            const std::string_view lat = all.substr(w.at + w.nameLength, w.latLength);
            const std::string_view lon = all.substr(w.at + w.nameLength + w.latLength, w.lonLength);
            outcomes_[i] =
                MakePoint(name, w.hasLat ? std::optional(lat) : std::nullopt,
                          w.hasLon ? std::optional(lon) : std::nullopt, w.prefix, w.list, w.index, made_[i]);
        }
    };
    // Work is shared out for full batches only, so a file of fewer than 16384 points never creates
    // a ParallelWork.
    if (count == PointBatch) {
        if (!work_)
            work_ = std::make_unique<ParallelWork>();
        work_->ForEach(count, make);
    } else {
        make(0, count);
    }
    // Adding stays on this thread and follows the file's order, whichever thread made a record.
    for (std::size_t i = 0; i < count; ++i)
        if (summary_.Count(outcomes_[i]))
            store_.Add(made_[i]);
    waiting_.clear();
    text_.clear();
}

LoadSummary PointCollector::Keep() {
    // The last batch may fail; kept_ is still false then, and the destructor removes all the
    // points of the file.
    AddWaiting();
    kept_ = true;
    return summary_;
}

ExchangeCoordinates ExchangeCoordinatesOf(const Vector& position, int decimals) {
    const long double phi = GeocentricToGeodetic(GeocentricLatitude(position));
    ExchangeCoordinates text;
    text.Latitude = SignedDecimal(phi * DegreesPerRadian, decimals);
    text.Longitude = SignedDecimal(Longitude(position) * DegreesPerRadian, decimals);
    // The test is on the rounded text, so 179.99999996 with six decimals, shown as "180.000000",
    // also becomes "-180.000000".
    if (text.Longitude.starts_with("180."))
        text.Longitude.insert(text.Longitude.begin(), '-');
    return text;
}

std::string ReadWholeFile(std::istream& in) {
    std::string content;
    std::vector<char> block(1 << 16);
    // A buffer that fails to read leaves the stream bad: no stream read here has an exception mask.
    do {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        // A short last block makes the stream false, so its bytes are appended before the loop
        // tests the stream.
        content.append(block.data(), static_cast<std::size_t>(in.gcount()));
    } while (in);
    if (in.bad())
        throw Error(msgFixFileRead);
    return content;
}
