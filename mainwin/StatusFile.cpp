#include "mainwin/StatusFile.h"

#include <cerrno>
#include <cstddef>
#include <fstream>
#include <limits>
#include <optional>

#include "fixdb/FixDB.h"
#include "fixdb/FixFile.h"
#include "fixdb/TextFiles.h"
#include "operations/LogList.h"

namespace {

// Settings numbers read; the two reserved ones after them are skipped with the rest of the line.
constexpr int SettingsRead = 12;
constexpr int SettingsWritten = 14;

// The next character as 0..255, or EOF. Raises InOutError when reading fails.
int NextChar(std::istream& in) {
    const int c = in.get();
    if (in.bad())
        throw InOutError(EIO);
    return c;
}

int PeekChar(std::istream& in) {
    const int c = in.peek();
    if (in.bad())
        throw InOutError(EIO);
    return c;
}

// Blanks, tabs, line ends and the other control characters separate numbers.
bool IsSeparator(int c) {
    return c != std::char_traits<char>::eof() && c <= ' ';
}

struct Number {
    bool negative = false;
    uint64_t magnitude = 0; // saturates at the largest value
    uint8_t LowByte() const {
        const auto low = static_cast<uint8_t>(magnitude & 0xFF);
        return negative ? static_cast<uint8_t>(-low) : low;
    }
};

// Reads one decimal integer, an optional sign and digits, after skipping separators. The number ends at
// the next separator or the end of the file, which stay unread. Raises NumericInputError for any other
// text, or when the file ends before the number.
Number ReadNumber(std::istream& in) {
    using Traits = std::char_traits<char>;
    while (IsSeparator(PeekChar(in)))
        NextChar(in);
    Number number;
    int c = PeekChar(in);
    if (c == '+' || c == '-') {
        number.negative = c == '-';
        NextChar(in);
        c = PeekChar(in);
    }
    bool digits = false;
    while (c >= '0' && c <= '9') {
        const auto digit = static_cast<uint64_t>(c - '0');
        constexpr uint64_t most = std::numeric_limits<uint64_t>::max();
        number.magnitude = number.magnitude > (most - digit) / 10 ? most : number.magnitude * 10 + digit;
        digits = true;
        NextChar(in);
        c = PeekChar(in);
    }
    if (!digits || !(Traits::eq_int_type(c, Traits::eof()) || IsSeparator(c)))
        throw NumericInputError();
    return number;
}

// Skips the rest of the current line, its line end included; marks the end of the file when nothing
// follows.
void SkipLine(std::istream& in) {
    using Traits = std::char_traits<char>;
    for (int c = NextChar(in); !Traits::eq_int_type(c, Traits::eof()) && c != '\n';)
        c = NextChar(in);
    PeekChar(in);
}

// A code read from the file, or fallback when it is not one of 0..3.
uint8_t Code(uint8_t value, uint8_t fallback) {
    return value <= 3 ? value : fallback;
}

// The settings that the first twelve numbers of a status give, from base for the fields they leave.
DisplaySettingsRecord SettingsOfStatus(const uint8_t (&value)[SettingsRead], DisplaySettingsRecord base) {
    static const DisplaySettingsRecord defaults;
    base.EllipticLatitude = value[0] != 0;
    base.ShowGroup = value[1] != 0;
    base.AngleFormat = Code(value[2], defaults.AngleFormat);
    base.HighAccuracy = value[4] != 0;
    base.DistanceUnit = Code(value[5], defaults.DistanceUnit);
    base.AzimuthFullCircle = value[6] != 0;
    base.EllipticArc = value[7] != 0;
    base.GeodesicLine = value[8] != 0;
    base.SoundOn = value[9] != 0;
    base.BalloonHints = value[10] != 0;
    base.PlusQuadrant = Code(value[11], defaults.PlusQuadrant); // position 4 is overruled by 12
    return base;
}

void ApplySettings(const uint8_t (&value)[SettingsRead], StatusWindow& window) {
    const DisplaySettingsRecord read = SettingsOfStatus(value, DisplaySettings);
    auto& s = DisplaySettings;
    s.EllipticLatitude = read.EllipticLatitude;
    s.ShowGroup = read.ShowGroup;
    s.PlusQuadrant = Code(value[3], DisplaySettingsRecord{}.PlusQuadrant); // until the window sets 12's
    s.AzimuthFullCircle = read.AzimuthFullCircle;
    s.EllipticArc = read.EllipticArc;
    s.GeodesicLine = read.GeodesicLine;
    window.SetAngleFormat(read.AngleFormat);
    window.SetHighAccuracy(read.HighAccuracy);
    window.SetDistanceUnit(read.DistanceUnit);
    window.SetSound(read.SoundOn);
    window.SetBalloonHints(read.BalloonHints);
    window.SetPlusQuadrant(read.PlusQuadrant);
    window.ShowStoredIndicators();
}

} // namespace

std::string StatusSettingsLine(const DisplaySettingsRecord& s) {
    const unsigned value[SettingsWritten] = {
        s.EllipticLatitude,
        s.ShowGroup,
        s.AngleFormat,
        s.PlusQuadrant,
        s.HighAccuracy,
        s.DistanceUnit,
        s.AzimuthFullCircle,
        s.EllipticArc,
        s.GeodesicLine,
        s.SoundOn,
        s.BalloonHints,
        s.PlusQuadrant,
        0,
        0,
    };
    std::string line;
    for (unsigned v : value)
        line += std::to_string(v) + ' ';
    return line;
}

void WriteStatus(std::ostream& out, const DisplaySettingsRecord& settings, const TFixDB& fixes,
                 const TLogList& log, WorkProgress* progress) {
    WriteTextLine(out, StatusSettingsLine(settings));
    WriteTextLine(out, std::to_string(fixes.Count()));
    WriteFixLines(out, fixes, progress);
    for (int n = 1; n <= log.Count(); ++n)
        for (int k = 1; k <= 3; ++k)
            WriteTextLine(out, log.GetLine(n, k));
}

void SaveStatus(const std::string& fileName, StatusWindow& window, WorkProgress* progress) {
    const TFixDB& fixes = window.StatusFixes();
    const TLogList& log = window.StatusLog();
    WriteFileReplacing(fileName,
                       [&](std::ostream& out) { WriteStatus(out, DisplaySettings, fixes, log, progress); });
}

namespace {

void ReadSettingsNumbers(std::istream& in, uint8_t (&value)[SettingsRead]) {
    for (uint8_t& v : value)
        v = ReadNumber(in).LowByte();
    SkipLine(in);
}

// Steps 5 to 8: the count, the fixes into fixes, the records into log.
void ReadStatusBody(std::istream& in, TFixDB& fixes, TLogList& log) {
    const Number count = ReadNumber(in);
    if (count.negative && count.magnitude != 0)
        throw NumericInputError();
    SkipLine(in);
    // A count beyond the lines that follow reads to the end of the file; a file that ends right after the
    // count line holds no fix line at all.
    if (!in.eof()) {
        const auto most = count.magnitude > std::numeric_limits<std::size_t>::max()
                              ? std::numeric_limits<std::size_t>::max()
                              : static_cast<std::size_t>(count.magnitude);
        ReadFixLines(in, most, fixes);
    }

    std::string line[3];
    while (!in.eof()) {
        for (std::string& text : line)
            if (!ReadTextLine(in, text, LogLineLength))
                throw InOutError(EIO);
        log.Add(line[0], line[1], line[2]);
    }
}

// The rebuilt list, the updates on again and the failure shown: step 9 and the report after it.
void FinishLoad(StatusWindow& window, std::exception_ptr failure) {
    try {
        window.RefreshFixList(1);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    window.SetListUpdatesEnabled(true);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& shown) {
            window.ShowLoadFailure(shown);
        }
    }
}

} // namespace

void ReadStatus(std::istream& in, StatusWindow& window) {
    uint8_t value[SettingsRead];
    ReadSettingsNumbers(in, value);
    ApplySettings(value, window);
    ReadStatusBody(in, window.StatusFixes(), window.StatusLog());
}

void ReadStatusFile(const std::string& fileName, StatusRead& read, WorkProgress* progress) {
    std::optional<CountedFile> file;
    try {
        file.emplace(fileName, progress);
    } catch (const InOutError&) {
        return; // no status yet
    }
    read.Opened = true;
    const DisplaySettingsRecord before = DisplaySettings;
    try {
        ReadSettingsNumbers(file->Stream(), read.Settings);
        read.SettingsRead = true;
        // The fixes are read under the file's own settings (its latitude definition, its plus quadrant),
        // as they are once the window has taken the settings over.
        DisplaySettings = SettingsOfStatus(read.Settings, before);
        ReadStatusBody(file->Stream(), read.Fixes, read.Log);
    } catch (...) {
        read.Failure = std::current_exception();
    }
    DisplaySettings = before;
    Check(progress);
}

void ApplyStatus(StatusRead& read, StatusWindow& window) {
    window.StatusFixes().Clear();
    window.StatusLog().Clear();
    if (!read.Opened)
        return;
    std::exception_ptr failure;
    window.SetListUpdatesEnabled(false);
    try {
        if (read.SettingsRead)
            ApplySettings(read.Settings, window);
        window.StatusFixes().TakeLoad(read.Fixes);
        for (int n = 1; n <= read.Log.Count(); ++n)
            window.StatusLog().Add(read.Log.GetLine(n, 1), read.Log.GetLine(n, 2), read.Log.GetLine(n, 3));
        failure = read.Failure;
    } catch (...) {
        failure = std::current_exception();
    }
    FinishLoad(window, failure);
}

void LoadStatus(const std::string& fileName, StatusWindow& window) {
    StatusRead read;
    ReadStatusFile(fileName, read);
    ApplyStatus(read, window);
}
