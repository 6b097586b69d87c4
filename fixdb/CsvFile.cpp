/*
 * Turns CSV text into points for a TFixDB and writes fixes back as CSV. ReadCsv draws records one
 * at a time from CsvRecords, locates its columns with ReadHeader and hands the cells of each row
 * to a PointCollector. The collector's Keep runs only after the whole text has parsed, so a
 * FileFormatError thrown on the way leaves before that point. Both WriteCsv functions put out the
 * same header and share WriteRow, which passes over invalid fixes and quotes names where needed.
 */
#include "fixdb/CsvFile.h"

#include <algorithm>
#include <string>
#include <vector>

#include "coordtext/StringRoutines.h"
#include "fixdb/ExchangeNames.h"
#include "fixdb/FixFile.h"
#include "fixdb/TextFiles.h"

namespace {

constexpr std::string_view Format = "CSV";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t";

// The records of a CSV text, one after another, with the line each begins on.
class CsvRecords {
public:
    explicit CsvRecords(std::string_view text) : text_(text) {
        if (text_.starts_with(ByteOrderMark))
            text_.remove_prefix(ByteOrderMark.size());
    }

    // Reads the next record's fields into fields[0..count); false at the end of the text.
    bool Next() {
        if (at_ >= text_.size())
            return false;
        recordLine_ = line_;
        count = 0;
        for (;;) {
            // The strings of earlier records are reused, so fields may hold more entries than this
            // record has; only the first count of them are current.
            if (count == fields.size())
                fields.emplace_back();
            std::string& field = fields[count++];
            field.clear();
            // A quote opens a quoted field only as its very first character. After a blank, or
            // further inside a plain field, it is kept as an ordinary character.
            if (at_ < text_.size() && text_[at_] == '"')
                ReadQuoted(field);
            else
                ReadPlain(field);
            // The last record may lack a line end. A text ending in a comma still gets its last,
            // empty field, because the loop runs once more before this test.
            if (at_ >= text_.size())
                return true;
            const char c = text_[at_++];
            if (c == ',')
                continue;
            // CR LF is taken as one line end; a CR or an LF alone ends the record as well.
            if (c == '\r' && at_ < text_.size() && text_[at_] == '\n')
                ++at_;
            ++line_;
            return true;
        }
    }

    // The line the record last read begins on, from 1.
    std::size_t RecordLine() const noexcept { return recordLine_; }
    // Bytes of the text read so far.
    std::size_t Offset() const noexcept { return at_; }

    std::vector<std::string> fields;
    std::size_t count = 0;

private:
    void ReadPlain(std::string& field) {
        std::size_t end = text_.find_first_of(",\r\n", at_);
        if (end == std::string_view::npos)
            end = text_.size();
        field.assign(text_.substr(at_, end - at_));
        RefuseNul(field, line_);
        at_ = end;
    }

    void ReadQuoted(std::string& field) {
        ++at_;
        for (;;) {
            const std::size_t quote = text_.find('"', at_);
            if (quote == std::string_view::npos)
                throw FileFormatError(Format, recordLine_, "a quoted field is not closed");
            const std::string_view part = text_.substr(at_, quote - at_);
            RefuseNul(part, line_);
            line_ += static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n'));
            field += part;
            at_ = quote + 1;
            // A doubled quote stands for one and the field goes on: "a""b" reads as a"b.
            if (at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
                continue;
            }
            break;
        }
        // Blanks after the closing quote are dropped. Then only a comma, a line end or the end of
        // the text may follow; Next relies on this when it takes the following character as the
        // separator.
        while (at_ < text_.size() && Blanks.find(text_[at_]) != std::string_view::npos)
            ++at_;
        if (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n') {
            // Tested first, so that a byte 0 here is reported as such and not as text after a
            // quote.
            RefuseNul(text_.substr(at_, 1), line_);
            throw FileFormatError(Format, line_, "text follows a closing quote");
        }
    }

    // A byte 0 is no character of a CSV text: in a name it would be dropped unseen, in a header cell
    // it would hide the column, and a file in UTF-16 has one in every other byte. text begins on line.
    static void RefuseNul(std::string_view text, std::size_t line) {
        const std::size_t nul = text.find('\0');
        if (nul == std::string_view::npos)
            return;
        const std::string_view before = text.substr(0, nul);
        line += static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        throw FileFormatError(Format, line, NulByteProblem);
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t recordLine_ = 1;
};

// A line holding just "" is empty too. A line of blanks is not: its one field keeps them, so it
// counts as a row.
bool IsEmptyRecord(const CsvRecords& records) {
    return records.count == 1 && records.fields[0].empty();
}

// A header cell as an upper-case word without surrounding blanks.
std::string ColumnName(std::string_view cell) {
    std::string name(TrimmedView(cell, Blanks));
    UpperCaseAscii(name);
    return name;
}

// Larger than any record's field count, so the column test in ReadCsv finds no cell for a column
// the header lacks.
constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);

struct Columns {
    std::size_t name = NoColumn;
    std::size_t lat = NoColumn;
    std::size_t lon = NoColumn;
    std::size_t count = 0;
};

// Passes over empty lines before the header and leaves records just behind it, so the caller's
// first Next gives the first line after the header. The fields still hold the header until then.
Columns ReadHeader(CsvRecords& records) {
    do {
        if (!records.Next())
            throw FileFormatError(Format, 1, "the file has no header row");
    } while (IsEmptyRecord(records));
    Columns columns;
    columns.count = records.count;
    for (std::size_t i = records.count; i-- > 0;) {
        const std::string name = ColumnName(records.fields[i]);
        // From the last to the first, so that the first of two columns of a name counts.
        if (name == "NAME")
            columns.name = i;
        else if (name == "LATITUDE" || name == "LAT")
            columns.lat = i;
        else if (name == "LONGITUDE" || name == "LON")
            columns.lon = i;
    }
    if (columns.lat == NoColumn)
        throw FileFormatError(Format, records.RecordLine(), "the header row has no latitude column");
    if (columns.lon == NoColumn)
        throw FileFormatError(Format, records.RecordLine(), "the header row has no longitude column");
    return columns;
}

// Blanks at either end are quoted so that a reader which trims plain cells keeps them. The test
// for empty text must come before front and back, which need at least one character.
bool NeedsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!text.empty() && (Blanks.find(text.front()) != std::string_view::npos ||
                              Blanks.find(text.back()) != std::string_view::npos));
}

constexpr std::string_view Header = "name,latitude,longitude";

// The row of one fix; nothing for an entry without coordinates. line is room for the row's text.
void WriteRow(std::ostream& out, const FixRecord& fix, std::string& line) {
    if (!fix.Valid)
        return;
    const std::string name = ExchangeNameText(fix.Name);
    line.clear();
    // A name WAW "X" is written as "WAW ""X""", which ReadQuoted turns back into the same text.
    if (NeedsQuotes(name)) {
        line += '"';
        for (const char c : name) {
            line += c;
            if (c == '"')
                line += '"';
        }
        line += '"';
    } else {
        line += name;
    }
    const ExchangeCoordinates at = ExchangeCoordinatesOf(fix.Position, CsvDecimals);
    line += ',';
    line += at.Latitude;
    line += ',';
    line += at.Longitude;
    WriteTextLine(out, line);
}

} // namespace

LoadSummary ReadCsv(std::string_view content, TFixDB& store, WorkProgress* progress) {
    CsvRecords records(content);
    const Columns columns = ReadHeader(records);
    // Gives no value for a column the header lacks or a row too short to reach it. The views point
    // into records.fields and hold only until the next call of Next, which overwrites those
    // strings.
    const auto field = [&](std::size_t column) -> std::optional<std::string_view> {
        if (column >= records.count)
            return std::nullopt;
        return std::string_view(records.fields[column]);
    };

    PointCollector points(store, progress);
    // A progress has counted the file's bytes as read; the bytes parsed follow them.
    const std::uint64_t read = progress ? progress->Done() : 0;
    std::size_t row = 0;
    while (records.Next()) {
        if (progress && row % FixesPerStep == 0)
            progress->SetDone(read + records.Offset());
        // Passed over before row is counted, so empty lines use up no number in names such as P12.
        if (IsEmptyRecord(records))
            continue;
        // Under a header of three columns, the row Warsaw, PL,52.2,21.0 splits into four fields
        // and is refused. A row with fewer fields goes on, its missing cells passed as no value.
        if (records.count > columns.count) {
            throw FileFormatError(Format, records.RecordLine(),
                                  "the row has " + std::to_string(records.count) + " fields, the header " +
                                      std::to_string(columns.count));
        }
        ++row;
        points.Take(field(columns.name).value_or(std::string_view{}), field(columns.lat), field(columns.lon),
                    "P", 0, row);
    }
    LoadSummary summary = points.Keep();
    // The offset was last reported at a step and leaves out a byte-order mark, so the end is set
    // from the full size of the content.
    if (progress)
        progress->SetDone(read + content.size());
    return summary;
}

void WriteCsv(std::ostream& out, const TFixDB& store, WorkProgress* progress) {
    if (progress)
        progress->SetTotal(static_cast<std::uint64_t>(store.Count()));
    WriteTextLine(out, Header);
    std::string line;
    // Store entries are numbered from 1. Entries that WriteRow passes over count as progress too,
    // since the total is the store's whole count.
    for (int i = 1; i <= store.Count(); ++i) {
        if (i % FixesPerStep == 0)
            Step(progress, FixesPerStep);
        WriteRow(out, store.At(i), line);
    }
    // The steps cover only full groups of FixesPerStep; this accounts for the rest.
    if (progress)
        progress->SetDone(static_cast<std::uint64_t>(store.Count()));
}

void WriteCsv(std::ostream& out, const std::vector<FixRecord>& points) {
    WriteTextLine(out, Header);
    std::string line;
    for (const FixRecord& point : points)
        WriteRow(out, point, line);
}
