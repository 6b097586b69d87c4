// Where the program finds its fonts, sounds and help: beside itself in the portable layout and the build
// folder, in ../share/tellarc/ when it is installed, and beside itself when neither holds them.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "mainwin/ProgramDirectory.h"

class ProgramDirectoryTest : public QObject {
    Q_OBJECT

private slots:
    void filesFolder_data();
    void filesFolder();
    void programDirectoryEndsWithASeparator();
};

void ProgramDirectoryTest::filesFolder_data() {
    QTest::addColumn<QStringList>("files"); // made under the temporary root
    QTest::addColumn<QString>("program");   // the program file, relative to the root
    QTest::addColumn<QString>("expected");  // the folder found, relative to the root

    QTest::newRow("portable: help beside the program")
        << QStringList{"opt/tellarc/tellarc.HLP"} << "opt/tellarc/tellarc" << "opt/tellarc/";
    QTest::newRow("installed: bin with share/tellarc")
        << QStringList{"usr/share/tellarc/tellarc.HLP"} << "usr/bin/tellarc" << "usr/share/tellarc/";
    QTest::newRow("the copy beside the program wins over an installed one")
        << QStringList{"usr/bin/tellarc.HLP", "usr/share/tellarc/tellarc.HLP"} << "usr/bin/tellarc"
        << "usr/bin/";
    QTest::newRow("help named after a renamed program file")
        << QStringList{"bin/tc.HLP", "share/tellarc/tellarc.HLP"} << "bin/tc" << "bin/";
    QTest::newRow("a folder named tellarc.HLP is no help file")
        << QStringList{"bin/tellarc.HLP/x", "share/tellarc/tellarc.HLP"} << "bin/tellarc" << "share/tellarc/";
    QTest::newRow("neither: beside the program") << QStringList{} << "bin/tellarc" << "bin/";
    QTest::newRow("installed with files missing: still the shared folder")
        << QStringList{"share/tellarc/QUADROP.FON"} << "bin/tellarc" << "share/tellarc/";
}

void ProgramDirectoryTest::filesFolder() {
    QFETCH(QStringList, files);
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkpath(QFileInfo(root.filePath(program)).path()));
    for (const QString& name : files) {
        const QString path = root.filePath(name);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(ProgramFilesFolder(root.filePath(program)), QDir(root.path()).absolutePath() + '/' + expected);
}

void ProgramDirectoryTest::programDirectoryEndsWithASeparator() {
    QCOMPARE(ProgramDirectory(), QDir(QCoreApplication::applicationDirPath()).absolutePath() + '/');
}

QTEST_MAIN(ProgramDirectoryTest)
#include "ProgramDirectoryTest.moc"
