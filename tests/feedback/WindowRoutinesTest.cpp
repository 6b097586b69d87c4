// The window routines: keeping a window on the screen, centring it over the active window or a control,
// the focus colours of edit fields, and the Ctrl shortcuts that type special characters.
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QtTest>

#include "feedback/WindowRoutines.h"

namespace {

QRect ScreenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Hands every key press of the edit with Ctrl to CharShortcut, as the input dialogs do, and records the
// text of the other key presses, so the test sees that the typed character passed the edit's own filter.
class ShortcutFilter : public QObject {
public:
    QString seen;         // texts of the key presses that reached the edit
    bool handled = false; // CharShortcut took a key

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (CharShortcut(key->key(), key->modifiers())) {
                handled = true;
                return true;
            }
            seen += key->text();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class WindowRoutinesTest : public QObject {
    Q_OBJECT

private slots:
    void keepOnScreen_data();
    void keepOnScreen();
    void centreOnActiveForm_data();
    void centreOnActiveForm();
    void centreOnScreenWithoutActiveWindow();
    void centreBelowTheMenuBar();
    void centreOnScreenAndOnAWindow();
    void centreOnControl_data();
    void centreOnControl();
    void firstShowingOfABox_data();
    void firstShowingOfABox();
    void focusColours();
    void charShortcut_data();
    void charShortcut();
};

// Positions relative to the screen's available area; the window is 100 by 80 and never shown, so its
// frame is its geometry.
void WindowRoutinesTest::keepOnScreen_data() {
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    const QRect s = ScreenArea();
    const int right = s.width() - 100 - 4;
    const int bottom = s.height() - 80 - 4;
    QTest::newRow("inside stays") << QPoint(200, 150) << QPoint(200, 150);
    QTest::newRow("at the margins stays") << QPoint(4, 4) << QPoint(4, 4);
    QTest::newRow("at the far limits stays") << QPoint(right, bottom) << QPoint(right, bottom);
    QTest::newRow("left of the margin") << QPoint(3, 150) << QPoint(4, 150);
    QTest::newRow("off the left edge") << QPoint(-250, 150) << QPoint(4, 150);
    QTest::newRow("past the right limit") << QPoint(right + 1, 150) << QPoint(right, 150);
    QTest::newRow("above the top") << QPoint(200, -30) << QPoint(200, 4);
    QTest::newRow("below the bottom") << QPoint(200, s.height() + 10) << QPoint(200, bottom);
    QTest::newRow("off both at the top left") << QPoint(-5, 0) << QPoint(4, 4);
    QTest::newRow("off both at the bottom right") << QPoint(s.width(), s.height()) << QPoint(right, bottom);
}

void WindowRoutinesTest::keepOnScreen() {
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    const QPoint origin = ScreenArea().topLeft();
    QWidget window;
    window.setGeometry(QRect(origin + from, QSize(100, 80)));
    KeepOnScreen(&window);
    QCOMPARE(window.pos(), origin + to);
}

void WindowRoutinesTest::centreOnActiveForm_data() {
    QTest::addColumn<QRect>("active");          // the active window's client area, relative to the screen
    QTest::addColumn<QPoint>("expectedOrNone"); // (-1, -1): centred by the formula, else kept at this place
    QTest::newRow("in the middle") << QRect(150, 120, 300, 200) << QPoint(-1, -1);
    QTest::newRow("at the top left corner: kept on the screen") << QRect(0, 0, 60, 40) << QPoint(4, 4);
}

void WindowRoutinesTest::centreOnActiveForm() {
    QFETCH(QRect, active);
    QFETCH(QPoint, expectedOrNone);
    const QPoint origin = ScreenArea().topLeft();
    QWidget form;
    form.setGeometry(active.translated(origin));
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QWidget window;
    window.resize(120, 70);
    CentreOnActiveForm(&window);
    if (expectedOrNone != QPoint(-1, -1)) {
        QCOMPARE(window.pos(), origin + expectedOrNone);
        return;
    }
    // The middle of the active window's client area, measured from the bottom of its frame.
    const QRect frame = form.frameGeometry();
    const int centreX = frame.left() + frame.width() / 2;
    const int centreY = frame.top() + frame.height() - form.height() / 2;
    QCOMPARE(window.pos(), QPoint(centreX - 60, centreY - 35));
}

void WindowRoutinesTest::centreOnScreenWithoutActiveWindow() {
    QVERIFY(!QApplication::activeWindow());
    QWidget window;
    window.resize(120, 70);
    CentreOnActiveForm(&window);
    QCOMPARE(window.geometry().center(), ScreenArea().center());
}

// The client area of a main window is the part below its menu bar: a box over it sits half the menu
// bar's height lower than over the whole window.
void WindowRoutinesTest::centreBelowTheMenuBar() {
    const QPoint origin = ScreenArea().topLeft();
    QMainWindow form;
    form.menuBar()->addMenu(QStringLiteral("&File"));
    form.setCentralWidget(new QWidget);
    form.setGeometry(QRect(origin + QPoint(150, 120), QSize(300, 200)));
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const int menu = form.menuBar()->height();
    QVERIFY(menu > 0);

    QWidget window;
    window.resize(120, 70);
    CentreOnActiveForm(&window);
    // centre y = top + frame height - (height - menu bar) / 2; top = centre y - 70 / 2.
    const QRect frame = form.frameGeometry();
    const int centreY = frame.top() + frame.height() - (200 - menu) / 2;
    QCOMPARE(window.pos(), QPoint(frame.left() + frame.width() / 2 - 60, centreY - 35));
    QVERIFY(window.pos().y() > frame.top() + frame.height() - 200 / 2 - 35);
}

void WindowRoutinesTest::centreOnScreenAndOnAWindow() {
    QWidget window;
    window.resize(121, 71);
    CentreOnScreen(&window);
    const QRect area = ScreenArea();
    QCOMPARE(window.pos(), QPoint(area.left() + area.width() / 2 - 60, area.top() + area.height() / 2 - 35));

    const QPoint origin = ScreenArea().topLeft();
    QWidget over;
    over.setGeometry(QRect(origin + QPoint(200, 150), QSize(400, 300)));
    over.show();
    QVERIFY(QTest::qWaitForWindowExposed(&over));
    // A window not shown yet lands centred once it is shown with its frame.
    QWidget box;
    box.resize(200, 100);
    CentreOnWindow(&box, &over);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint off = box.frameGeometry().center() - over.frameGeometry().center();
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
             qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
    // A window larger than the screen part left of the other is kept on the screen.
    over.move(origin + QPoint(-300, 150));
    box.resize(300, 100);
    CentreOnWindow(&box, &over);
    QCOMPARE(box.pos().x(), origin.x() + 4);
}

void WindowRoutinesTest::centreOnControl_data() {
    QTest::addColumn<QRect>("control"); // within a window at 100, 100 of the screen
    QTest::addColumn<QPoint>("expectedOrNone");
    QTest::newRow("centred on the control") << QRect(200, 150, 40, 20) << QPoint(-1, -1);
    QTest::newRow("control near the top left: kept on the screen") << QRect(-90, -95, 10, 10) << QPoint(4, 4);
}

void WindowRoutinesTest::centreOnControl() {
    QFETCH(QRect, control);
    QFETCH(QPoint, expectedOrNone);
    const QPoint origin = ScreenArea().topLeft();
    QWidget form;
    form.setGeometry(QRect(origin + QPoint(100, 100), QSize(400, 300)));
    auto* child = new QWidget(&form);
    child->setGeometry(control);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QWidget window;
    window.resize(120, 70);
    CentreOnControl(&window, child);
    if (expectedOrNone != QPoint(-1, -1)) {
        QCOMPARE(window.pos(), origin + expectedOrNone);
        return;
    }
    const QPoint centre = child->mapToGlobal(QPoint(control.width() / 2, control.height() / 2));
    QCOMPARE(window.pos(), centre - QPoint(60, 35));
}

// A box is placed before its first showing, when the window system has not framed it yet; it must come
// up framed where a later showing, placed by its known frame, puts it. The main window is shown and
// framed first, as in the program.
void WindowRoutinesTest::firstShowingOfABox_data() {
    QTest::addColumn<bool>("overControl"); // CentreOnControl on a panel, or CentreOnActiveForm
    QTest::addColumn<QPoint>("formAt");    // the main window's place, relative to the screen
    QTest::addColumn<bool>("borderless");
    QTest::newRow("over the active window") << false << QPoint(150, 120) << false;
    QTest::newRow("over a control") << true << QPoint(150, 120) << false;
    // The panel at the bottom right corner of the screen: KeepOnScreen keeps the frame inside.
    QTest::newRow("over a control, kept on the screen") << true << QPoint(-1, -1) << false;
    QTest::newRow("borderless over the active window") << false << QPoint(150, 120) << true;
}

void WindowRoutinesTest::firstShowingOfABox() {
    QFETCH(bool, overControl);
    QFETCH(QPoint, formAt);
    QFETCH(bool, borderless);
    const QRect area = ScreenArea();
    QMainWindow form;
    form.menuBar()->addMenu(QStringLiteral("&File"));
    auto* client = new QWidget;
    form.setCentralWidget(client);
    auto* panel = new QWidget(client);
    panel->setGeometry(200, 120, 90, 60);
    form.resize(300, 200);
    form.move(formAt == QPoint(-1, -1) ? area.bottomRight() - QPoint(260, 160) : area.topLeft() + formAt);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY2(form.frameGeometry() != form.geometry(), "the platform gives windows no frame");

    QDialog box(&form, borderless ? Qt::Dialog | Qt::FramelessWindowHint : Qt::Dialog);
    box.setFixedSize(121, 71);
    const auto place = [&] {
        if (overControl)
            CentreOnControl(&box, panel);
        else
            CentreOnActiveForm(&box);
    };
    const auto shownFrame = [&] {
        place();
        box.show();
        box.activateWindow();
        return QTest::qWaitForWindowExposed(&box) ? box.frameGeometry() : QRect();
    };
    const QRect first = shownFrame();
    QVERIFY(first.isValid());
    QCOMPARE(first.size() != box.size(), !borderless);
    box.hide();
    form.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &form);
    const QRect later = shownFrame();
    QCOMPARE(first, later);
    QVERIFY(area.adjusted(4, 4, -4, -4).contains(first));
}

// White while focused; the remembered colour afterwards; a red (rejected) edit is not remembered as normal.
void WindowRoutinesTest::focusColours() {
    QLineEdit edit;
    const QColor styleBase = edit.palette().color(QPalette::Base);
    NormalColour(&edit);
    QCOMPARE(edit.palette().color(QPalette::Base), styleBase);

    QPalette yellow = edit.palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    edit.setPalette(yellow);
    FocusColour(&edit);
    QCOMPARE(edit.palette().color(QPalette::Base), QColor(Qt::white));
    NormalColour(&edit);
    QCOMPARE(edit.palette().color(QPalette::Base), QColor(Qt::yellow));

    QPalette red = edit.palette();
    red.setColor(QPalette::Base, RejectedEditColour);
    edit.setPalette(red);
    FocusColour(&edit);
    QCOMPARE(edit.palette().color(QPalette::Base), QColor(Qt::white));
    NormalColour(&edit);
    QCOMPARE(edit.palette().color(QPalette::Base), QColor(Qt::yellow));
}

void WindowRoutinesTest::charShortcut_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed"); // the edit's text afterwards
    QTest::addColumn<bool>("shortcut");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+2 brace") << int(Qt::Key_2) << ctrl << "{" << true;
    QTest::newRow("Ctrl+3 closing brace") << int(Qt::Key_3) << ctrl << "}" << true;
    QTest::newRow("Ctrl+D degree mark") << int(Qt::Key_D) << ctrl << "\\" << true;
    QTest::newRow("Ctrl+E grave accent") << int(Qt::Key_E) << ctrl << "`" << true;
    QTest::newRow("Ctrl+P tilde") << int(Qt::Key_P) << ctrl << "~" << true;
    QTest::newRow("Ctrl+Shift+D degree mark")
        << int(Qt::Key_D) << int(ctrl | Qt::ShiftModifier) << "\\" << true;
    QTest::newRow("D without Ctrl types d") << int(Qt::Key_D) << 0 << "d" << false;
    QTest::newRow("Ctrl+Q is no shortcut") << int(Qt::Key_Q) << ctrl << "" << false;
}

void WindowRoutinesTest::charShortcut() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(bool, shortcut);
    QWidget form;
    auto* edit = new QLineEdit(&form);
    ShortcutFilter filter;
    edit->installEventFilter(&filter);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);

    QTest::keyClick(edit, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), typed);
    QCOMPARE(filter.handled, shortcut);
    if (shortcut)
        QCOMPARE(filter.seen, typed);
}

QTEST_MAIN(WindowRoutinesTest)
#include "WindowRoutinesTest.moc"
