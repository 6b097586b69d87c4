#pragma once
// The operation log: the most recent LogCapacity records of three text lines, numbered from 1 (the
// oldest) to Count (the newest), and WinLogDB, the log bound to the main window, which knows the record
// on display and tells the window what to paint.
//
// Record numbers are positions: removing a record moves the later ones down by one.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct RecordGeometry; // operations/RecordGeometry.h

inline constexpr int LogCapacity = 128;
inline constexpr std::size_t LogLineLength = 48;   // a stored line keeps at most this many characters
inline constexpr std::size_t LogResultLength = 80; // LogResult looks at no more than this of each text

// One result: what was computed and the first operand, further operands (or empty), the result.
// Geometry is what the result looks like on the map, for results computed in this run; records added
// from their texts alone (the status file) have none.
struct LogRecord {
    std::string Line1;
    std::string Line2;
    std::string Line3;
    std::shared_ptr<const RecordGeometry> Geometry;
};

class TLogList {
public:
    virtual ~TLogList() = default;

    int Count() const { return static_cast<int>(records_.size()); }
    // Appends a record with the three texts, each cut to LogLineLength characters, and its geometry
    // (nullptr: none). A full log first drops record 1, so the new record is number LogCapacity.
    virtual void Add(std::string_view text1, std::string_view text2, std::string_view text3,
                     std::shared_ptr<const RecordGeometry> geometry = nullptr);
    // Removes record n (1..Count); raises ListIndexError and changes nothing for any other n.
    virtual void Delete(int n);
    virtual void Clear();
    // Line k (1, 2 or 3) of record n (1..Count); raises ListIndexError for anything else.
    const std::string& GetLine(int n, int k) const;
    // The geometry of record n (1..Count), null when it has none; raises ListIndexError for any other n.
    // Whoever keeps a copy keeps the geometry alive after its record has left the log.
    const std::shared_ptr<const RecordGeometry>& Geometry(int n) const;

private:
    std::vector<LogRecord> records_;
};

// What the main window paints for the log. It only shows what it is told.
class LogView {
public:
    virtual ~LogView() = default;
    // The record on display (three empty lines when none) and the text of the line panel, "Line N".
    virtual void ShowLogRecord(const std::string& line1, const std::string& line2, const std::string& line3,
                               const std::string& lineText) = 0;
    // Enables or disables the button "&Next Fix", which continues the chain of accumulated distances.
    virtual void EnableNextFix(bool enabled) = 0;
};

// The main window's log. CurLine is the record on display: 0 exactly when the log is empty, else 1..Count.
// Every change repaints through the view. Whether "&Next Fix" is enabled is kept here too, because clearing
// the log disables it and the operations enable it; the window mirrors it.
class WinLogDB : public TLogList {
public:
    WinLogDB() = default;
    // The view that paints (nullptr paints nothing); it is brought up to date at once. The caller keeps
    // ownership and sets nullptr before the view goes away.
    void SetView(LogView* view);

    int CurLine() const { return curLine_; }

    // As TLogList, then the newest record is shown.
    void Add(std::string_view text1, std::string_view text2, std::string_view text3,
             std::shared_ptr<const RecordGeometry> geometry = nullptr) override;
    // As TLogList; the record that moved into the place of n is shown, or the new last one, or nothing.
    void Delete(int n) override;
    // As TLogList, then nothing is shown and "&Next Fix" is disabled.
    void Clear() override;

    // Shows record n (0..Count; 0 shows three empty lines and "Line 0"); raises ListIndexError and
    // changes nothing for any other n.
    void ShowLogLine(int n);
    // The last step of every operation: each text is cut to LogResultLength characters, the cue cueDone
    // plays, the texts are tidied (no blanks at either end, runs of blanks become one) and stored with the
    // geometry (nullptr: none), and the new record is shown, by Add and once more.
    void LogResult(std::string_view text1, std::string_view text2, std::string_view text3,
                   std::shared_ptr<const RecordGeometry> geometry = nullptr);

    // The browsing commands of the main window. Stepping past either end, or deleting when the log is
    // empty, does nothing.
    void ShowPrevious();
    void ShowNext();
    void DeleteShown();

    bool NextFixEnabled() const { return nextFix_; }
    void SetNextFixEnabled(bool enabled);

private:
    LogView* view_ = nullptr;
    int curLine_ = 0;
    bool nextFix_ = false;
};
