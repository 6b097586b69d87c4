// The fix list following the store: every change through the window's store shows at once with its
// selection and count; the list stays in step when its updates were off; a load that fails keeps what
// it read; the lines follow the display settings when the list is rebuilt; the selection never leaves
// the lines; every line is shown whole in the program's face, with or without the scroll bar.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "feedback/Latin1Text.h"
#include "feedback/Messages.h"
#include "feedback/ProgramFonts.h"
#include "fixdb/FixFile.h"
#include "mainwin/Tc_Main.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"

class FixListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        // The program's own faces, so that the widths below are those the user sees.
        QCOMPARE(InstallFonts(TELLARC_RUNTIME_DIR), 2);
    }
    void cleanupTestCase() { RemoveFonts(); }
    void init() {
        StartCoreAtDefaults();
        CollectErrors(errors_);
    }
    void cleanup() { StopCollectingErrors(); }

    void mirror_data();
    void mirror();
    void updatesOff();
    void refreshFollowsSettings();
    void failedLoadKeepsWhatWasRead();
    void selectionStaysOnALine();
    void linesShownWhole_data();
    void linesShownWhole();
    void lookWithoutStyleSheet();

private:
    QStringList errors_;
};

namespace {

// One change of the store through its operations, by a letter: A add, I insert, P put, D delete, C clear.
struct Step {
    char op;
    int index;
    const char* name;
};

void Run(WinFixDB& db, const Step& step) {
    switch (step.op) {
    case 'A':
        db.Add(MakeFix(step.name, 10, 10));
        break;
    case 'I':
        db.Insert(MakeFix(step.name, 20, 20), step.index);
        break;
    case 'P':
        db.Put(MakeFix(step.name, 30, 30), step.index);
        break;
    case 'D':
        db.Delete(step.index);
        break;
    case 'C':
        db.Clear();
        break;
    }
}

} // namespace

void FixListTest::mirror_data() {
    QTest::addColumn<QStringList>("start"); // fixes added before the step
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("names"); // the list's names afterwards
    QTest::addColumn<int>("selected");      // the selected line, 0 for none
    QTest::addColumn<bool>("undelete");     // "&Undelete Fix" enabled

    const QStringList five{"A", "B", "C", "D", "E"};
    QTest::newRow("add selects the new last line")
        << QStringList{"A", "B"} << "A" << 0 << QStringList{"A", "B", "NEW"} << 3 << false;
    QTest::newRow("add to the empty list") << QStringList{} << "A" << 0 << QStringList{"NEW"} << 1 << false;
    QTest::newRow("insert at 1 selects line 1")
        << QStringList{"A", "B"} << "I" << 1 << QStringList{"NEW", "A", "B"} << 1 << false;
    QTest::newRow("insert at Count + 1 appends")
        << QStringList{"A", "B"} << "I" << 3 << QStringList{"A", "B", "NEW"} << 3 << false;
    QTest::newRow("put rewrites and selects its line")
        << QStringList{"A", "B", "C"} << "P" << 2 << QStringList{"A", "NEW", "C"} << 2 << false;
    QTest::newRow("delete 3 of 5 selects what was fix 4")
        << five << "D" << 3 << QStringList{"A", "B", "D", "E"} << 3 << true;
    QTest::newRow("delete the last selects the new last")
        << five << "D" << 5 << QStringList{"A", "B", "C", "D"} << 4 << true;
    QTest::newRow("delete the only fix leaves nothing selected")
        << QStringList{"A"} << "D" << 1 << QStringList{} << 0 << true;
    QTest::newRow("clear") << five << "C" << 0 << QStringList{} << 0 << false;
}

void FixListTest::mirror() {
    QFETCH(QStringList, start);
    QFETCH(QString, op);
    QFETCH(int, index);
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    QFETCH(bool, undelete);

    TMain window;
    QVERIFY(ShowActive(window));
    WinFixDB& db = window.FixDB();
    for (const QString& name : start)
        db.Add(MakeFix(name.toStdString(), 1, 1));
    window.LogDB().SetNextFixEnabled(true);

    Run(db, {op.at(0).toLatin1(), index, "NEW"});
    QCOMPARE(ListNames(Part<TFixListView>(window, "xList")), names);
    QCOMPARE(NamesOf(db), names);
    QCOMPARE(db.SelectedFix(), selected);
    QCOMPARE(Part<TFixListView>(window, "xList")->selectionModel()->selectedRows().size(), selected ? 1 : 0);
    QCOMPARE(Part<QLabel>(window, "xNoFix")->text(), QString("N = %1").arg(names.size()));
    QCOMPARE(Part<QAction>(window, "mUndel")->isEnabled(), undelete);
    // Clearing the store disables "&Next Fix" and gives the list the focus.
    QCOMPARE(Part<QPushButton>(window, "xNext")->isEnabled(), op != "C");
    if (op == "D")
        QCOMPARE(QString::fromStdString(db.UndeleteBuffer.Name), start.at(index - 1));
    QVERIFY(errors_.isEmpty());
}

void FixListTest::updatesOff() {
    TMain window;
    QVERIFY(ShowActive(window));
    WinFixDB& db = window.FixDB();
    AddNamed(db, {"ALPHA", "BETA"});
    QCOMPARE(db.SelectedFix(), 2);

    // Off: adds and puts leave the list's lines, its selection and the count alone.
    db.ListUpdatesEnabled = false;
    AddNamed(db, {"C1", "C2", "C3"});
    db.Put(MakeFix("ALEPH", 0, 0), 1);
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")).size(), 2);
    QCOMPARE(db.SelectedFix(), 2);
    QCOMPARE(Part<QLabel>(window, "xNoFix")->text(), QString("N = 2"));

    // An insert always reaches the list, and finds it out of step: the list is rebuilt whole.
    db.Insert(MakeFix("NEW", 5, 5), 2);
    QCOMPARE(ListNames(Part<TFixListView>(window, "xList")),
             (QStringList{"ALEPH", "NEW", "BETA", "C1", "C2", "C3"}));
    QCOMPARE(db.SelectedFix(), 2);
    QCOMPARE(Part<QLabel>(window, "xNoFix")->text(), QString("N = 6"));

    // So does a delete.
    db.Add(MakeFix("LATE", 6, 6));
    db.Delete(1);
    QCOMPARE(ListNames(Part<TFixListView>(window, "xList")),
             (QStringList{"NEW", "BETA", "C1", "C2", "C3", "LATE"}));
    QCOMPARE(db.SelectedFix(), 1);

    db.ListUpdatesEnabled = true;
    db.RefreshFixList(1);
    QCOMPARE(db.SelectedFix(), 1);
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")).size(), db.Count());
    QCOMPARE(Part<QLabel>(window, "xNoFix")->text(), QString("N = 6"));
}

void FixListTest::refreshFollowsSettings() {
    TMain window;
    QVERIFY(ShowActive(window));
    WinFixDB& db = window.FixDB();
    db.Add(MakeFix("WAW/PL", 52.229676L, 21.012229L));
    db.Add(MakeFix("KRAKOW", 50.0614L, 19.9366L));
    FixRecord invalid;
    invalid.Name = "BROKEN";
    db.Add(invalid);
    db.SelectLine(2);
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")).at(0),
             QString("WAW          PL 52\\13'47\"N  21\\00'44\"E"));
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")).at(2), QString());

    DisplaySettings.AngleFormat = 3;
    db.RefreshFixList(0); // keeps the selection
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")).at(0),
             QString("WAW          PL    52N1347     21E0044"));
    QCOMPARE(db.SelectedFix(), 2);

    // A line beyond the list selects the first.
    db.RefreshFixList(7);
    QCOMPARE(db.SelectedFix(), 1);
}

void FixListTest::failedLoadKeepsWhatWasRead() {
    // A store whose third Add fails as a failed read would: the load's failure is shown and the two
    // fixes read before it stay, in the store and in the list, which is rebuilt with line 1 selected.
    struct FailingDB : WinFixDB {
        using WinFixDB::WinFixDB;
        void Add(const FixRecord& record) override {
            if (Count() == 3)
                throw Error(msgFixFileRead);
            WinFixDB::Add(record);
        }
    };
    TFixListView list;
    QLabel count;
    FailingDB db({&list, &count, nullptr, {}, {}});
    db.Add(MakeFix("OLD", 1, 1));

    QTemporaryDir folder;
    const std::string file = folder.filePath("three.fix").toStdString();
    std::ofstream(file) << "A 1N 1E\r\nB 2N 2E\r\nC 3N 3E\r\n";
    db.LoadFromFile(file);
    QCOMPARE(errors_, QStringList{"Error reading fix file"});
    QCOMPARE(NamesOf(db), (QStringList{"OLD", "A", "B"}));
    QCOMPARE(ListNames(&list), (QStringList{"OLD", "A", "B"}));
    QCOMPARE(db.SelectedFix(), 1);
    QCOMPARE(count.text(), QString("N = 3"));
    QVERIFY(db.ListUpdatesEnabled);

    // A file that is not there: its message, nothing lost.
    db.LoadFromFile(folder.filePath("none.fix").toStdString());
    QCOMPARE(errors_.last(), QString("File not found"));
    QCOMPARE(NamesOf(db), (QStringList{"OLD", "A", "B"}));
}

void FixListTest::selectionStaysOnALine() {
    TMain window;
    QVERIFY(ShowActive(window));
    AddNamed(window.FixDB(), {"ALPHA", "BETA", "GAMMA"});
    window.FixDB().SelectLine(2);
    QListView* list = Part<TFixListView>(window, "xList");
    const QRect second = list->visualRect(list->model()->index(1, 0));
    // A Ctrl+click on the selected line and a click below the lines keep it selected.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
    QCOMPARE(window.FixDB().SelectedFix(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(second.center().x(), list->viewport()->height() - 2));
    QCOMPARE(window.FixDB().SelectedFix(), 2);
    // A click on another line and the list's own keys move it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(list->model()->index(0, 0)).center());
    QCOMPARE(window.FixDB().SelectedFix(), 1);
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(window.FixDB().SelectedFix(), 3);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(window.FixDB().SelectedFix(), 2);
}

void FixListTest::linesShownWhole_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("elliptic");
    QTest::addColumn<bool>("accurate");
    const char* const formats[] = {"Deg", "DMF", "DMS", "Inf"};
    for (int format = 0; format < 4; ++format)
        for (bool elliptic : {true, false})
            for (bool accurate : {true, false})
                QTest::addRow("%s, elliptic %s, %s accuracy", formats[format], elliptic ? "on" : "off",
                              accurate ? "high" : "low")
                    << format << elliptic << accurate;
}

// Forty fixes with the longest names and groups, far south and far west, so that the scroll bar shows:
// every line in view, at the top and at the end, fits the view up to its last character (the longitude's
// hemisphere letter, or its seconds in the infix format).
void FixListTest::linesShownWhole() {
    QFETCH(int, format);
    QFETCH(bool, elliptic);
    QFETCH(bool, accurate);
    TMain window;
    QVERIFY(ShowActive(window));
    DisplaySettings.AngleFormat = static_cast<uint8_t>(format);
    DisplaySettings.EllipticLatitude = elliptic;
    DisplaySettings.HighAccuracy = accurate;
    const long double latitudes[] = {-89.99972L, -89.999999L, -10.987654L, 89.99972L};
    const long double longitudes[] = {-179.99972L, -179.999999L, -100.987654L, -99.99972L};
    const char* const names[] = {"WWWWWWWWWWWWW", "WWWWWW/WWWWWW", "W/WWWWWWWWWWW", "WWWWWWWWWWW/W"};
    for (int k = 0; k < 40; ++k) {
        const std::string name = names[k % 4] + std::to_string(10 + k);
        window.FixDB().Add(MakeFix(name, latitudes[k / 4 % 4], longitudes[(k + k / 16) % 4]));
    }
    QListView* list = Part<TFixListView>(window, "xList");
    QCOMPARE(list->font().family(), QString("Q Thick"));
    QVERIFY(list->verticalScrollBar()->isVisible());

    const QFontMetricsF metrics(list->font());
    // The margin the style leaves on either side of an item's text.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QRect view = list->viewport()->rect();
    int longest = 0;
    for (bool atEnd : {false, true}) {
        if (atEnd)
            list->scrollToBottom();
        else
            list->scrollToTop();
        int seen = 0;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QRect item = list->visualRect(index);
            if (!view.intersects(item))
                continue;
            ++seen;
            const QString text = index.data().toString();
            const std::string line = ListLine(window.FixDB().At(row + 1));
            QCOMPARE(text, FromLatin1(line));
            longest = std::max(longest, static_cast<int>(text.size()));
            const qreal needed = metrics.horizontalAdvance(text) + 2 * margin;
            const QRect shown = item.intersected(view);
            QVERIFY2(needed <= shown.width(),
                     qPrintable(
                         QString("%1: %2 pixels needed, %3 shown").arg(text).arg(needed).arg(shown.width())));
        }
        QVERIFY(seen >= 15);
    }
    QCOMPARE(longest, static_cast<int>(ListLineLength));
}

QTEST_MAIN(FixListTest)
#include "FixListTest.moc"

// The list's look set through its palette and delegate, with no style sheet anywhere in the window: lime
// lines of 16 pixels on black, the scroll bar in the platform's colours.
void FixListTest::lookWithoutStyleSheet() {
    TMain window;
    QVERIFY(ShowActive(window));
    for (int k = 0; k < 30; ++k)
        window.FixDB().Add(MakeFix("FIX" + std::to_string(k), k, k));
    QListView* list = Part<TFixListView>(window, "xList");
    for (const QWidget* widget : window.findChildren<QWidget*>())
        QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(widget->objectName()));
    QVERIFY(qApp->styleSheet().isEmpty());
    for (int row : {0, 1, 29})
        QCOMPARE(list->visualRect(list->model()->index(row, 0)).height(), 16);
    QCOMPARE(list->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(list->palette().color(QPalette::Text), QColor(0, 255, 0));
    const QScrollBar* bar = list->verticalScrollBar();
    QVERIFY(bar->isVisible());
    const QPalette plain = QApplication::palette(bar);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::WindowText,
                                     QPalette::Text, QPalette::ButtonText, QPalette::Highlight})
        QCOMPARE(bar->palette().color(role), plain.color(role));
}
