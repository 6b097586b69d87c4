#pragma once
// TMain, the main window: the log display on top, the row of status panels, the fix list with the
// operation buttons beside it, and the main menu. Every control and menu item carries its name as its Qt
// object name; buttons and menu items that carry a number keep it in the Qt property "tag".
//
// The window owns the fix store and the operation log for the whole run. Closing it asks whether to save
// the status; Yes saves (and a failed save keeps the window open), No closes, Cancel keeps it open.

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "mainwin/FixList.h"
#include "mainwin/WinFixDB.h"
#include "operations/LogList.h"

class QAction;
class QActionGroup;
class QCloseEvent;
class QKeyEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QShowEvent;
class QTimer;
class QToolButton;
class TFixCommands;
class TMainKeys;
class TMapWin;
class THelpWindow;

// The application's title, also the main window's caption, and the version the about box shows.
inline constexpr char ProgramTitle[] = "Tellarc";
inline constexpr char ProgramVersion[] = TELLARC_VERSION; // the project's version in CMake

// The question asked when the main window closes: two lines joined by the line-break code 1.
inline const std::string LeaveQuestion =
    std::string("You are about to leave Tellarc.") + char(1) + "Would you like to save the status?";

class TMain : public QMainWindow, private LogView {
    Q_OBJECT

public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // The status file: read when the window is first shown and on "&Reload Status", written on
    // "&Save Status" and on Yes to the close question. LoadStatus shows its own failures (a missing file
    // is none); SaveStatus raises them, and the file that was there stays as it was.
    void LoadStatus();
    void SaveStatus();
    // The status file used; StatusFilePath() unless a test sets another.
    void SetStatusFileName(const QString& fileName) { statusFileName_ = fileName; }
    const QString& StatusFileName() const { return statusFileName_; }
    // The status file of every window made from now on, in place of StatusFilePath() (empty: that again).
    // Test programs, which run from the program's folder, keep their windows off the user's status file.
    static void SetDefaultStatusFileName(const QString& fileName);

    // The option setters: each stores the setting in DisplaySettings and brings its indicators in line
    // (panel texts, menu checks, the captions that carry a value). Codes are 0 to 3.
    void SetAngleFormat(uint8_t code);
    void SetDistanceUnit(uint8_t code); // code 3 (degrees) also disables "&Next Fix"
    void SetPlusQuadrant(uint8_t code);
    void SetHighAccuracy(bool on);
    void SetBalloonHints(bool on); // the hints of the window and its controls
    void SetSound(bool on);

    // What Yes to the close question runs in place of SaveStatus (tests record or fail the save). It may
    // throw; the failure is shown in the error box and the window stays open. An empty saver restores
    // SaveStatus.
    using StatusSaver = std::function<void()>;
    void SetStatusSaver(StatusSaver saver);

    // The help window that "&Help" and F1 open; the caller keeps ownership. Without one, help does nothing.
    void SetHelpWindow(THelpWindow* help) { help_ = help; }

    // The one fix store, bound to the fix list, and the one operation log of the run.
    WinFixDB& FixDB() { return *fixDB_; }
    // The commands of the Data, Sort and File menus on the fixes and the log.
    TFixCommands& Commands() { return *commands_; }
    // The keys the window sees before the fix list, and the type-ahead search.
    TMainKeys& Keys() { return *keys_; }

    // Opens the help window at topic; a missing help file is reported in the error box.
    void ShowHelp(const char* topic);
    WinLogDB& LogDB() { return logDB_; }
    // The map window once "Show &Map" has made it, else nullptr.
    TMapWin* MapWindow() const { return map_; }

    // Client area before FormCreate adjusts its height to end 5 pixels below the fix list panel.
    static constexpr int DesignClientWidth = 473;
    static constexpr int DesignClientHeight = 334;

    // The log display: three lines of the record shown.
    QFrame* xDisPanel;
    QLabel* xOut1;
    QLabel* xOut2;
    QLabel* xOut3;
    // The status panels.
    QFrame* xStatPan;
    QLabel* xNoFix;
    QLabel* xEllip;
    QLabel* xAng;
    QLabel* xUnits;
    QFrame* xLinePan;
    QLabel* xLine;
    QToolButton* xLineUp;
    QToolButton* xLineDown;
    // The fix list and the type-ahead display over it.
    QFrame* xListPan;
    TFixListView* xList;
    QLabel* xSearch;
    // The operation buttons; tags 1 to 9 select the operation.
    QFrame* xOpPanel;
    QGroupBox* xDistBox;
    QPushButton* xFFDist;
    QPushButton* xNext;
    QPushButton* xAFDist;
    QPushButton* xAADist;
    QPushButton* xMidp;
    QPushButton* xAzim;
    QPushButton* xFixAt;
    QPushButton* xProj;
    QPushButton* xInters;
    // Ends the type-ahead display; off at start.
    QTimer* xTimer;

    QMenu* mFile;
    QAction* mReload;
    QAction* mSaveStat;
    QAction* mLoad;
    QAction* mSave;
    QAction* mClrLog;
    QAction* mClrFix;
    QAction* mClear;
    QAction* mExit;
    QMenu* mData;
    QAction* mEdit;
    QAction* mInsert;
    QAction* mAppend;
    QAction* mDelete;
    QAction* mUndel;
    QAction* mDelRec;
    // "Show &Map" (F9): the map window of the fixes and of the record on display.
    QAction* mMap;
    QMenu* mSort;
    QAction* msName;
    QAction* msCat;
    QAction* msProx;
    QMenu* mOptions;
    QAction* mEllip;
    QAction* moCat;
    QMenu* mAngle;
    QAction* maDeg;
    QAction* maDMF;
    QAction* maDMS;
    QAction* maInf;
    QMenu* moPlus;
    QAction* mopNE;
    QAction* mopNW;
    QAction* mopSE;
    QAction* mopSW;
    QAction* moAccu;
    QMenu* mDist;
    QAction* muKm;
    QAction* muMi;
    QAction* muNmi;
    QAction* muDeg;
    QAction* moAzim;
    QMenu* mEllDist;
    QAction* mEllArc;
    QAction* mGeodesic;
    QAction* moSound;
    QAction* moHints;
    QMenu* mHelpMenu;
    QAction* mHelp;
    QAction* mAbout;

signals:
    // The window has agreed to close: the close question was answered Yes (and the status saved) or No.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Keys sent to the window itself go through the same preview as those of the fix list.
    void keyPressEvent(QKeyEvent* event) override;
    // Holds back the hints of the window's controls while they are off, and those of the log lines always.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateDisplay(QWidget* client);
    void CreateStatusPanels(QWidget* client);
    // Makes the fix list and its panel, and sets widen_.
    void CreateFixList(QWidget* client);
    void CreateOperationButtons(QWidget* client);
    void CreateMenu();

    void FormCreate();
    void FormShow();
    // True when the window may close.
    bool FormCloseQuery();

    // Panel texts, menu checks and the captions that carry a value, from DisplaySettings: all of them,
    // and those of each setting that has more than a check.
    void ShowIndicators();
    void ShowAngleFormat();
    void ShowDistanceUnit();
    void ShowPlusQuadrant();
    void ShowEllipticLatitude();
    void ShowEllipticDistances();

    // The commands of the Options menu.
    void ConnectOptionCommands();
    void mEllipClick();
    void moCatClick();
    void AngleItemClick(QAction* item);
    void PlusItemClick(QAction* item);
    void moAccuClick();
    void UnitItemClick(QAction* item);
    void moAzimClick();
    void mEllArcClick();
    void mGeodesicClick();
    void moSoundClick();
    void moHintsClick();

    // The status commands of the File menu.
    void mReloadClick();
    void mSaveStatClick();

    // The log display paints what the log tells it.
    void ShowLogRecord(const std::string& line1, const std::string& line2, const std::string& line3,
                       const std::string& lineText) override;
    void EnableNextFix(bool enabled) override;

    void mExitClick();
    void mHelpClick();
    void mAboutClick();
    // Opens the map window, made and bound to the list, the store and the log on first use.
    void mMapClick();
    // The map draws the geometry of the record on display (none for records without one).
    void ShowRecordOnMap();
    // The map, when open, redraws the fixes of the store; after every change of the store.
    void RefreshMap();

    // The one-of-several groups of the Options menu.
    QActionGroup* angleGroup_;
    QActionGroup* plusGroup_;
    QActionGroup* unitGroup_;

    // What loading and saving the status file see of the window.
    class StatusBinding;
    QString statusFileName_;

    QWidget* client_;
    std::unique_ptr<WinFixDB> fixDB_;
    TFixCommands* commands_ = nullptr;
    TMainKeys* keys_ = nullptr;
    WinLogDB logDB_;
    StatusSaver saveStatus_;
    THelpWindow* help_ = nullptr;
    TMapWin* map_ = nullptr;
    bool shown_ = false;
    // A close asked for during a load or save, to go on once it has ended.
    bool closeWaiting_ = false;
    // Pixels the fix list needs beyond the design width; the window is as much wider.
    int widen_ = 0;
};
