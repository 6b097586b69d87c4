// "Write Route &File" chosen with the menu's keys as a user would, in a window with the Route menu: the
// platform's save dialog with GPX files first, the file chosen written with the route, the overwrite
// question's three answers, a failure in the error box, and nothing at all without a route.
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <vector>

#include "fixdb/RouteFile.h"
#include "mainwin/FixCommands.h"
#include "mainwin/RouteFileCommand.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalKeys.h"

namespace {

// A main window with the Route menu and its item, the command bound to it and to route.
class RouteWindow : public QMainWindow {
public:
    explicit RouteWindow(const std::vector<FixRecord>& route) {
        menu = menuBar()->addMenu("Rou&te");
        menu->setObjectName("mRoute");
        QAction* item = menu->addAction("Write Route &File");
        item->setObjectName("mRouteSave");
        command = new TRouteFileCommand({item}, this,
                                        [&route]() -> const std::vector<FixRecord>& { return route; });
        command->setParent(this);
        resize(300, 200);
    }

    // Chooses "Write Route &File" with Alt+T, F.
    void Choose() {
        QVERIFY(OpenMenu(*this, menu, Qt::Key_T));
        QTest::keyClick(menu, Qt::Key_F);
    }

    QMenu* menu;
    TRouteFileCommand* command;
};

} // namespace

class RouteFileCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartCoreAtDefaults(); }
    void init() {
        StartCoreAtDefaults();
        CollectErrors(errors_);
        route_ = {MakeFix("WAW/PL", 52.229676L, 21.012229L), MakeFix("W1", 55.5L, -10),
                  MakeFix("JFK/US", 40.6413L, -73.7781L)};
    }
    void cleanup() { StopCollectingErrors(); }

    void thePlatformDialogOffersGpxFirst();
    void writesTheChosenFile_data();
    void writesTheChosenFile();
    void asksBeforeOverwriting();
    void reportsAFailureInTheErrorBox();
    void doesNothingWithoutARoute();

private:
    QStringList errors_;
    std::vector<FixRecord> route_;
};

// The real save dialog, driven with keys: its title and types, GPX chosen at the start, a name typed.
void RouteFileCommandTest::thePlatformDialogOffersGpxFirst() {
    QTemporaryDir folder;
    const QString gpx = folder.filePath("trip.gpx");
    RouteWindow window(route_);
    QVERIFY(ShowActive(window));
    QStringList filters;
    QString selected;
    QString title;
    ModalKeys keys;
    keys.Expect("xRouteSave", Qt::Key_Return, Qt::NoModifier, [&](QWidget* box) {
        auto* dialog = qobject_cast<QFileDialog*>(box);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        selected = dialog->selectedNameFilter();
        title = dialog->windowTitle();
        QCOMPARE(dialog->directory().absolutePath(), QDir(TFixCommands::DialogFolder()).absolutePath());
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, gpx);
    });
    window.Choose();
    QTRY_VERIFY(keys.Done());
    QVERIFY(!keys.Bitten());
    const QStringList offered{"GPX files (*.gpx)", "Fix files (*.fix)", "CSV files (*.csv)", "All files (*)"};
    QCOMPARE(filters, offered);
    QCOMPARE(selected, offered.first());
    QCOMPARE(title, QString("Write Route File"));
    QTRY_VERIFY(QFileInfo::exists(gpx));
    QVERIFY(Content(gpx).contains("<rte>"));
    QVERIFY(errors_.isEmpty());
}

void RouteFileCommandTest::writesTheChosenFile_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("GPX") << "route.gpx";
    QTest::newRow("CSV in capitals") << "ROUTE.CSV";
    QTest::newRow("a fix file") << "route.fix";
}

// The file holds what SaveRouteFile writes for the route; the chooser is asked once, as the dialog is.
void RouteFileCommandTest::writesTheChosenFile() {
    QFETCH(QString, file);
    QTemporaryDir folder;
    RouteWindow window(route_);
    QVERIFY(ShowActive(window));
    QStringList asked;
    window.command->SetFileChooser(
        [&](TFixCommands::FileDialog kind, const QString& start, const QString& pattern) {
            asked << QString(kind == TFixCommands::FileDialog::Save ? "save" : "open") + " " + start + " " +
                         pattern;
            return folder.filePath(file);
        });
    window.Choose();
    QTRY_VERIFY(QFileInfo::exists(folder.filePath(file)));
    QCOMPARE(asked, QStringList{"save " + TFixCommands::DialogFolder() + " *.gpx"});
    const QString expected = folder.filePath("expected-" + file);
    SaveRouteFile(expected.toStdString(), route_);
    QCOMPARE(Content(folder.filePath(file)), Content(expected));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(errors_.isEmpty());
}

// Cancel keeps the file and ends the command; No shows the dialog again (cancelled here); Yes overwrites.
void RouteFileCommandTest::asksBeforeOverwriting() {
    QTemporaryDir folder;
    const QString existing = folder.filePath("old.gpx");
    WriteFile(existing, "KEEP");
    SaveRouteFile(folder.filePath("expected.gpx").toStdString(), route_);
    RouteWindow window(route_);
    QVERIFY(ShowActive(window));
    QStringList chosen;
    int shown = 0;
    window.command->SetFileChooser([&](TFixCommands::FileDialog, const QString&, const QString&) {
        ++shown;
        return chosen.isEmpty() ? QString() : chosen.takeFirst();
    });
    struct Round {
        int key;
        int dialogs; // times the dialog is shown
        QString after;
    };
    for (const Round& round : {Round{Qt::Key_Escape, 1, "KEEP"}, Round{Qt::Key_N, 2, "KEEP"},
                               Round{Qt::Key_Return, 1, Content(folder.filePath("expected.gpx"))}}) {
        chosen = {existing};
        shown = 0;
        QString question;
        ModalKeys keys;
        keys.Expect("AlertBox", round.key, Qt::NoModifier, [&](QWidget* box) { question = BoxLines(box); });
        window.Choose();
        QTRY_VERIFY(keys.Done());
        QTest::qWait(50); // no further box comes
        QVERIFY(!keys.Bitten());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(question, QString("This file already exists. / Do you wish to overwrite it?"));
        QCOMPARE(shown, round.dialogs);
        QCOMPARE(Content(existing), round.after);
    }
    QVERIFY(errors_.isEmpty());
}

// What SaveRouteFile raises is shown in the error box; the command ends and nothing is written.
void RouteFileCommandTest::reportsAFailureInTheErrorBox() {
    QTemporaryDir folder;
    RouteWindow window(route_);
    QVERIFY(ShowActive(window));
    window.command->SetFileChooser([&](TFixCommands::FileDialog, const QString&, const QString&) {
        return folder.filePath("no such folder/route.gpx");
    });
    window.Choose();
    QTRY_COMPARE(errors_.size(), 1);
    QCOMPARE(errors_.first(), QString("File not found"));
    QVERIFY(!QFileInfo::exists(folder.filePath("no such folder")));

    // A route without a point that has coordinates is the core's to refuse.
    FixRecord gap;
    gap.Name = "GAP";
    route_ = {gap};
    errors_.clear();
    window.command->SetFileChooser([&](TFixCommands::FileDialog, const QString&, const QString&) {
        return folder.filePath("route.gpx");
    });
    window.Choose();
    QTRY_COMPARE(errors_.size(), 1);
    QCOMPARE(errors_.first(), QString("The route has no points"));
    QVERIFY(!QFileInfo::exists(folder.filePath("route.gpx")));
}

// No dialog, no question, no error, no file.
void RouteFileCommandTest::doesNothingWithoutARoute() {
    route_.clear();
    RouteWindow window(route_);
    QVERIFY(ShowActive(window));
    int shown = 0;
    window.command->SetFileChooser([&](TFixCommands::FileDialog, const QString&, const QString&) {
        ++shown;
        return QString();
    });
    window.Choose();
    QTRY_VERIFY(!window.menu->isVisible());
    QTest::qWait(100);
    QCOMPARE(shown, 0);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(errors_.isEmpty());

    // The same keys once there is a route: the dialog is shown (and cancelled).
    route_ = {MakeFix("A", 1, 2), MakeFix("B", 3, 4)};
    window.Choose();
    QTRY_COMPARE(shown, 1);
    QVERIFY(errors_.isEmpty());
}

QTEST_MAIN(RouteFileCommandTest)
#include "RouteFileCommandTest.moc"
