#include "mainwin/StatusCommands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include "feedback/D_Erdisp.h"
#include "mainwin/LongWork.h"
#include "mainwin/OptionCommands.h"
#include "mainwin/ProgramDirectory.h"
#include "mainwin/WinFixDB.h"
#include "operations/LogList.h"

namespace {

// The status file of new windows when set; StatusFilePath() when empty.
QString& DefaultStatusFileName() {
    static QString fileName;
    return fileName;
}

} // namespace

TStatusCommands::TStatusCommands(const Parts& parts, QWidget* window, WinFixDB& fixes, WinLogDB& log,
                                 TOptionCommands& options)
    : window_(window), fixDB_(fixes), logDB_(log), options_(options),
      statusFileName_(DefaultStatusFileName().isEmpty() ? StatusFilePath() : DefaultStatusFileName()) {
    connect(parts.mReload, &QAction::triggered, this, &TStatusCommands::LoadStatus);
    connect(parts.mSaveStat, &QAction::triggered, this, [this] { Guarded([this] { SaveStatus(); }); });
}

void TStatusCommands::SetDefaultStatusFileName(const QString& fileName) {
    DefaultStatusFileName() = fileName;
}

void TStatusCommands::LoadStatus() {
    // Read on a worker thread into a status of its own, then applied here in one go; a cancel applies
    // nothing, so the store, the log and the settings stay as they were.
    StatusRead read;
    // No status file yet, as at the first start: nothing to read, and no worker started for it.
    if (!QFileInfo::exists(statusFileName_)) {
        ApplyStatus(read, *this);
        return;
    }
    const std::string fileName = LocalName(statusFileName_);
    try {
        RunLongWork(window_, LongWorkKind::Load, StatusWorkLabel(LongWorkKind::Load, statusFileName_),
                    [&](WorkProgress& progress) { ReadStatusFile(fileName, read, &progress); });
    } catch (const WorkCancelled&) {
        return;
    } catch (const std::exception& failure) {
        // Reading keeps its own failures; anything else leaves the window as it was.
        DisplayError(failure);
        return;
    }
    ApplyStatus(read, *this);
}

void TStatusCommands::SaveStatus() {
    // The status file's folder, the user's data folder at the first save; a folder that cannot be made
    // shows as the writer's failure.
    QDir().mkpath(QFileInfo(statusFileName_).path());
    // Written on a worker thread from the store and the log, which no command can change meanwhile.
    const std::string fileName = LocalName(statusFileName_);
    RunLongWork(window_, LongWorkKind::Save, StatusWorkLabel(LongWorkKind::Save, statusFileName_),
                [&](WorkProgress& progress) { ::SaveStatus(fileName, *this, &progress); });
}

TFixDB& TStatusCommands::StatusFixes() {
    return fixDB_;
}

TLogList& TStatusCommands::StatusLog() {
    return logDB_;
}

void TStatusCommands::SetAngleFormat(uint8_t code) {
    options_.SetAngleFormat(code);
}

void TStatusCommands::SetHighAccuracy(bool on) {
    options_.SetHighAccuracy(on);
}

void TStatusCommands::SetDistanceUnit(uint8_t code) {
    options_.SetDistanceUnit(code);
}

void TStatusCommands::SetSound(bool on) {
    options_.SetSound(on);
}

void TStatusCommands::SetBalloonHints(bool on) {
    options_.SetBalloonHints(on);
}

void TStatusCommands::SetPlusQuadrant(uint8_t code) {
    options_.SetPlusQuadrant(code);
}

void TStatusCommands::ShowStoredIndicators() {
    options_.ShowIndicators();
}

void TStatusCommands::SetListUpdatesEnabled(bool enabled) {
    fixDB_.ListUpdatesEnabled = enabled;
}

void TStatusCommands::RefreshFixList(int line) {
    fixDB_.RefreshFixList(line);
}

void TStatusCommands::ShowLoadFailure(const std::exception& failure) {
    DisplayError(failure);
}
