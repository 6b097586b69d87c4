/*
 * Brings fix names into one stored form and lays out names and coordinates in fixed columns.
 * SetFix goes through SetFixName to NormalizeFixName, while IsLegalFixName is a separate check
 * that stores nothing. ListLine puts a name column in front of CoordText, which builds each
 * coordinate from FormatAngle and a hemisphere letter.
 */
#include "coordtext/FixNames.h"

#include "coordtext/AngleText.h"
#include "coordtext/NumberText.h"
#include "coordtext/StringRoutines.h"
#include "geodesy/Coordinates.h"
#include "settings/DisplaySettings.h"

namespace {

// Together with the slash this leaves at least one character of the 15 for the base name.
constexpr std::size_t MaxGroupLength = 13;
constexpr std::size_t MaxLineLength = 40;

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

// One coordinate: FormatAngle and its hemisphere letter, 11 characters. The letter is that of the
// value as shown: one whose digits all round to zero is north or east, as it reads back.
std::string CoordinateText(long double angle, bool isLongitude, bool high) {
    std::string text = FormatAngle(angle, high);
    const char letter = HemisphereLetter(ShowsZero(text) ? 0.0L : angle, isLongitude);
    const std::size_t mark = text.find(DegreeMark);
    // The letter replaces the mark, so a blank in front keeps the width at 11: "   52\1347"
    // becomes "    52N1347", a form that ParseAngle reads back.
    if (DisplaySettings.AngleFormat == 3 && mark != std::string::npos) {
        text[mark] = letter;
        PrependChar(Blank, text);
    } else {
        AppendChar(text, letter);
    }
    return text;
}

} // namespace

void NormalizeFixName(std::string& name) {
    UpperCaseAscii(name);
    // The blank is looked for before the slash, so a group behind a blank is lost with it: "AB
    // C/D" becomes "AB".
    const std::size_t blank = name.find(Blank);
    if (blank != std::string::npos)
        name.resize(blank);

    const std::size_t slash = name.find('/');
    std::string group;
    if (slash != std::string::npos) {
        group = name.substr(slash + 1, MaxGroupLength);
        name.resize(slash);
    }
    // The group is cut first and takes precedence: XY leaves 15 - 1 - 2 = 12 characters for the
    // base. The subtraction cannot wrap, as the group has at most 13.
    const std::size_t baseLength = FixNameLength - 1 - group.size();
    if (name.size() > baseLength)
        name.resize(baseLength);
    if (!group.empty()) {
        name += '/';
        name += group;
    }
}

bool IsLegalFixName(std::string& name) {
    TrimBlanks(name);
    UpperCaseAscii(name);
    if (name.empty() || name.size() > FixNameLength || !IsCapital(name.front()))
        return false;
    return name.find_first_not_of(LegalNameChars) == std::string::npos;
}

void SetFixName(std::string& name, FixRecord& record) {
    NormalizeFixName(name);
    record.Name = name;
}

void SetFix(const Vector& position, std::string_view name, FixRecord& record) {
    // Valid is cleared first and set last, so an exception from SetUnitVector cannot leave the
    // record marked valid.
    record.Valid = false;
    SetUnitVector(position, record.Position);
    // Normalising changes its argument, so it works on a copy; name may therefore even view
    // record.Name.
    std::string text(name);
    SetFixName(text, record);
    record.Valid = true;
}

std::string_view DisplayNameView(const FixRecord& record) {
    std::string_view name = record.Name;
    // Without a slash, find gives npos and substr keeps the whole name.
    if (!DisplaySettings.ShowGroup)
        name = name.substr(0, name.find('/'));
    return name;
}

std::string DisplayName(const FixRecord& record) {
    return std::string(DisplayNameView(record));
}

std::string CoordText(const FixRecord& record, bool high) {
    std::string text = CoordinateText(Latitude(record.Position), false, high);
    text += Blank;
    text += CoordinateText(Longitude(record.Position), true, high);
    if (text.size() > MaxLineLength)
        text.resize(MaxLineLength);
    return text;
}

std::string ListLine(const FixRecord& record) {
    if (!record.Valid)
        return {};
    const std::string_view name = record.Name;
    std::string line;
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        line = name;
        if (line.size() < FixNameLength)
            line.append(FixNameLength - line.size(), Blank);
    } else {
        // The group ends in the last column; the slash itself is not shown.
        line = name.substr(0, slash);
        // The extra 1 makes up for the slash that is not shown: WAW/PL has 6 characters, so 10
        // blanks give 3 + 10 + 2 = 15 columns.
        const std::size_t blanks = name.size() <= FixNameLength ? FixNameLength + 1 - name.size() : 0;
        line.append(blanks, Blank);
        line.append(name.substr(slash + 1));
    }
    line += CoordText(record, DisplaySettings.HighAccuracy);
    // A usual line has 15 + 23 = 38 characters; the cut matters only when an angle or name
    // outgrows its column.
    if (line.size() > MaxLineLength)
        line.resize(MaxLineLength);
    return line;
}
