// The sound service on the cue files beside the program, through libcanberra's ALSA back end on a
// device that the test's environment chooses (CMakeLists): a device that plays nowhere, or one that is
// missing. What the sound thread did with each request shows in its report: nothing starts before the
// first cue; the four cues play; a missing or broken file, or the desktop's switch turned off, is
// skipped without a message; without a device the cues stay silent with one console line in all.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "feedback/CanberraSoundService.h"
#include "feedback/Cues.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreState.h"
#include "tests/support/QtMessages.h"

namespace {

using Outcome = CanberraSoundService::Outcome;

const std::string AssetDir = TELLARC_RUNTIME_DIR;

// Whether a library whose file name begins with name is loaded in this process.
bool Loaded(const QString& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray all = maps.readAll();
    for (const QByteArray& line : all.split('\n'))
        if (line.contains(QByteArray("/") + name.toLatin1()))
            return true;
    return false;
}

// The checks of one device run on that device alone.
#define ON_DEVICE(device)                                                                                    \
    if (qEnvironmentVariable("TELLARC_TEST_DEVICE") != QLatin1String(device))                                \
        QSKIP("for the device " device);

} // namespace

class SoundServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        StartCollectingQtWarnings();
    }
    void cleanupTestCase() { StopCollectingQtWarnings(); }
    void init() {
        QtWarnings.clear();
        StartCoreAtDefaults();
    }

    // On the device that plays nowhere.
    void nothingStartsBeforeTheFirstCue();
    void cueFilesPlay();
    void lastCueIsTheOneThatSounds();
    void backEndStaysLoadedAfterItsService();
    void missingOrBrokenFilesSilent();
    void desktopSwitchOffRefusesTheCues();

    // Without a device.
    void noDeviceSilentWithOneLine();
};

void SoundServiceTest::nothingStartsBeforeTheFirstCue() {
    ON_DEVICE("null")
    CanberraSoundService service(AssetDir);
    service.Install();
    service.Stop();
    DisplaySettings.SoundOn = false;
    PlayCue(cueError);
    const CanberraSoundService::Report report = service.WaitForSoundThread();
    QCOMPARE(report.outcome, Outcome::None);
    QVERIFY(!report.backEndLoaded);
    // Not even the libraries: the first cue opens them.
    QVERIFY(!Loaded("libcanberra.so"));
    QVERIFY(!Loaded("libasound.so"));
}

void SoundServiceTest::cueFilesPlay() {
    ON_DEVICE("null")
    CanberraSoundService service(AssetDir);
    service.Install();
    QCOMPARE(CueCount(), 4);
    for (int n = 1; n <= CueCount(); ++n) {
        PlayCue(n);
        const CanberraSoundService::Report report = service.WaitForSoundThread();
        QCOMPARE(report.file, CueFileName(n));
        QCOMPARE(report.outcome, Outcome::Playing);
        QVERIFY(report.backEndLoaded);
    }
    QVERIFY(Loaded("libcanberra.so"));
    QVERIFY(Loaded("libasound.so"));
    service.Stop();
    QCOMPARE(service.WaitForSoundThread().outcome, Outcome::Stopped);
    QCOMPARE(QtWarnings, QStringList());
}

void SoundServiceTest::lastCueIsTheOneThatSounds() {
    ON_DEVICE("null")
    CanberraSoundService service(AssetDir);
    service.Install();
    // However many the sound thread skips, it ends on the last one asked for.
    for (int round = 0; round < 20; ++round)
        for (int n = 1; n <= CueCount(); ++n)
            PlayCue(n);
    PlayCue(cueQuestion);
    const CanberraSoundService::Report report = service.WaitForSoundThread();
    QCOMPARE(report.file, CueFileName(cueQuestion));
    QCOMPARE(report.outcome, Outcome::Playing);
}

void SoundServiceTest::backEndStaysLoadedAfterItsService() {
    ON_DEVICE("null")
    // libcanberra's ALSA back end plays each sound on a thread of its own, which may still be finishing
    // when a service ends and destroys its context; unloading the back end then would leave that thread
    // running in unmapped code. Once loaded, the back end stays for the run.
    for (int round = 0; round < 3; ++round) {
        {
            CanberraSoundService service(AssetDir);
            service.PlayAsync(CueFileName(cueDone));
            QCOMPARE(service.WaitForSoundThread().outcome, Outcome::Playing);
            QVERIFY(Loaded("libcanberra-alsa.so"));
        }
        QVERIFY2(Loaded("libcanberra-alsa.so"), "the back end was unloaded with its service");
    }
}

void SoundServiceTest::missingOrBrokenFilesSilent() {
    ON_DEVICE("null")
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.path() + QLatin1Char('/');
    QFile broken(folder + QStringLiteral("tlc_err.wav"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(200, '\x7f'));
    broken.close();

    CanberraSoundService service(QFile::encodeName(folder).toStdString());
    service.Install();
    PlayCue(cueInput);
    QCOMPARE(service.WaitForSoundThread().outcome, Outcome::Missing);
    PlayCue(cueError);
    QCOMPARE(service.WaitForSoundThread().outcome, Outcome::Undecoded);

    // Names with a folder part never reach the sound thread.
    service.PlayAsync("../tlc_err.wav");
    service.PlayAsync("/tmp/tlc_err.wav");
    QCOMPARE(service.WaitForSoundThread().file, std::string("tlc_err.wav"));

    // A file that appears later is played when its cue comes.
    QVERIFY(QFile::copy(QString::fromStdString(AssetDir) + QStringLiteral("tlc_inp.wav"),
                        folder + QStringLiteral("tlc_inp.wav")));
    PlayCue(cueInput);
    QCOMPARE(service.WaitForSoundThread().outcome, Outcome::Playing);
    QCOMPARE(QtWarnings, QStringList());
}

void SoundServiceTest::desktopSwitchOffRefusesTheCues() {
    ON_DEVICE("null")
    CanberraSoundService service(AssetDir);
    service.Install();
    bool on = false;
    int asked = 0;
    service.SetEventSoundSwitch([&] {
        ++asked;
        return on;
    });
    PlayCue(cueDone);
    QCOMPARE(service.WaitForSoundThread().outcome, Outcome::Disabled);
    PlayCue(cueError);
    QCOMPARE(service.WaitForSoundThread().outcome, Outcome::Disabled);
    // Read again for every cue: turned on meanwhile, the next cue plays.
    on = true;
    PlayCue(cueDone);
    QCOMPARE(service.WaitForSoundThread().outcome, Outcome::Playing);
    QCOMPARE(asked, 3);
    QCOMPARE(QtWarnings, QStringList());
}

void SoundServiceTest::noDeviceSilentWithOneLine() {
    ON_DEVICE("none")
    for (int service = 0; service < 2; ++service) {
        CanberraSoundService sound(AssetDir);
        sound.Install();
        for (int round = 0; round < 3; ++round)
            for (int n = 1; n <= CueCount(); ++n) {
                PlayCue(n);
                const CanberraSoundService::Report report = sound.WaitForSoundThread();
                QCOMPARE(report.outcome, Outcome::NoDevice);
                QCOMPARE(report.noDeviceMessages, 1);
            }
        // A missing file says nothing more.
        sound.PlayAsync("tlc_none.wav");
        QCOMPARE(sound.WaitForSoundThread().outcome, Outcome::Missing);
    }
    // One line for each service's first failure; the program has one service.
    QCOMPARE(QtWarnings.size(), 2);
    QVERIFY2(QtWarnings.first().contains(QLatin1String("no sound device")), qPrintable(QtWarnings.first()));
    QCOMPARE(QtWarnings.first(), QtWarnings.last());
}

QTEST_MAIN(SoundServiceTest)
#include "SoundServiceTest.moc"
