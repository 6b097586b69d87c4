// The main window as built: every control and menu item under its name with its caption, tag and hint,
// the menu order, the state at start, the client area and the indicators of the default settings; and
// what it does: the close question and its three answers, help at its two topics, the about box.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <stdexcept>

#include "feedback/Cues.h"
#include "feedback/D_Alert.h"
#include "feedback/D_Erdisp.h"
#include "feedback/HelpWindow.h"
#include "feedback/ProgramFonts.h"
#include "feedback/Tc_about.h"
#include "fixdb/FixDB.h"
#include "mainwin/HelpCommands.h"
#include "mainwin/Tc_Main.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalKeys.h"

namespace {

// The caption of a control or menu entry, whatever its kind.
QString Caption(QObject* object) {
    // qobject_cast gives null for an object of another class, so the first cast that succeeds
    // decides. QAbstractButton stands for push buttons and tool buttons alike.
    if (auto* menu = qobject_cast<QMenu*>(object))
        return menu->title();
    if (auto* action = qobject_cast<QAction*>(object))
        return action->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(object))
        return box->title();
    // Labels, frames, the list and the timer end here with an empty text, even a label that shows
    // something; defaultIndicators() reads the labels' texts itself.
    return {};
}

// Looks at widgets only. A QAction without a tool tip of its own answers toolTip() with one made
// from its text, which would look like a hint; menu items therefore count as having none.
QString Hint(QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget->toolTip();
    return {};
}

// The names of a menu's entries in order, "-" for a separator.
QStringList Entries(QMenu* menu) {
    // A submenu appears among the actions of its menu as an action that carries a QMenu. It is
    // listed under the name of that QMenu, the name by which the tests look it up.
    QStringList names;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            names << "-";
        else if (action->menu())
            names << action->menu()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

} // namespace

// Each test builds its own TMain on settings that init() has just put back to their defaults, so
// the tests do not depend on their order. The fonts are the exception: they are installed once for
// the whole run, as the sizes checked in clientArea() are meant for them.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Both fonts must be reported as installed. If this comparison fails, Qt Test runs none of the
    // test functions, so no layout gets measured with substitute faces.
    void initTestCase() {
        StartCoreAtDefaults();
        // The program's own faces, for which the window is designed.
        QCOMPARE(InstallFonts(TELLARC_RUNTIME_DIR), 2);
    }
    void cleanupTestCase() { RemoveFonts(); }
    // The display settings are global and closeQuestion() changes the distance unit. Without this
    // reset a later window would start with that unit instead of the default.
    void init() { StartCoreAtDefaults(); }

    void controls_data();
    void controls();
    void menuOrder_data();
    void menuOrder();
    void startState();
    void clientArea();
    void defaultIndicators();
    void closeQuestion_data();
    void closeQuestion();
    void help_data();
    void help();
    void about();
};

// One row for each object, looked up by its object name. The submenus mAngle, moPlus and mDist
// have no row here, because their titles contain the current setting; defaultIndicators() checks
// those.
void MainWindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption"); // "" where the control has none
    // The tag tells members of a group apart: 1 to 9 for the operation buttons, from 0 upwards for
    // the items of a menu group such as maDeg to maInf. As 0 is a real tag, -1 has to stand for
    // none.
    QTest::addColumn<int>("tag");         // -1 where the control has none
    QTest::addColumn<QString>("hint");    // "" where the control has none

    struct Row {
        const char* name;
        const char* caption;
        int tag;
        const char* hint;
    };
    const Row rows[] = {
        {"xDisPanel", "", -1, "Operation log display"},
        {"xOut1", "", -1, ""},
        {"xOut2", "", -1, ""},
        {"xOut3", "", -1, ""},
        {"xStatPan", "", -1, ""},
        {"xNoFix", "", -1, "No. of fixes in the database"},
        {"xEllip", "", -1, "Lat/Lon definition"},
        {"xAng", "", -1, "Angular display mode"},
        {"xUnits", "", -1, "Distance units"},
        {"xLinePan", "", -1, "Log line displayed"},
        {"xLine", "", -1, ""},
        {"xLineUp", "", -1, "Show previous log line"},
        {"xLineDown", "", -1, "Show next log line"},
        {"xListPan", "", -1, ""},
        {"xList", "", -1, "Fix database"},
        {"xSearch", "", -1, ""},
        {"xOpPanel", "", -1, ""},
        {"xDistBox", " Distance ", -1, ""},
        {"xFFDist", "Fi&x - Fix", 1, "Distance between two fixes"},
        {"xNext", "&Next Fix", 9, "Distance between two fixes"},
        {"xAFDist", "A&rc - Fix", 2, "Distance between a great arc and a fix"},
        {"xAADist", "Ar&c - Arc", 3, "Distance between two great arcs"},
        {"xMidp", "&Midpoint", 4, "Midpoint between two fixes"},
        {"xAzim", "A&zimuth", 5, "Azimuth from one fix to another"},
        {"xFixAt", "Fix &At", 6, "Fix at a given distance and azimuth from another"},
        {"xProj", "&Project", 7, "Projection of a fix on a great circle"},
        {"xInters", "&Intersect", 8, "Intersection of two great arcs"},
        {"xTimer", "", -1, ""},
        {"mFile", "&File", -1, ""},
        {"mReload", "&Reload Status", -1, ""},
        {"mSaveStat", "&Save Status", -1, ""},
        {"mLoad", "&Open Fix File", -1, ""},
        {"mSave", "&Write Fix File", -1, ""},
        {"mClrLog", "Clear &Log", -1, ""},
        {"mClrFix", "Clear &Fixes", -1, ""},
        {"mClear", "&Clear All", -1, ""},
        {"mExit", "E&xit", -1, ""},
        {"mData", "&Data", -1, ""},
        {"mEdit", "&Edit Fix", 0, ""},
        {"mInsert", "&Insert Fix", 1, ""},
        {"mAppend", "&Append Fix", 2, ""},
        {"mDelete", "&Delete Fix", -1, ""},
        {"mUndel", "&Undelete Fix", -1, ""},
        {"mDelRec", "Delete &Log Line", -1, ""},
        {"mMap", "Show &Map", -1, ""},
        {"mSort", "&Sort", -1, ""},
        {"msName", "By &Name", 0, ""},
        {"msCat", "By &Group", 1, ""},
        {"msProx", "By &Distance", 2, ""},
        {"mOptions", "&Options", -1, ""},
        {"mEllip", "&Elliptic Latitude", -1, ""},
        {"moCat", "Show &Group", -1, ""},
        {"maDeg", "&Deg/Frac", 0, ""},
        {"maDMF", "Deg/&Min/Frac", 1, ""},
        {"maDMS", "Deg/Min/&Sec", 2, ""},
        {"maInf", "&Infix DMS", 3, ""},
        {"mopNE", "&North-East", 0, ""},
        {"mopNW", "North-&West", 1, ""},
        {"mopSE", "South-&East", 2, ""},
        {"mopSW", "&South-West", 3, ""},
        {"moAccu", "&High Display Accuracy", -1, ""},
        {"muKm", "&Kilometers", 0, ""},
        {"muMi", "&Miles", 1, ""},
        {"muNmi", "&Naut. Miles", 2, ""},
        {"muDeg", "&Degrees", 3, ""},
        {"moAzim", "A&zimuth in 0-360\u00b0", -1, ""},
        {"mEllDist", "Elliptic &Distances", -1, ""},
        {"mEllArc", "&Elliptic Great Arc", -1, ""},
        {"mGeodesic", "&Geodesic Line", -1, ""},
        {"moSound", "&Sound", -1, ""},
        {"moHints", "&Balloon Hints", -1, ""},
        {"mRoute", "Rou&te", -1, ""},
        {"mRhumb", "&Rhumb Line", -1, ""},
        {"mWaypoints", "Great Circle &Waypoints", -1, ""},
        {"mVertex", "&Vertex", -1, ""},
        {"mRouteSave", "Write Route &File", -1, ""},
        {"mHelpMenu", "&Help", -1, ""},
        {"mHelp", "&Help", -1, ""},
        {"mAbout", "&About Tellarc", -1, ""},
    };
    // The object name serves as the row's name too, so a failure names the control. Captions are
    // decoded as UTF-8 because that of moAzim ends in a degree sign.
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.name << QString::fromUtf8(row.caption) << row.tag << row.hint;
}

void MainWindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(int, tag);
    QFETCH(QString, hint);

    TMain window;
    // Searches the whole tree below the window, and as QObject, so that widgets, menus, actions
    // and the timer are found the same way. Exactly one hit is required: a second object of the
    // same name would make every lookup by that name ambiguous.
    const QList<QObject*> found = window.findChildren<QObject*>(name);
    QCOMPARE(found.size(), 1);
    QObject* object = found.first();
    // An empty caption in the table means that there is none to compare, not that an empty one is
    // demanded.
    if (!caption.isEmpty())
        QCOMPARE(Caption(object), caption);
    // property() returns an invalid QVariant for a property that does not exist. That is how an
    // object without a tag is recognised, as toInt() would turn the missing value into 0, the tag
    // of mEdit.
    const QVariant tagValue = object->property("tag");
    if (tag >= 0)
        QCOMPARE(tagValue.toInt(), tag);
    else
        QVERIFY2(!tagValue.isValid(), "a tag where none belongs");
    QCOMPARE(Hint(object), hint);
}

void MainWindowTest::menuOrder_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("entries");
    // The empty name stands for the menu bar, which is not a QMenu and so cannot be found the way
    // the other rows are.
    QTest::newRow("menu bar") << ""
                              << QStringList{"mFile", "mData", "mSort", "mOptions", "mRoute", "mHelpMenu"};
    // The separators are part of the expected order, so an item that slips into the neighbouring
    // group fails the row even if the sequence of names stays the same.
    QTest::newRow("mFile") << "mFile" << QStringList{"mReload", "mSaveStat", "-",      "mLoad", "mSave", "-",
                                                     "mClrLog", "mClrFix",   "mClear", "-",     "mExit"};
    QTest::newRow("mData") << "mData" << QStringList{"mEdit",  "mInsert", "mAppend", "-", "mDelete",
                                                     "mUndel", "-",       "mDelRec", "-", "mMap"};
    QTest::newRow("mSort") << "mSort" << QStringList{"msName", "msCat", "msProx"};
    QTest::newRow("mAngle") << "mAngle" << QStringList{"maDeg", "maDMF", "maDMS", "maInf"};
    QTest::newRow("moPlus") << "moPlus" << QStringList{"mopNE", "mopNW", "mopSE", "mopSW"};
    QTest::newRow("mDist") << "mDist" << QStringList{"muKm", "muMi", "muNmi", "muDeg"};
    QTest::newRow("mEllDist") << "mEllDist" << QStringList{"mEllArc", "mGeodesic"};
    QTest::newRow("mRoute") << "mRoute" << QStringList{"mRhumb", "mWaypoints", "mVertex", "-", "mRouteSave"};
    QTest::newRow("mHelpMenu") << "mHelpMenu" << QStringList{"mHelp", "mAbout"};
}

void MainWindowTest::menuOrder() {
    QFETCH(QString, menu);
    QFETCH(QStringList, entries);
    TMain window;
    QStringList found;
    if (menu.isEmpty()) {
        // The parentheses around the choice are needed: << binds tighter than ?:, so without them
        // the stream would take only the condition.
        for (QAction* action : window.menuBar()->actions())
            found << (action->menu() ? action->menu()->objectName() : action->objectName());
    } else {
        auto* m = window.findChild<QMenu*>(menu);
        // Stops the test on a misspelt or missing menu before Entries() would use the null
        // pointer.
        QVERIFY(m);
        found = Entries(m);
    }
    QCOMPARE(found, entries);
}

// The window is not shown here, so what is checked is the state its construction leaves behind.
void MainWindowTest::startState() {
    TMain window;
    QVERIFY(!Part<QPushButton>(window, "xNext")->isEnabled());
    // Nothing has been deleted yet that could be brought back.
    QVERIFY(!Part<QAction>(window, "mUndel")->isEnabled());
    // No route to write before the first waypoints.
    QVERIFY(!Part<QAction>(window, "mRouteSave")->isEnabled());
    QVERIFY(!Part<QTimer>(window, "xTimer")->isActive());
    QVERIFY(Part<QLabel>(window, "xSearch")->isHidden());
    // The plus-quadrant submenu exists but is out of sight.
    QVERIFY(!Part<QMenu>(window, "moPlus")->menuAction()->isVisible());
    // Every other operation button and menu item is there to be used.
    for (QPushButton* button : Part<QFrame>(window, "xOpPanel")->findChildren<QPushButton*>())
        if (button != Part<QPushButton>(window, "xNext"))
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    // The fix list is the one control that takes the keyboard focus.
    for (QWidget* widget : window.centralWidget()->findChildren<QWidget*>())
        if (widget != Part<TFixListView>(window, "xList") &&
            widget->parent() != Part<TFixListView>(window, "xList"))
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, qPrintable(widget->objectName()));
    // The loop above left out the list and its direct children, so the list needs a check of its
    // own.
    QVERIFY(Part<TFixListView>(window, "xList")->focusPolicy() != Qt::NoFocus);
    // It takes no tab stop: it gets the focus at start and by a click.
    QVERIFY(!(Part<TFixListView>(window, "xList")->focusPolicy() & Qt::TabFocus));
}

void MainWindowTest::clientArea() {
    TMain window;
    window.show();
    // Sizes and positions are read only after the window is on the screen, when the layout has
    // been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget* client = window.centralWidget();
    QCOMPARE(client->width(), TMain::DesignClientWidth);
    const QRect list = Part<QFrame>(window, "xListPan")->geometry();
    // The height follows from the list panel: y plus height is the first row below it, and 5 more
    // pixels form the lower margin. QRect::bottom() would give one row less.
    QCOMPARE(client->height(), list.y() + list.height() + 5);
    // Fixed size: the window cannot be resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    // Every control lies inside the client area.
    for (QWidget* widget : {static_cast<QWidget*>(Part<QFrame>(window, "xDisPanel")),
                            static_cast<QWidget*>(Part<QFrame>(window, "xStatPan")),
                            static_cast<QWidget*>(Part<QFrame>(window, "xListPan")),
                            static_cast<QWidget*>(Part<QFrame>(window, "xOpPanel"))})
        QVERIFY2(client->rect().contains(widget->geometry()), qPrintable(widget->objectName()));
    QVERIFY(
        Part<QFrame>(window, "xOpPanel")->rect().contains(Part<QPushButton>(window, "xInters")->geometry()));
    // The frame of the " Distance " box shows beside and below its buttons.
    QGroupBox* box = window.findChild<QGroupBox*>("xDistBox");
    QVERIFY(box);
    // The area inside the frame: 4 pixels off at the left, the right and the bottom, none at the
    // top. A box of 100 by 80 would leave x from 4 to 95 and y from 0 to 75 for the buttons.
    const QRect clear = box->rect().adjusted(4, 0, -4, -4);
    for (QWidget* button : {Part<QPushButton>(window, "xFFDist"), Part<QPushButton>(window, "xNext"),
                            Part<QPushButton>(window, "xAFDist"), Part<QPushButton>(window, "xAADist")}) {
        // geometry() is relative to the parent, so comparing it with the box's own rectangle makes
        // sense only if the box is the parent.
        QCOMPARE(button->parentWidget(), box);
        QVERIFY2(clear.contains(button->geometry()), qPrintable(button->objectName()));
    }
    QCOMPARE(window.windowTitle(), QString("Tellarc"));
    // The fix list has the keyboard focus once the window is shown.
    QTRY_VERIFY(Part<TFixListView>(window, "xList")->hasFocus());
}

// Each of the three choices shows in a menu title and in the check marks of its group, the angle
// format and the unit also in the status panel. All of these places have to agree on the same
// default.
void MainWindowTest::defaultIndicators() {
    TMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(Part<QLabel>(window, "xEllip")->text(), QString("Ellipsoid"));
    QCOMPARE(Part<QLabel>(window, "xAng")->text(), QString("DMS"));
    QCOMPARE(Part<QLabel>(window, "xUnits")->text(), QString("km"));
    QCOMPARE(Part<QMenu>(window, "mAngle")->title(), QString("&Angle Format: DMS"));
    QCOMPARE(Part<QMenu>(window, "mDist")->title(), QString("Distance &Units: km"));
    QCOMPARE(Part<QMenu>(window, "moPlus")->title(), QString("&Plus coordinates: NE"));

    // Returns the names of the checked items rather than a yes or no. A group with two marks or
    // none then fails, and the message shows which items were checked.
    auto checked = [](std::initializer_list<QAction*> items) {
        QStringList names;
        for (QAction* item : items)
            if (item->isChecked())
                names << item->objectName();
        return names;
    };
    QCOMPARE(checked({Part<QAction>(window, "maDeg"), Part<QAction>(window, "maDMF"),
                      Part<QAction>(window, "maDMS"), Part<QAction>(window, "maInf")}),
             QStringList{"maDMS"});
    QCOMPARE(checked({Part<QAction>(window, "muKm"), Part<QAction>(window, "muMi"),
                      Part<QAction>(window, "muNmi"), Part<QAction>(window, "muDeg")}),
             QStringList{"muKm"});
    QCOMPARE(checked({Part<QAction>(window, "mopNE"), Part<QAction>(window, "mopNW"),
                      Part<QAction>(window, "mopSE"), Part<QAction>(window, "mopSW")}),
             QStringList{"mopNE"});
    // These are switches of their own, not one group, so several may be on: five of the nine are
    // by default. The extra parentheses around the list keep the macro from splitting it at its
    // commas.
    QCOMPARE(checked({Part<QAction>(window, "mEllip"), Part<QAction>(window, "moCat"),
                      Part<QAction>(window, "moAccu"), Part<QAction>(window, "moAzim"),
                      Part<QAction>(window, "mEllArc"), Part<QAction>(window, "mGeodesic"),
                      Part<QAction>(window, "moSound"), Part<QAction>(window, "moHints"),
                      Part<QMenu>(window, "mEllDist")->menuAction()}),
             (QStringList{"mEllip", "moCat", "moAccu", "moSound", "moHints"}));
}

// The rows cover the three answers and both ways to close. The last one adds a save that throws:
// the answer is Yes and the save was tried, but the window has to stay open so that nothing is
// lost.
void MainWindowTest::closeQuestion_data() {
    QTest::addColumn<bool>("byMenu");    // "E&xit" by its keys, else the window is told to close
    QTest::addColumn<int>("answer");     // the key typed into the question box
    QTest::addColumn<bool>("saveFails"); // the status save throws
    QTest::addColumn<bool>("saved");     // the save was tried
    QTest::addColumn<bool>("closed");

    QTest::newRow("Enter is Yes: saved and closed") << true << int(Qt::Key_Return) << false << true << true;
    QTest::newRow("N is No: closed unsaved") << false << int(Qt::Key_N) << false << false << true;
    QTest::newRow("Escape is Cancel: stays open") << true << int(Qt::Key_Escape) << false << false << false;
    QTest::newRow("Yes with a failed save: stays open")
        << false << int(Qt::Key_Return) << true << true << false;
}

void MainWindowTest::closeQuestion() {
    QFETCH(bool, byMenu);
    QFETCH(int, answer);
    QFETCH(bool, saveFails);
    QFETCH(bool, saved);
    QFETCH(bool, closed);

    TMain window;
    QVERIFY(ShowActive(window));
    // Something in the store, the log and the settings, which the question must leave alone.
    FixRecord fix;
    fix.Name = "WAW/PL";
    window.FixDB().Add(fix);
    window.LogDB().Add("one", "two", "three");
    // Differs from the default, km, so that settings put back by the question would show at the
    // end.
    DisplaySettings.DistanceUnit = 2;

    bool triedSave = false;
    // Takes the place of the real save, so no file is written. It notes the attempt before it
    // throws; that way a failed save still counts as tried.
    window.SetStatusSaver([&] {
        triedSave = true;
        if (saveFails)
            throw std::runtime_error("Disk full");
    });
    QSignalSpy closedSpy(&window, &TMain::Closed);

    QStringList question;
    int buttons = 0;
    ModalKeys keys;
    // Both boxes are announced before the closing starts, in the order they come up: first the
    // question, then, if the save fails, the error box. The lambda reads the question while the
    // box is still open.
    keys.Expect("AlertBox", answer, Qt::NoModifier, [&](QWidget* box) {
        question << BoxText(box, "xText1") << BoxText(box, "xText2") << BoxText(box, "xText3");
        // isVisibleTo() gives a bool, which adds 0 or 1, so buttons ends up as the number of
        // buttons offered.
        for (const char* name : {"xYes", "xNo", "xCancel"})
            buttons += box->findChild<QWidget*>(name)->isVisibleTo(box);
    });
    QString error;
    if (saveFails)
        keys.Expect("ErrBox", Qt::Key_Space, Qt::NoModifier,
                    [&](QWidget* box) { error = BoxText(box, "Txt"); });

    if (byMenu) {
        // Alt+F opens the File menu and X is the accelerator in "E&xit". The X goes to the menu
        // itself, which therefore has to be visible first.
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(Part<QMenu>(window, "mFile")->isVisible());
        QTest::keyClick(Part<QMenu>(window, "mFile"), Qt::Key_X);
    } else {
        window.close();
    }
    QTRY_VERIFY(keys.Done());
    QVERIFY(!keys.Bitten());

    // The third line is "" because BoxText() returns an empty text for a label that is not shown.
    QCOMPARE(question,
             (QStringList{"You are about to leave Tellarc.", "Would you like to save the status?", ""}));
    QCOMPARE(buttons, 3);
    QCOMPARE(triedSave, saved);
    QCOMPARE(error, QString(saveFails ? "Disk full" : ""));
    QTRY_COMPARE(window.isVisible(), !closed);
    // Closed has to come exactly once when the window closes, and not at all after Cancel or a
    // failed save.
    QCOMPARE(closedSpy.count(), closed ? 1 : 0);
    // Holds for every answer: even when the window closes without saving, the fix, the log record,
    // the line displayed and the unit are still there.
    QCOMPARE(window.FixDB().Count(), 1);
    QCOMPARE(window.LogDB().Count(), 1);
    QCOMPARE(Part<QLabel>(window, "xOut3")->text(), QString("three"));
    QCOMPARE(int(DisplaySettings.DistanceUnit), 2);
}

void MainWindowTest::help_data() {
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<int>("key");
    // A row's value must have exactly the column's type, so the rows wrap even a single modifier
    // in Qt::KeyboardModifiers.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("topic"); // the topic opened; "" when none is
    QTest::newRow("F1 opens the main panel")
        << true << int(Qt::Key_F1) << Qt::KeyboardModifiers() << "Main_Panel";
    QTest::newRow("the Help menu opens the welcome")
        << true << int(Qt::Key_H) << Qt::KeyboardModifiers(Qt::AltModifier) << "Welcome";
    QTest::newRow("a missing file is reported") << false << int(Qt::Key_F1) << Qt::KeyboardModifiers() << "";
}

void MainWindowTest::help() {
    QFETCH(bool, fileThere);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, topic);

    // A new folder for each row, removed again at the end. In the row without a file the path is
    // sure to lead nowhere, since nothing else writes there.
    QTemporaryDir folder;
    const QString file = folder.filePath("tellarc.HLP");
    if (fileThere) {
        // The file is closed at the end of this block, so its whole content is on disk before the
        // help window is given the path.
        QFile html(file);
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.write("<html><body><h1><a name=\"Welcome\">Welcome</a></h1><p>...</p>"
                   "<h2><a name=\"Main_Panel\">The main window</a></h2></body></html>");
    }
    // Declared before the main window, which gets its address: locals are destroyed in reverse
    // order, so the help window outlives its user.
    THelpWindow helpWindow;
    helpWindow.SetHelpFile(file);
    TMain window;
    window.Help().SetHelpWindow(&helpWindow);
    QVERIFY(ShowActive(window));

    ModalKeys keys;
    QString error;
    if (!fileThere)
        keys.Expect("ErrBox", Qt::Key_Space, Qt::NoModifier,
                    [&](QWidget* box) { error = BoxText(box, "Txt"); });
    // F1 is the whole command in two of the rows. Alt+H merely opens the Help menu, and a second
    // key chooses the item.
    QTest::keyClick(&window, static_cast<Qt::Key>(key), modifiers);
    if (modifiers & Qt::AltModifier) {
        // The Help menu is open: its first item is "&Help".
        QTRY_VERIFY(Part<QMenu>(window, "mHelpMenu")->isVisible());
        QTest::keyClick(Part<QMenu>(window, "mHelpMenu"), Qt::Key_H);
    }
    QTRY_VERIFY(keys.Done());
    QVERIFY(!keys.Bitten());
    QCOMPARE(helpWindow.isVisible(), fileThere);
    QCOMPARE(helpWindow.Topic(), topic);
    QCOMPARE(error, fileThere ? QString() : "Help file not found: " + file);
    if (!fileThere)
        return;
    // The first time it opens centred on the main window; later where the user left it.
    QVERIFY(QTest::qWaitForWindowExposed(&helpWindow));
    // One pixel of difference is allowed, because the centre of a rectangle is rounded to whole
    // pixels and the two windows may differ in odd and even sizes.
    const QPoint off = helpWindow.frameGeometry().center() - window.frameGeometry().center();
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
             qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
    // Moves it clearly away from the centre, so that a second opening that centred it again would
    // be noticed.
    helpWindow.move(helpWindow.pos() + QPoint(30, 20));
    const QPoint moved = helpWindow.pos();
    helpWindow.CloseHelp();
    // The main window has to be active again before F1 is typed, as the help window had been in
    // front.
    QVERIFY(ShowActive(window));
    QTest::keyClick(&window, Qt::Key_F1);
    QTRY_VERIFY(helpWindow.isVisible());
    QCOMPARE(helpWindow.pos(), moved);
}

void MainWindowTest::about() {
    TAboutBox box;
    box.reject(); // the splash is over
    TMain window;
    // Shown twice, because the first showing ends with the labels hidden; only the second proves
    // that they come back.
    for (int showing = 1; showing <= 2; ++showing) {
        QVERIFY(ShowActive(window));
        QStringList labels;
        ModalKeys keys;
        keys.Expect("AboutBox", Qt::Key_Escape, Qt::NoModifier, [&](QWidget* shown) {
            // The texts are read before xTimerTimer() hides the labels, after which BoxText()
            // would return "".
            labels << BoxText(shown, "xWindows") << BoxText(shown, "xVersion");
            // The labels hide when the box's timer fires; they are back at the next showing.
            box.xTimerTimer();
        });
        QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(Part<QMenu>(window, "mHelpMenu")->isVisible());
        QTest::keyClick(Part<QMenu>(window, "mHelpMenu"), Qt::Key_A);
        QTRY_VERIFY(keys.Done());
        QVERIFY(!keys.Bitten());
        QCOMPARE(labels, (QStringList{"For Windows 3.1", "Version 1.00"}));
        // The box must be gone before the next round activates the main window again.
        QTRY_VERIFY(!box.isVisible());
    }
}

// Supplies main() with a QApplication, which widgets need. The .moc file is included because the
// class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
