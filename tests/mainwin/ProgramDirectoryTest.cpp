// Where the program finds its fonts, sounds and help: beside itself in the portable layout and the build
// folder, in ../share/tellarc/ when it is installed, and beside itself when neither holds them; whether
// its folder can be written, which decides where the status file and the fix-file dialogs go.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "mainwin/ProgramDirectory.h"

class ProgramDirectoryTest : public QObject {
    Q_OBJECT

private slots:
    void filesFolder_data();
    void filesFolder();
    void programDirectoryEndsWithASeparator();
    void writableFolders_data();
    void writableFolders();
    void buildFolderKeepsTheStatusBesideTheProgram();
};

void ProgramDirectoryTest::filesFolder_data() {
    QTest::addColumn<QStringList>("files"); // made under the temporary root
    QTest::addColumn<QString>("program");   // the program file, relative to the root
    QTest::addColumn<QString>("expected");  // the folder found, relative to the root

    QTest::newRow("portable: help beside the program")
        << QStringList{"opt/tellarc/tellarc.HLP"} << "opt/tellarc/tellarc"
        << "opt/tellarc/";
    QTest::newRow("installed: bin with share/tellarc")
        << QStringList{"usr/share/tellarc/tellarc.HLP"} << "usr/bin/tellarc"
        << "usr/share/tellarc/";
    QTest::newRow("the copy beside the program wins over an installed one")
        << QStringList{"usr/bin/tellarc.HLP", "usr/share/tellarc/tellarc.HLP"} << "usr/bin/tellarc"
        << "usr/bin/";
    QTest::newRow("help named after a renamed program file")
        << QStringList{"bin/tc.HLP", "share/tellarc/tellarc.HLP"} << "bin/tc"
        << "bin/";
    QTest::newRow("a folder named tellarc.HLP is no help file")
        << QStringList{"bin/tellarc.HLP/x", "share/tellarc/tellarc.HLP"} << "bin/tellarc"
        << "share/tellarc/";
    QTest::newRow("neither: beside the program") << QStringList{} << "bin/tellarc"
                                                 << "bin/";
    QTest::newRow("installed with files missing: still the shared folder")
        << QStringList{"share/tellarc/QUADROP.FON"} << "bin/tellarc"
        << "share/tellarc/";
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

void ProgramDirectoryTest::writableFolders_data() {
    QTest::addColumn<QString>("name"); // under a temporary root, made as the row says
    QTest::addColumn<QFile::Permissions>("permissions");
    QTest::addColumn<bool>("writable");
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QTest::newRow("a folder of the user's") << "bin" << open << true;
    QTest::newRow("a missing folder") << "" << open << false;
    QTest::newRow("a file, not a folder") << "file" << open << false;
    // Root writes into every folder of a writable file system; as root the row does not apply.
    if (geteuid() != 0)
        QTest::newRow("a read-only folder") << "bin" << (QFile::ReadOwner | QFile::ExeOwner) << false;
}

void ProgramDirectoryTest::writableFolders() {
    QFETCH(QString, name);
    QFETCH(QFile::Permissions, permissions);
    QFETCH(bool, writable);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString path = root.filePath(name.isEmpty() ? QStringLiteral("missing") : name);
    if (name == "file") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (!name.isEmpty()) {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(QFile::setPermissions(path, permissions));
    }
    QCOMPARE(ProgramDirectoryWritable(path + '/'), writable);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void ProgramDirectoryTest::buildFolderKeepsTheStatusBesideTheProgram() {
    // The build folder is a portable layout: the status file and the fix files start beside the program.
    QVERIFY(ProgramDirectoryWritable(ProgramDirectory()));
    QCOMPARE(StatusFilePath(), ProgramDirectory() + "tellarc.inf");
    QCOMPARE(FixFileFolder(), ProgramDirectory());
}

QTEST_MAIN(ProgramDirectoryTest)
#include "ProgramDirectoryTest.moc"
