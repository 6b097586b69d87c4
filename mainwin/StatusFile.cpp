#include "mainwin/StatusFile.h"

#include <cerrno>
#include <cstddef>
#include <fstream>
#include <limits>
#include <memory>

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

void ApplySettings(const uint8_t (&value)[SettingsRead], StatusWindow& window) {
    static const DisplaySettingsRecord defaults;
    auto& s = DisplaySettings;
    s.EllipticLatitude = value[0] != 0;
    s.ShowGroup = value[1] != 0;
    s.PlusQuadrant = Code(value[3], defaults.PlusQuadrant);
    s.AzimuthFullCircle = value[6] != 0;
    s.EllipticArc = value[7] != 0;
    s.GeodesicLine = value[8] != 0;
    window.SetAngleFormat(Code(value[2], defaults.AngleFormat));
    window.SetHighAccuracy(value[4] != 0);
    window.SetDistanceUnit(Code(value[5], defaults.DistanceUnit));
    window.SetSound(value[9] != 0);
    window.SetBalloonHints(value[10] != 0);
    window.SetPlusQuadrant(Code(value[11], defaults.PlusQuadrant));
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
    std::ifstream file;
    try {
        file = OpenForReading(fileName);
    } catch (const InOutError&) {
        return; // no status yet
    }
    read.Opened = true;
    std::streambuf* source = file.rdbuf();
    std::unique_ptr<ProgressInput> counted;
    if (progress) {
        progress->SetTotal(FileSizeOf(fileName));
        counted = std::make_unique<ProgressInput>(*source, *progress);
        source = counted.get();
    }
    std::istream in(source);
    const bool elliptic = DisplaySettings.EllipticLatitude;
    try {
        ReadSettingsNumbers(in, read.Settings);
        read.SettingsRead = true;
        // The fixes are read under the latitude definition they were written with.
        DisplaySettings.EllipticLatitude = read.Settings[0] != 0;
        ReadStatusBody(in, read.Fixes, read.Log);
    } catch (...) {
        read.Failure = std::current_exception();
    }
    DisplaySettings.EllipticLatitude = elliptic;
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
    window.StatusFixes().Clear();
    window.StatusLog().Clear();
    std::ifstream in;
    try {
        in = OpenForReading(fileName);
    } catch (const InOutError&) {
        return; // no status yet: the defaults stay
    }

    std::exception_ptr failure;
    window.SetListUpdatesEnabled(false);
    try {
        ReadStatus(in, window);
    } catch (...) {
        failure = std::current_exception();
    }
    in.close();
    FinishLoad(window, failure);
}
