// The help: the help file's name, the help file as the build makes it (its topics and links), the help
// window opened at the program's two topics, its keys and buttons, a missing help file, and the end of
// the program's use of the file.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include "feedback/Exceptions.h"
#include "feedback/HelpWindow.h"
#include "feedback/ProgramFonts.h"

namespace {

const QString AssetDir = QStringLiteral(TELLARC_RUNTIME_DIR);
const QString HelpPath = AssetDir + QStringLiteral("tellarc.HLP");

// The anchor names of a document and the targets of its links within itself.
struct Anchors {
    QStringList names;
    QStringList links;
};

Anchors AnchorsOf(const QTextDocument& document) {
    Anchors anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            anchors.names << format.anchorNames();
            const QString href = format.anchorHref();
            if (href.startsWith(QLatin1Char('#')))
                anchors.links << href.mid(1);
        }
    return anchors;
}

// The top of the block that holds anchor, in document coordinates, or -1.
qreal AnchorTop(QTextBrowser* browser, const QString& anchor) {
    QTextDocument* document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(anchor))
                return document->documentLayout()->blockBoundingRect(block).top();
    return -1;
}

// The message ShowTopic throws, or "" when it succeeds.
std::string ShowTopicMessage(THelpWindow& window, const QString& topic) {
    try {
        window.ShowTopic(topic);
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

} // namespace

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window.reset(); }

    void helpFileName_data();
    void helpFileName();
    void fileHoldsTopicsAndLinks();
    void opensAtTopic_data();
    void opensAtTopic();
    void degreeSignsInTheHelpsOwnFont();
    void noSidewaysScrollingAtTheOpeningSize();
    void buttonsAndKeys();
    void missingHelpFile_data();
    void missingHelpFile();
    void rereadAfterClose();

private:
    std::unique_ptr<THelpWindow> window;
};

void HelpWindowTest::init() {
    window = std::make_unique<THelpWindow>();
    window->SetHelpFile(HelpPath);
}

void HelpWindowTest::helpFileName_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("help");

    QTest::newRow("no extension") << "/opt/tellarc/bin/tellarc"
                                  << "/opt/tellarc/bin/tellarc.HLP";
    QTest::newRow("extension") << "C:/TC/TELLARC.EXE"
                               << "C:/TC/TELLARC.HLP";
    QTest::newRow("dot in a folder name") << "/home/a.b/tellarc"
                                          << "/home/a.b/tellarc.HLP";
    QTest::newRow("two dots") << "/x/tellarc.1.run"
                              << "/x/tellarc.1.HLP";
}

void HelpWindowTest::helpFileName() {
    QFETCH(QString, program);
    QFETCH(QString, help);
    QCOMPARE(HelpFileFor(program), help);
}

void HelpWindowTest::fileHoldsTopicsAndLinks() {
    QVERIFY(ShowTopicMessage(*window, WelcomeTopic).empty());
    const Anchors anchors = AnchorsOf(*window->Browser()->document());
    QVERIFY(anchors.names.contains(WelcomeTopic));
    QVERIFY(anchors.names.contains(MainPanelTopic));
    QVERIFY(!anchors.links.isEmpty());
    for (const QString& link : anchors.links)
        QVERIFY2(anchors.names.contains(link), qPrintable(link));
}

void HelpWindowTest::opensAtTopic_data() {
    QTest::addColumn<QString>("topic");
    QTest::newRow("Welcome") << WelcomeTopic;
    QTest::newRow("Main_Panel") << MainPanelTopic;
    QTest::newRow("Map") << QStringLiteral("Map");
}

void HelpWindowTest::opensAtTopic() {
    QFETCH(QString, topic);
    // Opened at the other topic first: the window moves when it is already open.
    const QString other = topic == WelcomeTopic ? MainPanelTopic : WelcomeTopic;
    QVERIFY(ShowTopicMessage(*window, other).empty());
    QVERIFY(ShowTopicMessage(*window, topic).empty());

    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QCOMPARE(window->Topic(), topic);
    QTextBrowser* browser = window->Browser();
    QCOMPARE(browser->source().fragment(), topic);
    const qreal top = AnchorTop(browser, topic);
    QVERIFY(top >= 0);
    QTRY_VERIFY(qAbs(browser->verticalScrollBar()->value() - top) <= 2);
    if (topic != WelcomeTopic)
        QVERIFY(browser->verticalScrollBar()->value() > 0);
}

void HelpWindowTest::degreeSignsInTheHelpsOwnFont() {
    // The program's faces draw "\" as a degree sign; the help, in a face of its own, writes the degree
    // sign itself and explains once that the backslash is typed for it.
    QCOMPARE(InstallFonts(AssetDir), 2);
    const QFont previous = QApplication::font();
    QApplication::setFont(FontWithCellHeight(PropFamily, 13, true));
    THelpWindow fresh; // made while the program's face is the application's
    fresh.SetHelpFile(HelpPath);
    QVERIFY(ShowTopicMessage(fresh, MainPanelTopic).empty());
    QTextBrowser* browser = fresh.Browser();
    const QTextCursor example = browser->document()->find(QString::fromUtf8("52\u00B013'47\"N"));
    QVERIFY(!example.isNull());
    QVERIFY(browser->document()->find(QStringLiteral("52\\13")).isNull());
    QVERIFY(!browser->document()->find(QStringLiteral("Ctrl+D")).isNull());
    const QStringList families = {QFontInfo(browser->font()).family(),
                                  QFontInfo(example.charFormat().font().resolve(browser->font())).family()};
    QApplication::setFont(previous);
    RemoveFonts();

    for (const QString& family : families)
        QVERIFY2(family != PropFamily && family != ThickFamily, qPrintable(family));
}

void HelpWindowTest::noSidewaysScrollingAtTheOpeningSize() {
    // Every topic of the file, in the window as it first opens: the text, laid out to its end, fits the
    // width, and the browser offers no sideways scrolling.
    QVERIFY(ShowTopicMessage(*window, WelcomeTopic).empty());
    const QSize opening = window->size();
    QTextBrowser* browser = window->Browser();
    const QStringList topics = AnchorsOf(*browser->document()).names;
    QVERIFY(topics.size() > 2);
    for (const QString& topic : topics) {
        QVERIFY(ShowTopicMessage(*window, topic).empty());
        QCOMPARE(window->size(), opening);
        QTRY_COMPARE(browser->source().fragment(), topic);
        // The ideal width lays the whole text out, not only the part on show.
        const qreal needed = browser->document()->idealWidth();
        QCoreApplication::processEvents();
        const int room = browser->viewport()->width();
        QVERIFY2(needed <= room,
                 qPrintable(QStringLiteral("at %1, %2 pixels wide for %3").arg(topic).arg(needed).arg(room)));
        QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
        QVERIFY(!browser->horizontalScrollBar()->isVisible());
    }
}

void HelpWindowTest::buttonsAndKeys() {
    QVERIFY(ShowTopicMessage(*window, MainPanelTopic).empty());
    auto* contents = window->findChild<QPushButton*>(QStringLiteral("xContents"));
    auto* back = window->findChild<QPushButton*>(QStringLiteral("xBack"));
    auto* close = window->findChild<QPushButton*>(QStringLiteral("xClose"));
    QVERIFY(contents && back && close);
    QTextBrowser* browser = window->Browser();

    QTest::mouseClick(contents, Qt::LeftButton);
    QCOMPARE(window->Topic(), QString(WelcomeTopic));
    QTRY_VERIFY(browser->verticalScrollBar()->value() <= AnchorTop(browser, WelcomeTopic));
    QVERIFY(back->isEnabled());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(browser->source().fragment(), QString(MainPanelTopic));

    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    // Opened again, it comes back with the text.
    QVERIFY(ShowTopicMessage(*window, WelcomeTopic).empty());
    QVERIFY(window->isVisible());
    QVERIFY(!browser->document()->isEmpty());

    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!window->isVisible());
}

void HelpWindowTest::missingHelpFile_data() {
    QTest::addColumn<bool>("openBefore"); // the help was on show before the file went missing
    QTest::newRow("first request") << false;
    QTest::newRow("window open") << true;
}

void HelpWindowTest::missingHelpFile() {
    QFETCH(bool, openBefore);
    if (openBefore)
        QVERIFY(ShowTopicMessage(*window, WelcomeTopic).empty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QString missing = dir.path() + QStringLiteral("/tellarc.HLP");
    const std::string message = "Help file not found: " + missing.toStdString();
    window->SetHelpFile(missing);
    QCOMPARE(ShowTopicMessage(*window, MainPanelTopic), message);
    // A folder of that name is no help file either.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("tellarc.HLP")));
    QCOMPARE(ShowTopicMessage(*window, WelcomeTopic), message);
    window->SetHelpFile(QString());
    QCOMPARE(ShowTopicMessage(*window, WelcomeTopic), std::string("Help file not found"));

    // What was on show stays on show; a window not yet shown stays hidden.
    QCOMPARE(window->isVisible(), openBefore);
    if (openBefore) {
        QCOMPARE(window->Topic(), QString(WelcomeTopic));
        QVERIFY(!window->Browser()->document()->isEmpty());
    }
    // Help works again once the file is there.
    window->SetHelpFile(HelpPath);
    QVERIFY(ShowTopicMessage(*window, MainPanelTopic).empty());
}

void HelpWindowTest::rereadAfterClose() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + QStringLiteral("/tellarc.HLP");
    const auto write = [&](const char* text) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    THelpWindow own;
    own.SetHelpFile(path);
    write("<p><a name=\"Welcome\"></a>first</p>");
    own.ShowTopic(WelcomeTopic);
    QCOMPARE(own.Browser()->toPlainText(), QStringLiteral("first"));
    own.CloseHelp();
    QVERIFY(!own.isVisible());
    QCOMPARE(own.Topic(), QString());
    write("<p><a name=\"Welcome\"></a>second</p>");
    own.ShowTopic(WelcomeTopic);
    QCOMPARE(own.Browser()->toPlainText(), QStringLiteral("second"));
}

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
