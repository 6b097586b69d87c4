#include "fixdb/FixFile.h"

#include <cmath>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "coordtext/NumberText.h"
#include "coordtext/StringRoutines.h"
#include "feedback/Messages.h"
#include "fixdb/LineLoader.h"
#include "fixdb/TextFiles.h"
#include "geodesy/Coordinates.h"

int16_t msgFixFileRead = 0;
int16_t msgFixFileWrite = 0;
int16_t msgNameUsed = 0;

void InitFixFiles() {
    static constexpr std::string_view kRead = "Error reading fix file";
    static constexpr std::string_view kWrite = "Error writing fix file";
    static constexpr std::string_view kNameUsed = "This fix name is already used";
    msgFixFileRead = AddMessage(kRead);
    msgFixFileWrite = AddMessage(kWrite);
    msgNameUsed = AddMessage(kNameUsed);
}

namespace {

constexpr std::string_view Utf8DegreeSign = "\xC2\xB0";
constexpr char DosDegreeSign = static_cast<char>(248);
constexpr char WindowsDegreeSign = static_cast<char>(176);

// True when cutting text to length characters splits a word (a run of non-blanks).
bool CutsWord(std::string_view text, std::size_t length) {
    return length > 0 && text.size() > length && text[length] != Blank && text[length - 1] != Blank;
}

// Magnitude in degrees, 6 decimals, right-aligned in width, then the hemisphere letter of the value as
// written: one that rounds to 0.000000 is north or east, as it reads back.
std::string CoordinateField(long double angle, bool isLongitude, int width) {
    std::string text = FixedText(std::fabs(angle) * DegreesPerRadian, width, 6);
    text += HemisphereLetter(ShowsZero(text) ? 0.0L : angle, isLongitude);
    return text;
}

// The entry of one line as read (at most MaxFixLine + 1 characters): cut, prepared and parsed.
void EntryOfLine(std::string& line, FixRecord& entry) {
    // One character more than is kept shows whether the line's cut splits a word.
    const bool wordCut = CutsWord(line, MaxFixLine);
    if (line.size() > MaxFixLine)
        line.resize(MaxFixLine);
    PrepareFixLine(line);
    ParseFixLine(line, entry);
    if (wordCut && line.size() <= FixLineParseLength && entry.Valid) {
        // The cut word is the line's last one and took part in the coordinates.
        entry.Valid = false;
        entry.Position = Vector{};
    }
}

} // namespace

void PrepareFixLine(std::string& line) {
    NormalizeBlanks(line, true);
    // One pass for the three replacements; the two bytes of the UTF-8 sign become one character.
    std::size_t kept = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        char c = line[at];
        if (c == Utf8DegreeSign[0] && at + 1 < line.size() && line[at + 1] == Utf8DegreeSign[1]) {
            c = DegreeMark;
            ++at;
        } else if (c == DosDegreeSign || c == WindowsDegreeSign) {
            c = DegreeMark;
        } else if (c == ',') {
            c = '/';
        }
        line[kept++] = c;
    }
    line.resize(kept);
}

void ParseFixLine(std::string_view text, FixRecord& record) {
    ClearFixRecord(record);
    // A cut through a word leaves a coordinate without its end: "19.5W" would read as "19.5", east.
    const bool wordCut = CutsWord(text, FixLineParseLength);
    text = text.substr(0, FixLineParseLength);
    const std::size_t blank = text.find(Blank);
    std::string name(text.substr(0, blank));
    SetFixName(name, record);
    if (blank == std::string_view::npos || wordCut)
        return;
    record.Valid = ParseLatLon(text.substr(blank + 1), record);
    if (!record.Valid)
        record.Position = Vector{};
}

std::string FixFileLine(const FixRecord& record) {
    std::string line;
    if (record.Valid) {
        // A name that is empty in its stored form is written as "/", which reads back as that name:
        // without it the latitude would take the name's place.
        line = record.Name.empty() ? std::string("/") : record.Name;
        line += Blank;
        line += CoordinateField(Latitude(record.Position), false, 10);
        line += Blank;
        line += CoordinateField(Longitude(record.Position), true, 11);
        NormalizeBlanks(line, false);
    } else {
        // The name alone: without a blank it cannot read as coordinates, so it stays invalid.
        line = record.Name.substr(0, record.Name.find(Blank));
    }
    if (line.size() > MaxFixLine)
        line.resize(MaxFixLine);
    return line;
}

void ReadFixLines(std::istream& in, std::size_t maxLines, TFixDB& store) {
    FixRecord work;
    std::string line;
    for (std::size_t n = 0; n < maxLines; ++n) {
        if (!ReadTextLine(in, line, MaxFixLine + 1))
            throw Error(msgFixFileRead);
        EntryOfLine(line, work);
        store.Add(work);
        if (in.eof())
            break;
    }
}

void ReadAllFixLines(std::istream& in, TFixDB& store) {
    LoadLines(in, MaxFixLine + 1, EntryOfLine, msgFixFileRead, store);
}

void WriteFixLines(std::ostream& out, const TFixDB& store, WorkProgress* progress) {
    if (progress)
        progress->SetTotal(static_cast<std::uint64_t>(store.Count()));
    for (int i = 1; i <= store.Count(); ++i) {
        WriteTextLine(out, FixFileLine(store.At(i)));
        if (i % FixesPerStep == 0)
            Step(progress, FixesPerStep);
    }
    if (progress)
        progress->SetDone(static_cast<std::uint64_t>(store.Count()));
}
