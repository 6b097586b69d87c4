#include "fixdb/FixFile.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>
#include <vector>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "coordtext/NumberText.h"
#include "coordtext/StringRoutines.h"
#include "feedback/Messages.h"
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

// Magnitude in degrees, 6 decimals, right-aligned in width, then the hemisphere letter.
std::string CoordinateField(long double angle, bool isLongitude, int width) {
    std::string text = FixedText(std::fabs(angle) * DegreesPerRadian, width, 6);
    text += HemisphereLetter(angle, isLongitude);
    return text;
}

// Lines read and parsed at a time when a whole file is loaded, and the fewest worth more threads.
constexpr std::size_t LoadBlockLines = 32768;
constexpr std::size_t LinesPerThread = 2048;

void EntryOfLine(std::string& line, FixRecord& entry);

// The entries of lines[0, count): how many lead the block in file order, and what the line after
// them raised (none when all count were made).
struct ParsedBlock {
    std::size_t count = 0;
    std::exception_ptr failure;
};

// Makes entries[i] of lines[i] for i in [from, to), stopping at the first line that raises.
ParsedBlock ParseRange(std::vector<std::string>& lines, std::vector<FixRecord>& entries, std::size_t from,
                       std::size_t to) {
    ParsedBlock done{from, nullptr};
    try {
        for (; done.count < to; ++done.count)
            EntryOfLine(lines[done.count], entries[done.count]);
    } catch (...) {
        done.failure = std::current_exception();
    }
    return done;
}

// Makes the entries of lines[0, count), in parts on several threads when there are many lines. The
// result is the one of a single pass in file order: the entries before the first line that raised,
// and its exception.
ParsedBlock ParseBlock(std::vector<std::string>& lines, std::vector<FixRecord>& entries, std::size_t count) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t parts = std::clamp<std::size_t>(count / LinesPerThread, 1, cores);
    if (parts == 1)
        return ParseRange(lines, entries, 0, count);

    std::vector<ParsedBlock> done(parts);
    const auto run = [&](std::size_t part) {
        done[part] = ParseRange(lines, entries, count * part / parts, count * (part + 1) / parts);
    };
    std::vector<std::thread> workers;
    workers.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            workers.emplace_back(run, part);
        } catch (...) {
            run(part); // no thread to be had: this one does the part
        }
    }
    run(0);
    for (std::thread& worker : workers)
        worker.join();

    for (std::size_t part = 0; part < parts; ++part) {
        if (done[part].failure || part + 1 == parts)
            return done[part];
    }
    return {};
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
        line = record.Name;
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
    std::vector<std::string> lines(LoadBlockLines);
    std::vector<FixRecord> entries(LoadBlockLines);
    for (;;) {
        std::size_t count = 0;
        bool failed = false;
        bool last = false;
        while (count < LoadBlockLines) {
            if (!ReadTextLine(in, lines[count], MaxFixLine + 1)) {
                failed = true;
                break;
            }
            ++count;
            if (in.eof()) {
                last = true;
                break;
            }
        }
        const ParsedBlock parsed = ParseBlock(lines, entries, count);
        for (std::size_t i = 0; i < parsed.count; ++i)
            store.Add(entries[i]);
        if (parsed.failure)
            std::rethrow_exception(parsed.failure);
        if (failed)
            throw Error(msgFixFileRead);
        if (last)
            return;
    }
}

void WriteFixLines(std::ostream& out, const TFixDB& store) {
    for (int i = 1; i <= store.Count(); ++i)
        WriteTextLine(out, FixFileLine(store.At(i)));
}

void TFixDB::LoadFromFile(const std::string& fileName) {
    std::ifstream in = OpenForReading(fileName);
    ReadAllFixLines(in, *this);
}

void TFixDB::SaveToFile(const std::string& fileName) {
    WriteFileReplacing(fileName, [this](std::ostream& out) { WriteFixLines(out, *this); });
}
