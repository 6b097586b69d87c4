// The about box: the splash and its closing timer, the About answer whose labels hide after their timer,
// closing by a key or a click, and moving the box by its frame. Timers are fired, never waited for.
#include <QLabel>
#include <QResource>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "feedback/BoxPictures.h"
#include "feedback/C_DrgBar.h"
#include "feedback/ProgramFonts.h"
#include "feedback/Tc_about.h"
#include "tests/support/ModalAnswer.h"

namespace {

// Moves the mouse, with whatever buttons are held, to a point of the screen over the bar.
void MoveTo(TDragBar* bar, QPoint global) {
    QTest::mouseMove(bar, bar->mapFromGlobal(global));
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init() { box = std::make_unique<TAboutBox>(); }
    void cleanup() { box.reset(); }

    void layout();
    void splashClosesAfterItsTimer();
    void splashClosedEarly_data();
    void splashClosedEarly();
    void aboutHidesLabelsAndStays();
    void aboutOverActiveWindow();
    void dragging_data();
    void dragging();
    void pressOnPictureDoesNotDrag();
    void pictureIsTheBuildsDrawing();
    void labelSizesAsTheSearchFinds();

private:
    // Closes the splash the way the user may: a key press.
    void FinishSplash() {
        box->ShowAboutBox();
        QTest::keyClick(box.get(), Qt::Key_Space);
        QVERIFY(box->SplashFinished());
    }

    std::unique_ptr<TAboutBox> box;
};

void AboutBoxTest::layout() {
    QCOMPARE(box->size(), QSize(207, 236));
    QVERIFY(box->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(box->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(box->DragBar1->geometry(), QRect(0, 0, 207, 236));
    QCOMPARE(box->DragBar1->cursor().shape(), Qt::SizeAllCursor);
    QCOMPARE(box->Image1->geometry(), QRect(3, 2, 200, 230));
    QCOMPARE(box->Image1->pixmap().size(), QSize(200, 230));
    QCOMPARE(box->xWindows->geometry(), QRect(92, 50, 99, 13));
    QCOMPARE(box->xVersion->geometry(), QRect(91, 65, 99, 13));
    QVERIFY(box->xWindows->alignment() & Qt::AlignRight);
    QVERIFY(box->xWindows->font().bold());
    QVERIFY(!box->xVersion->font().bold());
    QCOMPARE(box->xWindows->font().family(), QStringLiteral("Q Prop"));
    QCOMPARE(box->xVersion->palette().color(QPalette::WindowText), QColor(Qt::blue));
    for (const QLabel* label : {box->xWindows, box->xVersion}) {
        const QString longest = label == box->xWindows ? "For Windows 3.1" : "Version 1.00";
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(longest) <= label->width());
    }
    QVERIFY(!box->xTimer->isActive());
    QVERIFY(!box->SplashFinished());
}

void AboutBoxTest::splashClosesAfterItsTimer() {
    box->ShowAboutBox();
    QVERIFY(box->isVisible());
    QVERIFY(!box->isModal());
    QCOMPARE(box->xWindows->text(), QStringLiteral("For Windows 3.1"));
    QCOMPARE(box->xVersion->text(), QStringLiteral("Version 1.00"));
    QVERIFY(box->xWindows->isVisible());
    QVERIFY(box->xVersion->isVisible());
    const QPoint offCentre =
        box->frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, "centred on the screen, up to the rounding of halves");
    QVERIFY(!box->xTimer->isActive());

    // The main window has been shown and its status loaded.
    box->StartSplashTimer();
    QVERIFY(box->xTimer->isActive());
    QCOMPARE(box->xTimer->interval(), 1500);
    box->xTimerTimer();
    QVERIFY(!box->isVisible());
    QVERIFY(!box->xTimer->isActive());
    QVERIFY(box->SplashFinished());
}

void AboutBoxTest::splashClosedEarly_data() {
    QTest::addColumn<QString>("part"); // what is clicked, or "key"
    QTest::newRow("click on the picture") << "Image1";
    QTest::newRow("click on the platform label") << "xWindows";
    QTest::newRow("click on the version label") << "xVersion";
    QTest::newRow("a key") << "key";
}

// Closed before its timer: closed at once for good; a late timer start does nothing.
void AboutBoxTest::splashClosedEarly() {
    QFETCH(QString, part);
    box->ShowAboutBox();
    if (part == QLatin1String("key")) {
        QTest::keyClick(box.get(), Qt::Key_A);
    } else {
        auto* target = box->findChild<QWidget*>(part);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
    }
    QVERIFY(!box->isVisible());
    QVERIFY(box->SplashFinished());
    box->StartSplashTimer();
    QVERIFY(!box->xTimer->isActive());
    QVERIFY(!box->isVisible());
}

void AboutBoxTest::aboutHidesLabelsAndStays() {
    FinishSplash();
    for (int showing = 1; showing <= 2; ++showing) {
        bool checked = false;
        ModalAnswer answer([&](QWidget* modal) {
            QCOMPARE(modal, box.get());
            QVERIFY(box->xWindows->isVisible());
            QVERIFY(box->xVersion->isVisible());
            QCOMPARE(box->xVersion->text(), QStringLiteral("Version 1.00"));
            QVERIFY(box->xTimer->isActive());
            QCOMPARE(box->xTimer->interval(), 5000);
            box->xTimerTimer();
            QVERIFY(!box->xWindows->isVisible());
            QVERIFY(!box->xVersion->isVisible());
            QVERIFY(box->isVisible());
            QVERIFY(!box->xTimer->isActive());
            checked = true;
            if (showing == 1)
                QTest::keyClick(box.get(), Qt::Key_Escape);
            else
                QTest::mouseClick(box->Image1, Qt::LeftButton, {}, QPoint(100, 100));
        });
        box->ShowAboutBox();
        QVERIFY(!answer.Expired());
        QVERIFY(checked);
        QVERIFY(!box->isVisible());
        QVERIFY(box->SplashFinished());
    }
}

void AboutBoxTest::aboutOverActiveWindow() {
    FinishSplash();
    QWidget main;
    main.setGeometry(100, 80, 463, 400);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QRect placed;
    ModalAnswer answer([&placed](QWidget* modal) {
        placed = modal->frameGeometry();
        QTest::keyClick(modal, Qt::Key_Space);
    });
    box->ShowAboutBox();
    QVERIFY(!answer.Expired());
    const QRect frame = main.frameGeometry();
    QCOMPARE(placed.left(), frame.left() + frame.width() / 2 - placed.width() / 2);
    QCOMPARE(placed.top(), frame.top() + frame.height() - main.height() / 2 - placed.height() / 2);
}

void AboutBoxTest::dragging_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("grip");        // where the frame is pressed, within the bar
    QTest::addColumn<QList<QPoint>>("path"); // the mouse's later places, relative to where it was pressed
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("left edge, one step")
        << int(Qt::LeftButton) << QPoint(1, 100) << QList<QPoint>{{30, 20}} << QPoint(30, 20);
    QTest::newRow("bottom edge, there and partly back")
        << int(Qt::LeftButton) << QPoint(100, 234) << QList<QPoint>{{-15, 7}, {-40, 30}, {-12, -9}}
        << QPoint(-12, -9);
    QTest::newRow("a move of zero") << int(Qt::LeftButton) << QPoint(205, 10) << QList<QPoint>{{0, 0}}
                                    << QPoint(0, 0);
    QTest::newRow("right button does not drag")
        << int(Qt::RightButton) << QPoint(1, 100) << QList<QPoint>{{30, 20}} << QPoint(0, 0);
}

// The box follows the mouse exactly while the left button is held on the frame, and stops on release.
void AboutBoxTest::dragging() {
    QFETCH(int, button);
    QFETCH(QPoint, grip);
    QFETCH(QList<QPoint>, path);
    QFETCH(QPoint, moved);
    FinishSplash();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    box->move(200, 150);
    const QPoint start = box->pos();
    TDragBar* bar = box->DragBar1;
    const QPoint pressed = bar->mapToGlobal(grip);

    QTest::mousePress(bar, static_cast<Qt::MouseButton>(button), {}, grip);
    QCOMPARE(bar->Dragging, button == Qt::LeftButton);
    for (const QPoint& step : path)
        MoveTo(bar, pressed + step);
    QCOMPARE(box->pos(), start + moved);
    QTest::mouseRelease(bar, static_cast<Qt::MouseButton>(button), {},
                        bar->mapFromGlobal(pressed + path.last()));
    QVERIFY(!bar->Dragging);
    QVERIFY(box->isVisible());
}

// A press on the picture starts no drag; its click closes the box instead.
void AboutBoxTest::pressOnPictureDoesNotDrag() {
    FinishSplash();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QPoint start = box->pos();
    QTest::mousePress(box->Image1, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!box->DragBar1->Dragging);
    QTest::mouseMove(box->Image1, QPoint(80, 90));
    QCOMPARE(box->pos(), start);
    QTest::mouseRelease(box->Image1, Qt::LeftButton, {}, QPoint(50, 50));
    QVERIFY(!box->isVisible());
}

void AboutBoxTest::pictureIsTheBuildsDrawing() {
    // The build draws the picture once with the program's fonts; the box shows that drawing, the same
    // pixels as drawing it now would give.
    const QResource built(QString::fromLatin1(AboutPictureResource));
    QVERIFY(built.isValid());
    QCOMPARE(built.compressionAlgorithm(), QResource::NoCompression);
    QCOMPARE(built.size(), qint64(AboutPictureWidth) * AboutPictureHeight * 4);
    QCOMPARE(InstallFonts(QStringLiteral(TELLARC_RUNTIME_DIR)), 2);
    const QImage drawn = DrawAboutPicture().toImage().convertToFormat(QImage::Format_RGB32);
    RemoveFonts();
    QCOMPARE(AboutPicture().toImage().convertToFormat(QImage::Format_RGB32), drawn);
    QCOMPARE(box->Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32), drawn);
}

void AboutBoxTest::labelSizesAsTheSearchFinds() {
    // In the program's own face the labels take their sizes from a table; it holds what measuring finds,
    // and a label whose text does not fit at the largest size (the bold one) is one size smaller.
    QCOMPARE(InstallFonts(QStringLiteral(TELLARC_RUNTIME_DIR)), 2);
    box = std::make_unique<TAboutBox>();
    const QString platform = QStringLiteral("For Windows 3.1");
    const QString version = QStringLiteral("Version ") + TAboutBox::VersionText();
    const int bold = TAboutBox::SearchedLabelPixelSize(true, platform, 99);
    const int plain = TAboutBox::SearchedLabelPixelSize(false, version, 99);
    QCOMPARE(TAboutBox::LabelPixelSize(true, platform, 99), bold);
    QCOMPARE(TAboutBox::LabelPixelSize(false, version, 99), plain);
    QCOMPARE(box->xWindows->font().pixelSize(), bold);
    QCOMPARE(box->xVersion->font().pixelSize(), plain);
    QCOMPARE(bold, TAboutBox::LargestLabelPixelSize - 1);
    QCOMPARE(plain, TAboutBox::LargestLabelPixelSize);
    // Texts the table does not know are measured.
    QCOMPARE(TAboutBox::LabelPixelSize(true, platform + platform, 99),
             TAboutBox::SearchedLabelPixelSize(true, platform + platform, 99));
    box.reset();
    RemoveFonts();
}

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
