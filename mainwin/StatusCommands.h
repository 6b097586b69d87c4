#pragma once
// The main window's side of the status file: what loading fills and saving reads (the store, the log and
// the option setters), and the File menu's "&Reload Status" and "&Save Status".

#include <QObject>
#include <QString>

#include "mainwin/StatusFile.h"

class QAction;
class QWidget;
class TOptionCommands;
class WinFixDB;
class WinLogDB;

class TStatusCommands : public QObject, private StatusWindow {
    Q_OBJECT

public:
    struct Parts {
        QAction* mReload;
        QAction* mSaveStat;
    };

    // Binds the two commands; loads and saves run beside window (RunLongWork), into and from fixes and
    // log, with the settings shown through options. All of them outlive the commands.
    TStatusCommands(const Parts& parts, QWidget* window, WinFixDB& fixes, WinLogDB& log,
                    TOptionCommands& options);

    // Read when the window is first shown and on "&Reload Status", written on "&Save Status" and on Yes to
    // the close question. LoadStatus shows its own failures (a missing file is none); SaveStatus raises
    // them, and the file that was there stays as it was.
    void LoadStatus();
    void SaveStatus();

    // The status file used; StatusFilePath() unless a test sets another.
    void SetStatusFileName(const QString& fileName) { statusFileName_ = fileName; }
    const QString& StatusFileName() const { return statusFileName_; }
    // The status file of every window made from now on, in place of StatusFilePath() (empty: that again).
    // Test programs, which run from the program's folder, keep their windows off the user's status file.
    static void SetDefaultStatusFileName(const QString& fileName);

private:
    // The store, the log, the setters and the indicators as the status file's reader and writer see them.
    TFixDB& StatusFixes() override;
    TLogList& StatusLog() override;
    void SetAngleFormat(uint8_t code) override;
    void SetHighAccuracy(bool on) override;
    void SetDistanceUnit(uint8_t code) override;
    void SetSound(bool on) override;
    void SetBalloonHints(bool on) override;
    void SetPlusQuadrant(uint8_t code) override;
    void ShowStoredIndicators() override;
    void SetListUpdatesEnabled(bool enabled) override;
    void RefreshFixList(int line) override;
    void ShowLoadFailure(const std::exception& failure) override;

    QWidget* window_;
    WinFixDB& fixDB_;
    WinLogDB& logDB_;
    TOptionCommands& options_;
    QString statusFileName_;
};
