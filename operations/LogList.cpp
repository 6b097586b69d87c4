/*
 * Keeps the records in a vector, oldest first, and layers the display on top of it. Each change
 * goes to the base list first and then through ShowLogLine, which checks the number against the
 * new count, stores it and repaints. The position and the button state are kept even without a
 * view, so one attached later can be brought up to date.
 */
#include "operations/LogList.h"

#include "coordtext/StringRoutines.h"
#include "feedback/Cues.h"
#include "feedback/Exceptions.h"

namespace {

std::string Cut(std::string_view text, std::size_t length) {
    return std::string(text.substr(0, length));
}

} // namespace

void TLogList::Add(std::string_view text1, std::string_view text2, std::string_view text3,
                   std::shared_ptr<const RecordGeometry> geometry) {
    // At 128 records the oldest leaves before the new one is appended, so the size returns to 128
    // and old record 2 becomes record 1.
    if (Count() >= LogCapacity)
        records_.erase(records_.begin());
    records_.push_back(LogRecord{Cut(text1, LogLineLength), Cut(text2, LogLineLength),
                                 Cut(text3, LogLineLength), std::move(geometry)});
}

void TLogList::Delete(int n) {
    if (n < 1 || n > Count())
        throw ListIndexError();
    records_.erase(records_.begin() + (n - 1));
}

void TLogList::Clear() {
    records_.clear();
}

const std::string& TLogList::GetLine(int n, int k) const {
    if (n < 1 || n > Count())
        throw ListIndexError();
    const LogRecord& r = records_[static_cast<std::size_t>(n - 1)];
    switch (k) {
    case 1:
        return r.Line1;
    case 2:
        return r.Line2;
    case 3:
        return r.Line3;
    default:
        throw ListIndexError();
    }
}

const std::shared_ptr<const RecordGeometry>& TLogList::Geometry(int n) const {
    if (n < 1 || n > Count())
        throw ListIndexError();
    return records_[static_cast<std::size_t>(n - 1)].Geometry;
}

void WinLogDB::SetView(LogView* view) {
    view_ = view;
    if (!view_)
        return;
    ShowLogLine(curLine_);
    view_->EnableNextFix(nextFix_);
}

void WinLogDB::Add(std::string_view text1, std::string_view text2, std::string_view text3,
                   std::shared_ptr<const RecordGeometry> geometry) {
    TLogList::Add(text1, text2, text3, std::move(geometry));
    ShowLogLine(Count());
}

void WinLogDB::Delete(int n) {
    TLogList::Delete(n);
    // With 5 records and the last one shown, deleting it leaves Count 4 and curLine_ follows to 4;
    // deleting a sole record gives 0. Without this step ShowLogLine would raise.
    if (Count() < curLine_)
        curLine_ = Count();
    ShowLogLine(curLine_);
}

void WinLogDB::Clear() {
    TLogList::Clear();
    ShowLogLine(0);
    SetNextFixEnabled(false);
}

void WinLogDB::ShowLogLine(int n) {
    if (n < 0 || n > Count())
        throw ListIndexError();
    // Stored only after the range check, so a bad n leaves the position as it was.
    curLine_ = n;
    if (!view_)
        return;
    static const std::string empty;
    const std::string lineText = "Line " + std::to_string(n);
    if (n == 0)
        view_->ShowLogRecord(empty, empty, empty, lineText);
    else
        view_->ShowLogRecord(GetLine(n, 1), GetLine(n, 2), GetLine(n, 3), lineText);
}

void WinLogDB::LogResult(std::string_view text1, std::string_view text2, std::string_view text3,
                         std::shared_ptr<const RecordGeometry> geometry) {
    // Cutting comes before tidying, so blanks count towards the 80: a text with 50 leading blanks
    // keeps at most 30 characters after them. Add then cuts the tidied line to 48.
    std::string lines[3] = {Cut(text1, LogResultLength), Cut(text2, LogResultLength),
                            Cut(text3, LogResultLength)};
    PlayCue(cueDone);
    for (std::string& line : lines)
        NormalizeBlanks(line, false);
    Add(lines[0], lines[1], lines[2], std::move(geometry));
    ShowLogLine(Count());
}

void WinLogDB::ShowPrevious() {
    if (curLine_ > 1)
        ShowLogLine(curLine_ - 1);
}

void WinLogDB::ShowNext() {
    // On an empty log both sides are 0, so nothing moves.
    if (curLine_ < Count())
        ShowLogLine(curLine_ + 1);
}

void WinLogDB::DeleteShown() {
    if (Count() > 0)
        Delete(curLine_);
}

void WinLogDB::SetNextFixEnabled(bool enabled) {
    nextFix_ = enabled;
    if (view_)
        view_->EnableNextFix(enabled);
}
