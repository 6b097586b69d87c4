// One Tellarc per user, with the real program: a second start ends at once with exit code 0, without a
// word, and leaves the first running; the lock of a first instance that was killed is taken over.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "mainwin/SingleInstance.h"

namespace {

constexpr int StartTimeoutMs = 30000; // the sanitizer build starts slowly

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void secondStartEndsAtOnce();
    void lockOfAKilledInstanceIsTakenOver();
    void lockPathFollowsTheRuntimeFolder();

private:
    // Starts the program and waits until it holds the lock.
    bool StartHolder(QProcess& process);
    qint64 LockHolder() const;
    QProcessEnvironment Environment() const;

    std::unique_ptr<QTemporaryDir> runtime_;
    std::vector<std::unique_ptr<QProcess>> started_;
};

void SingleInstanceTest::init() {
    // A runtime folder of the test's own, so that a Tellarc of the user or of a parallel test is not seen.
    runtime_ = std::make_unique<QTemporaryDir>();
    QVERIFY(runtime_->isValid());
    QFile::setPermissions(runtime_->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void SingleInstanceTest::cleanup() {
    for (auto& process : started_) {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(StartTimeoutMs);
        }
    }
    started_.clear();
    runtime_.reset();
}

QProcessEnvironment SingleInstanceTest::Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime_->path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

qint64 SingleInstanceTest::LockHolder() const {
    QFile lock(runtime_->filePath("tellarc.lock"));
    if (!lock.open(QIODevice::ReadOnly))
        return 0;
    return lock.readLine().trimmed().toLongLong();
}

bool SingleInstanceTest::StartHolder(QProcess& process) {
    process.setProcessEnvironment(Environment());
    process.start(TELLARC_EXE, {});
    if (!process.waitForStarted(StartTimeoutMs))
        return false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < StartTimeoutMs) {
        if (LockHolder() == process.processId())
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
        QTest::qWait(20);
    }
    return false;
}

void SingleInstanceTest::secondStartEndsAtOnce() {
    auto& first = *started_.emplace_back(std::make_unique<QProcess>());
    QVERIFY(StartHolder(first));

    auto& second = *started_.emplace_back(std::make_unique<QProcess>());
    second.setProcessEnvironment(Environment());
    second.start(TELLARC_EXE, {});
    QVERIFY(second.waitForFinished(StartTimeoutMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QCOMPARE(second.readAllStandardError(), QByteArray());

    // The first goes on, still holding the lock.
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(LockHolder(), first.processId());
}

void SingleInstanceTest::lockOfAKilledInstanceIsTakenOver() {
    auto& first = *started_.emplace_back(std::make_unique<QProcess>());
    QVERIFY(StartHolder(first));
    const qint64 dead = first.processId();
    first.kill();
    QVERIFY(first.waitForFinished(StartTimeoutMs));
    // The killed holder left its lock file behind.
    QCOMPARE(LockHolder(), dead);

    auto& next = *started_.emplace_back(std::make_unique<QProcess>());
    QVERIFY2(StartHolder(next), "the next start did not take over the lock of the killed instance");
    QCOMPARE(next.state(), QProcess::Running);
}

void SingleInstanceTest::lockPathFollowsTheRuntimeFolder() {
    qputenv("XDG_RUNTIME_DIR", runtime_->path().toLocal8Bit());
    QCOMPARE(SingleInstance::LockPath(), runtime_->filePath("tellarc.lock"));
    // In one process too, a second holder is refused while the first holds the lock.
    SingleInstance one;
    SingleInstance two;
    QVERIFY(one.TryAcquire());
    QVERIFY(!two.TryAcquire());
    QVERIFY(one.Held());
    QVERIFY(!two.Held());
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = SingleInstance::LockPath();
    QVERIFY2(fallback.endsWith(QString("/tellarc-%1.lock").arg(getuid())), qPrintable(fallback));
}

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
