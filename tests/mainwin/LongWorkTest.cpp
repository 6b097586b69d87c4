// Long loads and saves through the main window's commands, chosen with their keys: the window's event
// loop keeps running while a file loads (its timers tick, it paints), the progress dialog appears after
// about half a second with the file's name, Cancel (Escape or a click) leaves the fixes, the list, the log
// and the settings exactly as they were, and during a save no key changes the store and a close request
// waits for the save to end. A small file loads without a dialog and without an event in between. The
// work is slowed by the progress's test pace instead of by huge files.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <fstream>

#include "feedback/D_Alert.h"
#include "fixdb/WorkProgress.h"
#include "mainwin/FixCommands.h"
#include "mainwin/LongWork.h"
#include "mainwin/OptionCommands.h"
#include "mainwin/StatusCommands.h"
#include "mainwin/StatusFile.h"
#include "mainwin/Tc_Main.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"

using namespace std::chrono_literals;

class LongWorkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void openKeepsWindowRunning();
    void firstShowLoadsWithoutBlocking();
    void cancelLeavesEverything();
    void saveHoldsCommandsAndClose();
    void smallFileQuiet();

private:
    std::unique_ptr<TMain> Window(const QString& status);

    QTemporaryDir folder_;
    QStringList errors_;
    QString chosen_;
};

namespace {

constexpr int ManyFixes = 40000; // about 1.4 MB, 22 blocks of the reader

void FillStore(TFixDB& store, int count, const char* prefix) {
    for (int i = 0; i < count; ++i)
        store.Add(MakeFix(prefix + std::to_string(i), (i % 170) - 85 + 0.5, (i % 350) - 175 + 0.25));
}

void WriteFixFile(const QString& name, int count) {
    TFixDB store;
    FillStore(store, count, "F");
    store.SaveToFile(name.toStdString());
}

// A status of count fixes, one record and settings unlike the defaults.
void WriteStatusFile(const QString& name, int count) {
    TFixDB store;
    FillStore(store, count, "S");
    TLogList log;
    log.Add("Distance from S1 to S2", "", "Distance 12.345 km");
    DisplaySettingsRecord settings;
    settings.AngleFormat = 0;
    settings.DistanceUnit = 2;
    settings.EllipticLatitude = false;
    std::ofstream out(name.toStdString(), std::ios::binary);
    WriteStatus(out, settings, store, log);
}

// The progress dialog while it shows, else nullptr.
QProgressDialog* ShownDialog(TMain& window) {
    auto* dialog = window.findChild<QProgressDialog*>("xProgress");
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Everything of the window that a load changes.
QStringList State(TMain& w) {
    QStringList state = NamesOf(w.FixDB()) + ListLines(Part<TFixListView>(w, "xList"));
    for (int n = 1; n <= w.LogDB().Count(); ++n)
        state << QString::fromStdString(w.LogDB().GetLine(n, 1) + "|" + w.LogDB().GetLine(n, 3));
    state << QString::fromStdString(StatusSettingsLine(DisplaySettings)) << Part<QLabel>(w, "xAng")->text()
          << Part<QLabel>(w, "xUnits")->text() << Part<QLabel>(w, "xEllip")->text()
          << Part<QLabel>(w, "xNoFix")->text() << Part<QLabel>(w, "xOut1")->text()
          << QString::number(w.FixDB().SelectedFix());
    return state;
}

// Ticks of a timer and paints of a label while it lives.
struct Liveliness : QObject {
    explicit Liveliness(QWidget* painted) : painted_(painted) {
        connect(&timer, &QTimer::timeout, this, [this] {
            ++ticks;
            painted_->update();
        });
        painted_->installEventFilter(this);
        timer.start(10);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    QTimer timer;
    QWidget* painted_;
    int ticks = 0;
    int paints = 0;
};

} // namespace

void LongWorkTest::initTestCase() {
    StartCoreAtDefaults();
}

void LongWorkTest::init() {
    StartCoreAtDefaults();
    DisplaySettings.SoundOn = false;
    CollectErrors(errors_);
}

void LongWorkTest::cleanup() {
    WorkProgress::SetPace(0us);
    TAlertBox::ClearAnswers();
    StopCollectingErrors();
    ResetCoreState();
}

std::unique_ptr<TMain> LongWorkTest::Window(const QString& status) {
    auto window = std::make_unique<TMain>();
    window->Status().SetStatusFileName(status);
    window->Commands().SetFileChooser(
        [this](TFixCommands::FileDialog, const QString&, const QString&) { return chosen_; });
    if (!ShowActive(*window))
        return nullptr;
    return window;
}

void LongWorkTest::openKeepsWindowRunning() {
    auto window = Window(folder_.filePath("none.inf"));
    QVERIFY(window);
    TMain& w = *window;
    chosen_ = folder_.filePath("many.fix");
    WriteFixFile(chosen_, ManyFixes);
    WorkProgress::SetPace(40ms); // 22 blocks: about 0.9 s

    QElapsedTimer clock;
    qint64 dialogAt = -1;
    QString label;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (QProgressDialog* dialog = ShownDialog(w); dialog && dialogAt < 0) {
            dialogAt = clock.elapsed();
            label = dialog->labelText();
        }
    });
    watch.start(20);
    Liveliness alive(Part<QLabel>(w, "xOut1"));
    clock.start();
    ChooseFromMenu(w, Part<QMenu>(w, "mFile"), Qt::Key_F, Qt::Key_O);
    const qint64 took = clock.elapsed();
    const int ticks = alive.ticks;
    const int paints = alive.paints;

    QCOMPARE(w.FixDB().Count(), ManyFixes);
    QCOMPARE(w.FixDB().SelectedFix(), 1);
    QVERIFY2(took > 600, qPrintable(QString::number(took)));
    QVERIFY2(ticks > 5, qPrintable(QString::number(ticks))); // none while the window waits
    QVERIFY(paints > 0);
    // After about half a second, and before the end (dialogAt stays -1 when it never shows).
    QVERIFY2(dialogAt >= 400, qPrintable(QString::number(dialogAt)));
    QCOMPARE(label, QString("Loading fixes from many.fix"));
    QVERIFY(!ShownDialog(w));
    QVERIFY(errors_.isEmpty());
}

void LongWorkTest::firstShowLoadsWithoutBlocking() {
    const QString status = folder_.filePath("first.inf");
    WriteStatusFile(status, ManyFixes);
    WorkProgress::SetPace(40ms);
    TMain w;
    w.Status().SetStatusFileName(status);
    Liveliness alive(Part<QLabel>(w, "xOut1"));
    w.show(); // the first showing loads the status
    const int ticks = alive.ticks;
    QCOMPARE(w.FixDB().Count(), ManyFixes);
    QCOMPARE(w.LogDB().Count(), 1);
    QCOMPARE(Part<QLabel>(w, "xUnits")->text(), QString("nm"));
    QVERIFY2(ticks > 5, qPrintable(QString::number(ticks))); // none while the window waits
}

void LongWorkTest::cancelLeavesEverything() {
    auto window = Window(folder_.filePath("big.inf"));
    QVERIFY(window);
    TMain& w = *window;
    WriteStatusFile(w.Status().StatusFileName(), ManyFixes);
    chosen_ = folder_.filePath("many.fix");
    WriteFixFile(chosen_, ManyFixes);
    AddNamed(w.FixDB(), {"WAW/PL", "KRK/PL", "LIM"});
    w.FixDB().SelectLine(2);
    w.LogDB().Add("Midpoint from WAW/PL to KRK/PL", "", "51.14N 20.45E");
    w.Options().SetAngleFormat(1);
    const QStringList before = State(w);
    WorkProgress::SetPace(40ms);

    // "&Reload Status", cancelled with Escape on the dialog.
    bool escaped = false;
    QTimer escape;
    connect(&escape, &QTimer::timeout, this, [&] {
        if (QProgressDialog* dialog = ShownDialog(w); dialog && !escaped) {
            escaped = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    escape.start(20);
    ChooseFromMenu(w, Part<QMenu>(w, "mFile"), Qt::Key_F, Qt::Key_R);
    escape.stop();
    QVERIFY(escaped);
    QCOMPARE(State(w), before);

    // "&Open Fix File" (fixes kept: No), cancelled with a click on Cancel.
    TAlertBox::AnswerNext(TAlertBox::ResultNo);
    bool clicked = false;
    QTimer click;
    connect(&click, &QTimer::timeout, this, [&] {
        QProgressDialog* dialog = ShownDialog(w);
        auto* cancel = dialog ? dialog->findChild<QPushButton*>() : nullptr;
        if (cancel && !clicked) {
            clicked = true;
            QCOMPARE(cancel->text(), QString("Cancel"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    click.start(20);
    ChooseFromMenu(w, Part<QMenu>(w, "mFile"), Qt::Key_F, Qt::Key_O);
    click.stop();
    QVERIFY(clicked);
    QCOMPARE(State(w), before);
    QVERIFY(errors_.isEmpty());
}

void LongWorkTest::saveHoldsCommandsAndClose() {
    auto window = Window(folder_.filePath("saved.inf"));
    QVERIFY(window);
    TMain& w = *window;
    WinFixDB& db = w.FixDB();
    db.ListUpdatesEnabled = false;
    FillStore(db, ManyFixes, "F");
    db.ListUpdatesEnabled = true;
    db.RefreshFixList(1);
    WorkProgress::SetPace(100ms); // 10 steps of 4096 fixes: about 1 s
    QSignalSpy closed(&w, &TMain::Closed);

    // Half way through the save: Delete on the list, then a close request.
    bool duringSave = false;
    bool openAfterClose = false;
    bool noCancel = false;
    QTimer::singleShot(400, this, [&] {
        duringSave = LongWorkRunning();
        QTest::keyClick(Part<TFixListView>(w, "xList"), Qt::Key_Delete);
        TAlertBox::AnswerNext(TAlertBox::ResultNo); // the close question, once the save has ended
        w.close();
        openAfterClose = w.isVisible();
    });
    QTimer::singleShot(700, this, [&] {
        QProgressDialog* dialog = ShownDialog(w);
        noCancel = dialog && dialog->findChild<QPushButton*>() == nullptr;
        if (dialog)
            QTest::keyClick(dialog, Qt::Key_Escape); // no Cancel for a save: nothing happens
    });
    ChooseFromMenu(w, Part<QMenu>(w, "mFile"), Qt::Key_F, Qt::Key_S);
    QVERIFY(duringSave);
    QVERIFY(openAfterClose);
    QVERIFY(noCancel);
    QCOMPARE(db.Count(), ManyFixes);
    QCOMPARE(closed.count(), 0); // the close waits until the command has ended
    QVERIFY(errors_.isEmpty());

    // The file is whole, and then the close goes on with its question.
    TFixDB back;
    {
        TMain reader;
        reader.Status().SetStatusFileName(w.Status().StatusFileName());
        WorkProgress::SetPace(0us);
        reader.Status().LoadStatus();
        QCOMPARE(reader.FixDB().Count(), ManyFixes);
    }
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!w.isVisible());
}

void LongWorkTest::smallFileQuiet() {
    auto window = Window(folder_.filePath("none.inf"));
    QVERIFY(window);
    TMain& w = *window;
    chosen_ = folder_.filePath("small.fix");
    WriteFixFile(chosen_, 300);
    int ticks = 0;
    bool dialogMade = false;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        ++ticks;
        dialogMade = dialogMade || w.findChild<QProgressDialog*>() != nullptr;
    });
    tick.start(0);
    QVERIFY(OpenMenu(w, Part<QMenu>(w, "mFile"), Qt::Key_F));
    ticks = 0;
    QTest::keyClick(Part<QMenu>(w, "mFile"), Qt::Key_O);
    const int during = ticks;
    QCOMPARE(w.FixDB().Count(), 300);
    QCOMPARE(during, 0); // no event of the window ran in between
    QTest::qWait(50);
    QVERIFY(!dialogMade);
}

QTEST_MAIN(LongWorkTest)
#include "LongWorkTest.moc"
