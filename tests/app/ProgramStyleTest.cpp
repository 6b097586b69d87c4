// The windows' style: the program's icon is read and the main window built and painted without opening any
// image-format plugin; the group boxes look as the platform's style draws them; the menu bar's extension
// button has its icon.
#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QPointer>
#include <QStyleFactory>
#include <QToolButton>
#include <QtTest>

#include "app/ProgramFrame.h"
#include "app/ProgramStyle.h"
#include "mainwin/Tc_Main.h"
#include "tests/support/CoreState.h"

namespace {

// The image-format plugins mapped into this process.
QStringList ImageFormatPlugins() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("no /proc/self/maps")};
    QStringList plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    plugins.removeDuplicates();
    return plugins;
}

QImage Grab(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class ProgramStyleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        QApplication::setStyle(new TProgramStyle);
    }

    // First, before anything else here reads a picture.
    void mainWindowOpensNoImagePlugin() {
        const QIcon icon = ProgramIcon();
        QVERIFY(icon.availableSizes().contains(QSize(64, 64)));
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        {
            TMain window;
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.grab();
            window.menuBar()->grab();
        }
        QCOMPARE(ImageFormatPlugins(), QStringList());
    }

    void groupBoxFramesAsTheBaseStyle() {
        std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
        QVERIFY(base);
        for (const QString& title : {QStringLiteral(" Distance "), QString()}) {
            for (bool checkable : {false, true}) {
                QGroupBox ours(title);
                QGroupBox theirs(title);
                for (QGroupBox* box : {&ours, &theirs}) {
                    box->setCheckable(checkable);
                    box->resize(120, 90);
                }
                theirs.setStyle(base.get());
                const QImage image = Grab(ours);
                QCOMPARE(image, Grab(theirs));
                QVERIFY(image.pixel(1, 60) != image.pixel(30, 60)); // a frame was drawn
            }
        }
    }

    void extensionButtonHasAnIcon() {
        QMenuBar bar;
        auto* button = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(button);
        const QIcon icon = button->icon();
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(16, 16).toImage();
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                painted += qAlpha(image.pixel(x, y)) > 0;
        QVERIFY(painted > 10);
        QVERIFY(painted < 16 * 16 / 2);
    }
};

QTEST_MAIN(ProgramStyleTest)
#include "ProgramStyleTest.moc"
