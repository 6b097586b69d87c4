#pragma once
// TMain, the main window: the log display on top, the row of status panels, the fix list with the
// operation buttons beside it, and the main menu. Every control and menu item carries its name as its Qt
// object name (found with findChild from outside: the window shows no control of its own); buttons and
// menu items that carry a number keep it in the Qt property "tag".
//
// The window owns the fix store and the operation log for the whole run. Closing it asks whether to save
// the status; Yes saves (and a failed save keeps the window open), No closes, Cancel keeps it open.
//
// How the window is split. TMain makes the controls and the menu (Tc_Main.cpp), owns the store and the
// log, paints the log display and answers showing and closing. Every command lives in a class of its own
// file, one per group of commands, which FormCreate makes and hands only what it uses: its Parts (the
// menu items and controls it works with, by their names, filled in as they are made) and the store, the
// log or the window where it needs them. None of them sees TMain.
//   TOptionCommands  the Options menu, its setters and indicators         (OptionCommands.h)
//   TStatusCommands  "&Reload Status", "&Save Status", the status file    (StatusCommands.h)
//   TFixCommands     the fix and log commands of File, Data and Sort      (FixCommands.h)
//   TMapCommand      "Show &Map" and the map window                       (MapCommand.h)
//   TRouteCommands   the Route menu: rhumb line, waypoints, vertex        (RouteCommands.h)
//   TRouteFileCommand "Write Route &File": the last route to a file     (RouteFileCommand.h)
//   THelpCommands    the Help menu                                        (HelpCommands.h)
//   TMainKeys        the keys seen before the fix list, type-ahead search (MainKeys.h)
// A new menu: a class for its commands with its Parts, the menu made in CreateMenu (between the menus it
// stands between) with its items put in those Parts, and one line in FormCreate that makes the class.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "mainwin/WinFixDB.h"
#include "operations/LogList.h"

class QCloseEvent;
class QKeyEvent;
class QShowEvent;
class TFixCommands;
class THelpCommands;
class TMainKeys;
class TMapCommand;
class TOptionCommands;
class TRouteCommands;
class TRouteFileCommand;
class TStatusCommands;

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

    // The one fix store, bound to the fix list, and the one operation log of the run.
    WinFixDB& FixDB() { return *fixDB_; }
    WinLogDB& LogDB() { return logDB_; }

    // The groups of commands.
    TOptionCommands& Options() { return *options_; }
    TStatusCommands& Status() { return *status_; }
    TFixCommands& Commands() { return *commands_; }
    TMapCommand& Map() { return *mapCommand_; }
    TRouteCommands& Routes() { return *routes_; }
    TRouteFileCommand& RouteFile() { return *routeFile_; }
    THelpCommands& Help() { return *help_; }
    TMainKeys& Keys() { return *keys_; }

    // What Yes to the close question runs in place of the status file's save (tests record or fail the
    // save). It may throw; the failure is shown in the error box and the window stays open. An empty saver
    // restores the save.
    using StatusSaver = std::function<void()>;
    void SetStatusSaver(StatusSaver saver);

    // Client area before FormCreate adjusts its height to end 5 pixels below the fix list panel.
    static constexpr int DesignClientWidth = 473;
    static constexpr int DesignClientHeight = 334;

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
    // The controls and menu items, by their names (Tc_Main.cpp).
    struct Controls;

    void CreateDisplay(QWidget* client);
    void CreateStatusPanels(QWidget* client);
    // Makes the fix list and its panel, and sets widen_.
    void CreateFixList(QWidget* client);
    void CreateOperationButtons(QWidget* client);
    void CreateMenu();

    // The store, the log's view and the groups of commands, each given its parts.
    void FormCreate();
    void FormShow();
    // True when the window may close.
    bool FormCloseQuery();

    // The log display paints what the log tells it.
    void ShowLogRecord(const std::string& line1, const std::string& line2, const std::string& line3,
                       const std::string& lineText) override;
    void EnableNextFix(bool enabled) override;

    std::unique_ptr<Controls> c_;
    QWidget* client_;
    // The store and the log first: the commands that use them go before them.
    std::unique_ptr<WinFixDB> fixDB_;
    WinLogDB logDB_;
    std::unique_ptr<TOptionCommands> options_;
    std::unique_ptr<TStatusCommands> status_;
    std::unique_ptr<TFixCommands> commands_;
    std::unique_ptr<TMapCommand> mapCommand_;
    std::unique_ptr<TRouteCommands> routes_;
    std::unique_ptr<TRouteFileCommand> routeFile_;
    std::unique_ptr<THelpCommands> help_;
    std::unique_ptr<TMainKeys> keys_;
    StatusSaver saveStatus_;
    bool shown_ = false;
    // A close asked for during a load or save, to go on once it has ended.
    bool closeWaiting_ = false;
    // Pixels the fix list needs beyond the design width; the window is as much wider.
    int widen_ = 0;
};
