// The main window's side of the status file: what loading fills and saving reads, and the File menu's
// "&Reload Status" and "&Save Status".

#include <QDir>
#include <QFileInfo>

#include "feedback/D_Erdisp.h"
#include "mainwin/LongWork.h"
#include "mainwin/ProgramDirectory.h"
#include "mainwin/StatusFile.h"
#include "mainwin/Tc_Main.h"
#include "mainwin/WinFixDB.h"

// The window's store, log, setters and indicators as the status file's reader and writer see them.
class TMain::StatusBinding final : public StatusWindow {
public:
    explicit StatusBinding(TMain& window) : w(window) {}

    TFixDB& StatusFixes() override { return *w.fixDB_; }
    TLogList& StatusLog() override { return w.logDB_; }
    void SetAngleFormat(uint8_t code) override { w.SetAngleFormat(code); }
    void SetHighAccuracy(bool on) override { w.SetHighAccuracy(on); }
    void SetDistanceUnit(uint8_t code) override { w.SetDistanceUnit(code); }
    void SetSound(bool on) override { w.SetSound(on); }
    void SetBalloonHints(bool on) override { w.SetBalloonHints(on); }
    void SetPlusQuadrant(uint8_t code) override { w.SetPlusQuadrant(code); }
    void ShowStoredIndicators() override { w.ShowIndicators(); }
    void SetListUpdatesEnabled(bool enabled) override { w.fixDB_->ListUpdatesEnabled = enabled; }
    void RefreshFixList(int line) override { w.fixDB_->RefreshFixList(line); }
    void ShowLoadFailure(const std::exception& failure) override { DisplayError(failure); }

private:
    TMain& w;
};

void TMain::LoadStatus() {
    // Read on a worker thread into a status of its own, then applied here in one go; a cancel applies
    // nothing, so the store, the log and the settings stay as they were.
    StatusRead read;
    const std::string fileName = LocalName(statusFileName_);
    try {
        RunLongWork(this, LongWorkKind::Load, StatusWorkLabel(LongWorkKind::Load, statusFileName_),
                    [&](WorkProgress& progress) { ReadStatusFile(fileName, read, &progress); });
    } catch (const WorkCancelled&) {
        return;
    } catch (const std::exception& failure) {
        // Reading keeps its own failures; anything else leaves the window as it was.
        DisplayError(failure);
        return;
    }
    StatusBinding binding(*this);
    ApplyStatus(read, binding);
}

void TMain::SaveStatus() {
    // The status file's folder, the user's data folder at the first save; a folder that cannot be made
    // shows as the writer's failure.
    QDir().mkpath(QFileInfo(statusFileName_).path());
    // Written on a worker thread from the store and the log, which no command can change meanwhile.
    StatusBinding binding(*this);
    const std::string fileName = LocalName(statusFileName_);
    RunLongWork(this, LongWorkKind::Save, StatusWorkLabel(LongWorkKind::Save, statusFileName_),
                [&](WorkProgress& progress) { ::SaveStatus(fileName, binding, &progress); });
}

void TMain::mReloadClick() {
    LoadStatus();
}

void TMain::mSaveStatClick() {
    Guarded([this] { SaveStatus(); });
}
