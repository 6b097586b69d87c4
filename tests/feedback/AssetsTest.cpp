// The files the build puts beside the program, as the windows use them: the two screen faces installed
// for the run (families, weights, pitch, the backslash drawn as a degree sign, removal at the end,
// missing files); the sound service on the four cue files is SoundServiceTest's.
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QtTest>

#include "feedback/ProgramFonts.h"
#include "tests/support/AssetChecks.h"
#include "tests/support/CoreState.h"
#include "tests/support/QtMessages.h"

namespace {

const QString AssetDir = QStringLiteral(TELLARC_RUNTIME_DIR);

QFont Face(const char* family, int pixels, bool bold) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { QtWarnings.clear(); }

    void facesResolve_data();
    void facesResolve();
    void backslashDrawnAsDegree_data();
    void backslashDrawnAsDegree();
    void removedAtEnd();
    void missingFilesSilent_data();
    void missingFilesSilent();
    void sizeTableAgreesWithTheSearch();
    void facesHoldLatin1Only_data() { facesResolve_data(); }
    void facesHoldLatin1Only();
    void substitutesAreMeasured();
};

void AssetsTest::initTestCase() {
    StartCoreAtDefaults();
    StartCollectingQtWarnings();
    QCOMPARE(InstallFonts(AssetDir), 2);
}

void AssetsTest::cleanupTestCase() {
    RemoveFonts();
    StopCollectingQtWarnings();
}

void AssetsTest::facesResolve_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("fixedPitch");
    QTest::addColumn<QString>("style"); // the face that serves, not a thickened other one

    QTest::newRow("Q Prop") << "Q Prop" << false << false << "Regular";
    QTest::newRow("Q Prop bold") << "Q Prop" << true << false << "Bold";
    QTest::newRow("Q Thick") << "Q Thick" << true << true << "Bold";
}

void AssetsTest::facesResolve() {
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, fixedPitch);
    QFETCH(QString, style);

    QVERIFY(QFontDatabase::families().contains(family));
    const QFontInfo info(Face(family.toLatin1().constData(), 16, bold));
    QCOMPARE(info.family(), family);
    QCOMPARE(info.bold(), bold);
    QCOMPARE(info.fixedPitch(), fixedPitch);
    QCOMPARE(info.styleName(), style);
    QVERIFY(QFontDatabase::styles(family).contains(style));
}

// Each face draws every printable character of Latin-1, the program's texts, itself; characters of
// other scripts are left to the system's substitute, so that the faces stay small to open.
void AssetsTest::facesHoldLatin1Only() {
    QFETCH(QString, family);
    QFETCH(bool, bold);

    const QRawFont face = QRawFont::fromFont(Face(family.toLatin1().constData(), 16, bold));
    QVERIFY(face.isValid());
    QCOMPARE(face.familyName(), family);
    for (char16_t code = 0x20; code <= 0xFF; ++code)
        if (code < 0x7F || code >= 0xA0)
            QVERIFY2(face.supportsCharacter(QChar(code)), qPrintable(QString::number(code, 16)));
    for (const char16_t other : {u'\u0391', u'\u03A9', u'\u0410', u'\u044F', u'\u05D0', u'\u2190', u'\u25B2'})
        QVERIFY2(!face.supportsCharacter(QChar(other)), qPrintable(QString::number(other, 16)));
}

void AssetsTest::backslashDrawnAsDegree_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    QTest::newRow("Q Prop bold 11") << "Q Prop" << 11 << true;
    QTest::newRow("Q Prop 13") << "Q Prop" << 13 << false;
    QTest::newRow("Q Thick 15") << "Q Thick" << 15 << true;
    QTest::newRow("Q Thick 16") << "Q Thick" << 16 << true;
}

void AssetsTest::backslashDrawnAsDegree() {
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);

    const QFont font = Face(family.toLatin1().constData(), pixels, bold);
    const QImage backslash = Render(font, QStringLiteral("\\"));
    const QImage degree = Render(font, QStringLiteral("\u00B0"));
    QVERIFY(HasInk(degree));
    QCOMPARE(backslash, degree);
    QCOMPARE(QFontMetrics(font).horizontalAdvance(QLatin1Char('\\')),
             QFontMetrics(font).horizontalAdvance(QChar(0x00B0)));
    // A text keeps its backslash: only the picture changes.
    const QImage angle = Render(font, QStringLiteral("52\\13'"));
    QCOMPARE(angle, Render(font, QStringLiteral("52\u00B013'")));
}

void AssetsTest::removedAtEnd() {
    RemoveFonts();
    const QStringList families = QFontDatabase::families();
    QVERIFY(!families.contains(QStringLiteral("Q Prop")));
    QVERIFY(!families.contains(QStringLiteral("Q Thick")));
    RemoveFonts(); // a second end changes nothing
    QCOMPARE(InstallFonts(AssetDir), 2);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Q Thick")));
}

void AssetsTest::missingFilesSilent_data() {
    QTest::addColumn<QString>("prop");  // what QUADROP.FON is: "" missing, "font" ours, else its bytes
    QTest::addColumn<QString>("thick"); // the same for QUADROT.FON
    QTest::addColumn<int>("added");

    QTest::newRow("both missing") << ""
                                  << "" << 0;
    QTest::newRow("one missing") << "font"
                                 << "" << 1;
    QTest::newRow("one broken") << "not a font\r\n"
                                << "font" << 1;
    QTest::newRow("one empty") << "font"
                               << "-" << 1;
}

void AssetsTest::missingFilesSilent() {
    QFETCH(QString, prop);
    QFETCH(QString, thick);
    QFETCH(int, added);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    const auto place = [&](const QString& name, const QString& content) {
        if (content == QLatin1String("font"))
            return QFile::copy(AssetDir + name, folder + name);
        if (content.isEmpty())
            return true;
        QFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(content == QLatin1String("-") ? QByteArray() : content.toLatin1());
        return true;
    };
    QVERIFY(place(QStringLiteral("QUADROP.FON"), prop));
    QVERIFY(place(QStringLiteral("QUADROT.FON"), thick));

    RemoveFonts();
    QCOMPARE(InstallFonts(folder), added);
    const QStringList families = QFontDatabase::families();
    QCOMPARE(families.contains(QStringLiteral("Q Prop")), prop == QLatin1String("font"));
    QCOMPARE(families.contains(QStringLiteral("Q Thick")), thick == QLatin1String("font"));
    // The windows still get a face for a family that is missing: the substitute.
    QVERIFY(!QFontInfo(Face("Q Thick", 16, true)).family().isEmpty());
    RemoveFonts();
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Q Prop")));
    QVERIFY(!QFontDatabase::families().contains(QStringLiteral("Q Thick")));
    QCOMPARE(QtWarnings, QStringList());

    QCOMPARE(InstallFonts(AssetDir), 2);
}

void AssetsTest::sizeTableAgreesWithTheSearch() {
    // Every cell height of the table, in both faces and weights, and the cells beside it, which the
    // search serves.
    for (const char* family : {PropFamily, ThickFamily}) {
        const QString name = QString::fromLatin1(family);
        QVERIFY(ProgramFamilyInstalled(name));
        for (int cell = 8; cell <= 24; ++cell) {
            QVERIFY2(ProgramFontPixelSize(name, cell) > 0, qPrintable(QString("%1 %2").arg(name).arg(cell)));
            for (const bool bold : {false, true})
                QVERIFY2(ProgramFontPixelSize(name, cell) == SearchedPixelSize(name, cell, bold),
                         qPrintable(QString("%1 cell %2 bold %3: table %4, search %5")
                                        .arg(name)
                                        .arg(cell)
                                        .arg(bold)
                                        .arg(ProgramFontPixelSize(name, cell))
                                        .arg(SearchedPixelSize(name, cell, bold))));
        }
        QCOMPARE(ProgramFontPixelSize(name, 7), 0);
        QCOMPARE(ProgramFontPixelSize(name, 25), 0);
        QCOMPARE(FontWithCellHeight(name, 30, true).pixelSize(), SearchedPixelSize(name, 30, true));
    }
    QCOMPARE(ProgramFontPixelSize(QStringLiteral("DejaVu Sans"), 16), 0);
}

void AssetsTest::substitutesAreMeasured() {
    // Without the program's files the family is a substitute's, whose sizes the table does not know.
    RemoveFonts();
    QVERIFY(!ProgramFamilyInstalled(QString::fromLatin1(ThickFamily)));
    for (const int cell : {14, 16}) {
        const QFont font = FontWithCellHeight(QString::fromLatin1(ThickFamily), cell, true);
        QCOMPARE(font.pixelSize(), SearchedPixelSize(QString::fromLatin1(ThickFamily), cell, true));
        QVERIFY(QFontMetrics(font).height() <= cell);
    }
    QCOMPARE(InstallFonts(AssetDir), 2);
}

QTEST_MAIN(AssetsTest)
#include "AssetsTest.moc"
