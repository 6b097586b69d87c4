#pragma once
// The main window's keys, seen before the fix list sees them: a few keys are commands of the Data menu
// and of the log display, and typed letters search the fix list by name.
//
//   Backspace     "Delete &Log Line" after the question "Delete log record No. N?" (Shift: without it)
//   Escape        ends a search
//   Enter         "&Edit Fix", or "&Append Fix" with an empty database (Shift: "&Append Fix")
//   Delete        "&Delete Fix" after the question "Delete fix NAME from the database?" (Shift: without)
//   Insert        "&Insert Fix" (Shift: "&Undelete Fix")
//   Left, Right   the previous and the next log record; the list does not see these two
//   F1            the help topic of the main panel
// A command is carried out by invoking its menu item, which does nothing while the item is disabled.
//
// Type-ahead: a letter (typed lower or upper case) or "/" selects the first fix, from the last hit on,
// whose name begins with what was typed so far (at most 15 characters), shown over the list in xSearch.
// A character that matches nothing is dropped with the error cue. The search ends 1.6 s after the last
// character that matched (2.4 s after one that did not) or with Escape; the next letter then searches
// from the first fix. Other characters (digits, blanks) reach the list; so does every character while
// the database is empty.

#include <QObject>
#include <functional>
#include <string>

#include "coordtext/FixRecord.h"

class QAction;
class QKeyEvent;
class QLabel;
class QTimer;
class QToolButton;
class TFixListView;
class WinFixDB;
class WinLogDB;

class TMainKeys : public QObject {
    Q_OBJECT

public:
    static constexpr int HitMs = 1600;
    static constexpr int MissMs = 2400;
    static constexpr std::size_t SearchLength = 15;
    static constexpr std::size_t QuestionLength = 80;

    // The menu items the keys invoke, the log display's arrows they click, the list whose keys they see
    // first, and the search display with its timer.
    struct Parts {
        QAction* mEdit;
        QAction* mInsert;
        QAction* mAppend;
        QAction* mDelete;
        QAction* mUndel;
        QAction* mDelRec;
        QToolButton* xLineUp;
        QToolButton* xLineDown;
        TFixListView* xList;
        QLabel* xSearch;
        QTimer* xTimer;
    };

    // Sees the keys of the fix list (those of the window itself come through Preview), and ends the
    // search on xTimer. The search runs through fixes; Backspace asks about the record on display of log;
    // F1 calls mainPanelHelp. parts, fixes and log outlive the keys.
    TMainKeys(const Parts& parts, WinFixDB& fixes, const WinLogDB& log, std::function<void()> mainPanelHelp);

    // The key-down commands, then the type-ahead; true when the key was taken and goes no further.
    bool Preview(QKeyEvent* event);

    static std::string DeleteRecordQuestion(int record);
    static std::string DeleteFixQuestion(const FixRecord& fix);

    // What was typed so far, and where a continued search starts (1-based).
    std::string SearchText;
    int SearchHit = 1;

    // The end of a search: xSearch is hidden.
    void xTimerTimer();

private:
    // False when the key is not passed on.
    bool FormKeyDown(int key, bool shift);
    // True when the typed character was taken by the search.
    bool FormKeyPress(const QString& text);

    Parts p_;
    WinFixDB& fixDB_;
    const WinLogDB& logDB_;
    std::function<void()> mainPanelHelp_;
};
