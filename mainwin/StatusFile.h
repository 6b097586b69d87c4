#pragma once
// The status file: the display settings, the whole fix database and the whole operation log, kept
// between runs in one text file ("tellarc.inf"). Lines end with CR LF:
//
//   1 1 2 0 1 0 0 0 0 1 1 0 0 0       settings: fourteen numbers, each followed by one blank
//   1                                 the number of fix lines
//   WAW/PL 52.229676N 21.012229E      one fix-file line per fix, in database order
//   Midpoint from WAW/PL to KRK/PL    the log: three lines per record, oldest record first,
//                                     up to the end of the file (no count, no end marker)
//   51.14N 20.45E
//
// Settings, by position: 1 EllipticLatitude, 2 ShowGroup, 3 AngleFormat, 4 PlusQuadrant, 5 HighAccuracy,
// 6 DistanceUnit, 7 AzimuthFullCircle, 8 EllipticArc, 9 GeodesicLine, 10 SoundOn, 11 BalloonHints,
// 12 PlusQuadrant again, 13 and 14 reserved (0). Booleans are 0 or 1, codes 0 to 3. The fix lines state
// latitudes under the EllipticLatitude of position 1.
//
// As read: the first twelve numbers, separated by any blanks and line ends, then the rest of their line is
// skipped; each number counts by its low byte. A boolean is true when that byte is not 0 (2 is true);
// a code outside 0 to 3 takes the field's default. Position 12 decides the plus quadrant. Then the count
// (blanks and line ends before it are skipped, the rest of its line too), at most that many fix lines
// (fewer when the file ends), and three log lines per record while the file goes on; a last record
// short of lines gets empty ones. Log lines longer than 48 characters are cut.

#include <cstdint>
#include <exception>
#include <istream>
#include <ostream>
#include <string>

#include "feedback/Exceptions.h"
#include "fixdb/FixDB.h"
#include "fixdb/WorkProgress.h"
#include "operations/LogList.h"
#include "settings/DisplaySettings.h"

// The fixed name of the status file.
inline constexpr char StatusFileName[] = "tellarc.inf";

// A number of the status file that is not a decimal integer, or one missing at the end of the file.
class NumericInputError : public Exception {
public:
    NumericInputError() : Exception("Invalid numeric input") {}
};

// The window that loading fills. Loading clears and fills the store and the log it hands out through
// their virtual operations, stores six settings into DisplaySettings directly and passes the others
// through the setters, which bring their indicators in line. A test double records the calls.
class StatusWindow {
public:
    virtual ~StatusWindow() = default;

    virtual TFixDB& StatusFixes() = 0;
    virtual TLogList& StatusLog() = 0;

    virtual void SetAngleFormat(uint8_t code) = 0; // 0..3
    virtual void SetHighAccuracy(bool on) = 0;
    virtual void SetDistanceUnit(uint8_t code) = 0; // 0..3
    virtual void SetSound(bool on) = 0;
    virtual void SetBalloonHints(bool on) = 0;
    virtual void SetPlusQuadrant(uint8_t code) = 0; // 0..3
    // The indicators of the settings stored directly: the checks of the latitude definition, the group,
    // the azimuth range and the elliptic distances, and the latitude-definition panel.
    virtual void ShowStoredIndicators() = 0;

    // While off, adding fixes does not touch the fix list line by line.
    virtual void SetListUpdatesEnabled(bool enabled) = 0;
    // Rebuilds the fix list from the store and selects line (1-based; 0 keeps the selected line).
    virtual void RefreshFixList(int line) = 0;
    // Shows a failure of loading to the user.
    virtual void ShowLoadFailure(const std::exception& failure) = 0;
};

// The settings line as written, without its line end: "1 1 2 0 1 0 0 0 0 1 1 0 0 0 " for the defaults.
std::string StatusSettingsLine(const DisplaySettingsRecord& settings);

// Writes the whole status at the current position of out. Raises InOutError when the stream fails. A
// progress is given the fixes written.
void WriteStatus(std::ostream& out, const DisplaySettingsRecord& settings, const TFixDB& fixes,
                 const TLogList& log, WorkProgress* progress = nullptr);

// Writes the status file fileName from DisplaySettings and the window's store and log, through a new file
// that replaces the old one only once it is complete. Raises InOutError; the old file then stays as it was.
// Only reads the window's store and log, so it may run on another thread while nothing changes them.
void SaveStatus(const std::string& fileName, StatusWindow& window, WorkProgress* progress = nullptr);

// Reads a status from in into the window: steps 3 to 8 of loading (settings, count, fixes, log), raising
// on the first failure (NumericInputError, Error(msgFixFileRead), InOutError); what was applied or added
// before it stays. The caller turns the list updates off and on and rebuilds the list.
void ReadStatus(std::istream& in, StatusWindow& window);

// Loads the status file fileName into the window. The store and the log are cleared first. A file that
// cannot be opened leaves them empty and the settings unchanged, without a word. Otherwise the file is
// read with the list updates off; whatever happens, the list is then rebuilt with its first line selected
// and the updates are turned on again, and a failure is shown through ShowLoadFailure afterwards.
void LoadStatus(const std::string& fileName, StatusWindow& window);

// A status file read apart from the window, on a thread of its own, and applied to the window afterwards
// in one go with the same result as LoadStatus of the same file. Reading touches neither the window nor the
// window's settings: the settings read are kept here, and the fixes are read under the file's latitude
// definition in this thread's settings, which are put back when reading ends.
struct StatusRead {
    bool Opened = false;        // the file could be opened; else applying only clears
    bool SettingsRead = false;  // the twelve settings numbers were read
    uint8_t Settings[12] = {};  // the first twelve numbers of the settings line
    TFixDB Fixes;               // the fixes read, up to a failure
    TLogList Log;               // the records read, up to a failure
    std::exception_ptr Failure; // what ended the reading early, if anything did
};

// Reads fileName into read, with the progress of the bytes read. A cancel asked for raises WorkCancelled
// (read is then to be thrown away); every other failure is kept in read.Failure.
void ReadStatusFile(const std::string& fileName, StatusRead& read, WorkProgress* progress = nullptr);

// Applies what ReadStatusFile read, as LoadStatus does: the store and the log cleared; for a file that was
// opened, the settings read, then the fixes (moved, not copied) with the list updates off, the records,
// the list rebuilt with its first line selected, the updates on again, and the failure shown.
void ApplyStatus(StatusRead& read, StatusWindow& window);
