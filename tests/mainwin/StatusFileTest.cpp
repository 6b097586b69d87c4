// The status file: its exact layout, reading it back into a window that records what it was told, and
// the failure rules (a missing file is silent, a broken one keeps what was applied, a failed save keeps
// the old file).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>

#include "fixdb/FixFile.h"
#include "mainwin/StatusFile.h"
#include "operations/LogList.h"
#include "tests/fixdb/FixdbTesting.h"
#include "tests/support/FileFaults.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using Events = std::vector<std::string>;

// The window's store: notes its clearing and every fix added while the list would follow line by line.
class RecordingStore : public TFixDB {
public:
    // Holds references, not copies, to the window's event list and list-update flag, so Add sees
    // the flag as it stands at that moment.
    RecordingStore(Events& events, const bool& listUpdates) : events_(events), listUpdates_(listUpdates) {}
    void Clear() override {
        TFixDB::Clear();
        events_.push_back("clear fixes");
    }
    // The fix is stored in either case; only the counter depends on the flag. A load that switches
    // updates off before its first Add therefore leaves AddedToList unchanged.
    void Add(const FixRecord& record) override {
        TFixDB::Add(record);
        if (listUpdates_)
            ++AddedToList;
    }
    int AddedToList = 0;

private:
    Events& events_;
    const bool& listUpdates_;
};

class RecordingLog : public TLogList {
public:
    explicit RecordingLog(Events& events) : events_(events) {}
    void Clear() override {
        TLogList::Clear();
        events_.push_back("clear log");
    }

private:
    Events& events_;
};

// What the main window does with a status read, as a list of events; the setters store as the real ones.
class RecordingWindow : public StatusWindow {
public:
    TFixDB& StatusFixes() override { return Fixes; }
    TLogList& StatusLog() override { return Log; }
    // Six settings have a setter here: angle format, accuracy, unit, sound, hints and plus
    // quadrant. The other five fields reach DisplaySettings without an event of their own, so
    // tests that care about them compare the global record.
    void SetAngleFormat(uint8_t code) override {
        DisplaySettings.AngleFormat = code;
        Note("angle", code);
    }
    void SetHighAccuracy(bool on) override {
        DisplaySettings.HighAccuracy = on;
        Note("accuracy", on);
    }
    void SetDistanceUnit(uint8_t code) override {
        DisplaySettings.DistanceUnit = code;
        Note("unit", code);
    }
    void SetSound(bool on) override {
        DisplaySettings.SoundOn = on;
        Note("sound", on);
    }
    void SetBalloonHints(bool on) override {
        DisplaySettings.BalloonHints = on;
        Note("hints", on);
    }
    void SetPlusQuadrant(uint8_t code) override {
        DisplaySettings.PlusQuadrant = code;
        Note("quadrant", code);
    }
    void ShowStoredIndicators() override { Log_.push_back("indicators"); }
    // Fixes holds a reference to ListUpdates, so this assignment also decides whether its next Add
    // is counted.
    void SetListUpdatesEnabled(bool enabled) override {
        ListUpdates = enabled;
        Log_.push_back(enabled ? "updates on" : "updates off");
    }
    void RefreshFixList(int line) override { Note("refresh", line); }
    void ShowLoadFailure(const std::exception& failure) override {
        Log_.push_back(std::string("failure: ") + failure.what());
    }

    // The order of declaration matters: Fixes and Log bind to Log_ and ListUpdates when they are
    // built, so those two stand first. They are also destroyed last.
    Events Log_;
    bool ListUpdates = true;
    RecordingStore Fixes{Log_, ListUpdates};
    RecordingLog Log{Log_};

    // The events without the setters' calls, to see the order of the steps.
    Events Steps() const {
        // Each prefix ends in a space, and rfind with position 0 can match only at the start of
        // the event. "angle 1" is dropped, while "updates off", "indicators" and "refresh 1" stay.
        static const Names setters = {"angle ", "accuracy ", "unit ", "sound ", "hints ", "quadrant "};
        Events steps;
        for (const std::string& e : Log_)
            if (std::none_of(setters.begin(), setters.end(),
                             [&](const std::string& p) { return e.rfind(p, 0) == 0; }))
                steps.push_back(e);
        return steps;
    }

private:
    void Note(const char* what, int value) {
        Log_.push_back(std::string(what) + " " + std::to_string(value));
    }
};

// The log's records as "line1|line2|line3".
Names RecordsOf(const TLogList& log) {
    Names records;
    for (int n = 1; n <= log.Count(); ++n)
        records.push_back(log.GetLine(n, 1) + "|" + log.GetLine(n, 2) + "|" + log.GetLine(n, 3));
    return records;
}

// The settings line of an untouched DisplaySettingsRecord. By position: 1 elliptic latitude, 2
// group, 3 angle format, 4 plus quadrant, 5 high accuracy, 6 distance unit, 7 full-circle azimuth,
// 8 elliptic arc, 9 geodesic line, 10 sound, 11 balloon hints, 12 plus quadrant again, 13 and 14
// reserved. Every number, the last one too, is followed by a space.
constexpr char DefaultSettings[] = "1 1 2 0 1 0 0 0 0 1 1 0 0 0 \r\n";

class StatusFile : public FixFolderTest {
protected:
    std::string StatusPath() const { return PathOf(StatusFileName); }
    void WriteStatusFile(std::string_view bytes) const { WriteBytes(StatusFileName, bytes); }
};

// The six lines are the settings, the number of fixes, one line for the fix and three for the
// record. The record's empty second line is still written: with no count for the log in the file,
// its records can be told apart only by threes.
TEST_F(StatusFile, OneFixAndOneRecordMakeSixLinesByteForByte) {
    RecordingWindow window;
    window.Fixes.Add(MakeFix("WAW/PL", 52.229676L, 21.012229L));
    window.Log.Add("Midpoint from WAW/PL to KRK/PL", "", "51.14N 20.45E");
    SaveStatus(StatusPath(), window);
    EXPECT_EQ(ReadBytes(StatusFileName), std::string(DefaultSettings) + "1\r\n"
                                                                        "WAW/PL 52.229676N 21.012229E\r\n"
                                                                        "Midpoint from WAW/PL to KRK/PL\r\n"
                                                                        "\r\n"
                                                                        "51.14N 20.45E\r\n");
    EXPECT_EQ(FolderEntries(), (Names{StatusFileName})) << "no temporary file left";
}

TEST_F(StatusFile, SettingsLineHoldsEveryFieldInItsPosition) {
    struct Case {
        const char* name;
        void (*change)(DisplaySettingsRecord&);
        const char* line;
    };
    // One field, PlusQuadrant, fills two positions: 3 appears as the 4th and the 12th number. The
    // two elliptic distances are separate flags, positions 8 and 9, and may both be 1.
    const Case cases[] = {
        {"defaults", [](DisplaySettingsRecord&) {}, "1 1 2 0 1 0 0 0 0 1 1 0 0 0 "},
        {"every field changed",
         [](DisplaySettingsRecord& s) { s = {false, false, 3, 2, false, 1, true, true, true, false, false}; },
         "0 0 3 2 0 1 1 1 1 0 0 2 0 0 "},
        {"quadrant twice", [](DisplaySettingsRecord& s) { s.PlusQuadrant = 3; },
         "1 1 2 3 1 0 0 0 0 1 1 3 0 0 "},
        {"both elliptic distances", [](DisplaySettingsRecord& s) { s.EllipticArc = s.GeodesicLine = true; },
         "1 1 2 0 1 0 0 1 1 1 1 0 0 0 "},
    };
    for (const Case& c : cases) {
        DisplaySettingsRecord settings;
        c.change(settings);
        EXPECT_EQ(StatusSettingsLine(settings), c.line) << c.name;
    }
}

TEST_F(StatusFile, SaveAndLoadRestoreSettingsFixesAndLogInOrder) {
    RecordingWindow saved;
    // Every field but GeodesicLine leaves its default here. The global record is set before saving
    // because SaveStatus takes only the path and the window.
    DisplaySettings = {false, false, 1, 3, false, 2, true, true, false, false, false};
    // Under geocentric latitudes, as position 1 says.
    saved.Fixes.Add(MakeFix("WAW/PL", 52.229676L, 21.012229L));
    saved.Fixes.Add(MakeFix("SYD/AU", -33.868820L, 151.209296L));
    saved.Fixes.Add(FixRecord{}); // an entry without coordinates
    saved.Fixes.Add(MakeFix("LIM", -12.046374L, -77.042793L));
    saved.Log.Add("Distance from WAW/PL to SYD/AU", "", "8649.5 nm");
    saved.Log.Add("Midpoint from WAW/PL to LIM", "", "40.5N 40.1W");
    SaveStatus(StatusPath(), saved);
    // A copy taken before the reset, because loading writes into the same global record.
    const DisplaySettingsRecord written = DisplaySettings;

    ResetDisplaySettings();
    RecordingWindow loaded;
    loaded.Fixes.Add(MakeFix("GONE", 1, 1));
    loaded.Log.Add("old", "", "");
    // Adding GONE was counted, since a new window starts with list updates on. The counter
    // restarts here so that it covers the load alone.
    loaded.Fixes.AddedToList = 0;
    LoadStatus(StatusPath(), loaded);

    const auto& s = DisplaySettings;
    EXPECT_EQ((std::vector<int>{s.EllipticLatitude, s.ShowGroup, s.AngleFormat, s.PlusQuadrant,
                                s.HighAccuracy, s.DistanceUnit, s.AzimuthFullCircle, s.EllipticArc,
                                s.GeodesicLine, s.SoundOn, s.BalloonHints}),
              (std::vector<int>{written.EllipticLatitude, written.ShowGroup, written.AngleFormat,
                                written.PlusQuadrant, written.HighAccuracy, written.DistanceUnit,
                                written.AzimuthFullCircle, written.EllipticArc, written.GeodesicLine,
                                written.SoundOn, written.BalloonHints}));
    // An ASSERT, because the loop below reads loaded.Fixes at every number the saved store has.
    ASSERT_EQ(NamesOf(loaded.Fixes), NamesOf(saved.Fixes));
    for (int i = 1; i <= saved.Fixes.Count(); ++i) {
        const FixRecord& a = saved.Fixes.At(i);
        const FixRecord& b = loaded.Fixes.At(i);
        EXPECT_EQ(b.Valid, a.Valid) << "fix " << i;
        if (!a.Valid)
            continue;
        // The fix line keeps 6 decimals of a degree.
        EXPECT_NEAR(DegreesOf(Latitude(b.Position)), DegreesOf(Latitude(a.Position)), 0.6e-6) << "fix " << i;
        // Rounding to 6 decimals is off by at most 0.5e-6; the bound of 0.6e-6 leaves a little for
        // the arithmetic.
        EXPECT_NEAR(DegreesOf(Longitude(b.Position)), DegreesOf(Longitude(a.Position)), 0.6e-6)
            << "fix " << i;
    }
    EXPECT_EQ(RecordsOf(loaded.Log), RecordsOf(saved.Log));
    EXPECT_EQ(loaded.Fixes.AddedToList, 0) << "no fix reaches the list line by line";
    // List updates go off after the clearing and come back only once refresh 1 has rebuilt the
    // list in one go. The setter values are the file's: angle format 1, unit 2, quadrant 3.
    EXPECT_EQ(loaded.Log_,
              (Events{"clear fixes", "clear log", "updates off", "angle 1", "accuracy 0", "unit 2", "sound 0",
                      "hints 0", "quadrant 3", "indicators", "refresh 1", "updates on"}));
}

TEST_F(StatusFile, EmptyDatabaseAndEmptyLog) {
    RecordingWindow saved;
    SaveStatus(StatusPath(), saved);
    EXPECT_EQ(ReadBytes(StatusFileName), std::string(DefaultSettings) + "0\r\n");

    RecordingWindow loaded;
    LoadStatus(StatusPath(), loaded);
    EXPECT_EQ(loaded.Fixes.Count(), 0);
    EXPECT_EQ(loaded.Log.Count(), 0);
    // A file without fixes or records still gets the full load, with indicators and refresh,
    // unlike a missing file, where the work ends with the two clearings.
    EXPECT_EQ(loaded.Steps(),
              (Events{"clear fixes", "clear log", "updates off", "indicators", "refresh 1", "updates on"}));
}

// Fix lines are read under the file's own settings, also when the file is read apart from the window:
// a bare number takes the plus quadrant of position 12 (here SW), not the one in force before.
TEST_F(StatusFile, FixLinesReadUnderTheFilesPlusQuadrant) {
    // Positions 4 and 12 disagree here, 0 against 3, so the signs also show which of them rules
    // the fix lines. With SW, "10 20" becomes -10 and -20.
    WriteBytes(StatusFileName, "0 1 2 0 1 0 0 0 0 1 1 3 0 0 \r\n1\r\nA 10 20\r\n");
    for (const bool apart : {false, true}) {
        // Needed in each round: the first one leaves quadrant 3 in the global record, and the
        // second would then get the right signs even from the old settings.
        ResetDisplaySettings(); // NE
        RecordingWindow window;
        if (apart) {
            StatusRead read;
            ReadStatusFile(StatusPath(), read);
            ApplyStatus(read, window);
        } else {
            LoadStatus(StatusPath(), window);
        }
        ASSERT_EQ(window.Fixes.Count(), 1) << apart;
        EXPECT_NEAR(DegreesOf(Latitude(window.Fixes.At(1).Position)), -10, 1e-9) << apart;
        EXPECT_NEAR(DegreesOf(Longitude(window.Fixes.At(1).Position)), -20, 1e-9) << apart;
        EXPECT_EQ(DisplaySettings.PlusQuadrant, 3) << apart;
    }
}

// Files written by hand or by older versions: what each reads as.
TEST_F(StatusFile, ReadingHandWrittenFiles) {
    // All of these files are readable, so none may end in a message. Numbers are separated by any
    // white space, line ends included, and after the 12th the rest of that line is dropped. The
    // number of fixes likewise ignores text behind it. Fix lines end at the count or at the end of
    // the file, and whatever follows them is the log, three lines to a record.
    struct Case {
        const char* name;
        std::string file;
        Names fixes;
        Names records;
        DisplaySettingsRecord settings;
    };
    const DisplaySettingsRecord defaults;
    auto with = [&](auto change) {
        DisplaySettingsRecord s = defaults;
        change(s);
        return s;
    };
    const std::string settings = DefaultSettings;
    // With a count of 0, the line "A 1N 2E" is not a fix but the first line of a record, which
    // gives "A 1N 2E||r3".
    const Case cases[] = {
        {"log lines not a multiple of three",
         settings + "0\r\na\r\nb\r\nc\r\nd\r\n",
         {},
         {"a|b|c", "d||"},
         defaults},
        {"log of five lines without a last line end",
         settings + "0\r\na\r\nb\r\nc\r\nd\r\ne",
         {},
         {"a|b|c", "d|e|"},
         defaults},
        {"settings over several lines, tabs, no reserved numbers",
         "0\r\n 0\t3\r\n\r\n  1 0 1 1 1 0 1 0 1\r\n2\r\nA 1N 2E\r\nB 3S 4W\r\n",
         {"A", "B"},
         {},
         with([](auto& s) { s = {false, false, 3, 1, false, 1, true, true, false, true, false}; })},
        {"reserved positions hold anything up to the line end",
         "1 1 2 0 1 0 0 0 0 1 1 0 what ever 7\r\n1\r\nA 1N 2E\n",
         {"A"},
         {},
         defaults},
        {"positions 4 and 12 differ: 12 counts",
         "1 1 2 1 1 0 0 0 0 1 1 2 0 0 \r\n0\r\n",
         {},
         {},
         with([](auto& s) { s.PlusQuadrant = 2; })},
        {"a boolean of 2 is true, 256 is false (low byte)",
         "2 256 2 0 1 0 2 0 0 1 1 0 0 0 \r\n0\r\n",
         {},
         {},
         with([](auto& s) {
             // Position 2 holds 256, whose low byte is 0, hence false. Positions 1 and 7 hold 2,
             // hence true; position 1 is true by default and needs no mention.
             s.ShowGroup = false;
             s.AzimuthFullCircle = true;
         })},
        {"codes of 9 take the defaults", "1 1 9 9 1 9 0 0 0 1 1 9 0 0 \r\n0\r\n", {}, {}, defaults},
        {"codes by their low byte: 259 is 3, -1 is 255 (the default)",
         "1 1 259 0 1 -1 0 0 0 1 1 -254 0 0 \r\n0\r\n",
         {},
         {},
         with([](auto& s) {
             // 259 - 256 = 3 for the angle format, and -254 + 256 = 2 for the quadrant in position
             // 12. The -1 in position 6 becomes 255, which is no known unit, so the unit falls
             // back to 0, its default.
             s.AngleFormat = 3;
             s.PlusQuadrant = 2;
         })},
        {"count beyond the fix lines", settings + "5\r\nA 1N 2E\r\n", {"A"}, {}, defaults},
        {"count line ends the file", settings + "3\r\n", {}, {}, defaults},
        {"count 0 with log", settings + "0\r\nA 1N 2E\r\n\r\nr3\r\n", {}, {"A 1N 2E||r3"}, defaults},
        {"count with text after it, LF line ends",
         "1 1 2 0 1 0 0 0 0 1 1 0 0 0\n1 fixes\nA 1N 2E\nl1\nl2\nl3\n",
         {"A"},
         {"l1|l2|l3"},
         defaults},
        {"long log lines are cut to 48",
         settings + "0\r\n" + std::string(60, 'x') + "\r\n\r\n\r\n",
         {},
         {std::string(48, 'x') + "||"},
         defaults},
    };
    for (const Case& c : cases) {
        // Repeated for each case, since the load before has written the global record. With no
        // field at its default, one that the load fails to set cannot pass for a default.
        DisplaySettings = {false, false, 0, 3, false, 3, true, true, true, false, false}; // none a default
        WriteStatusFile(c.file);
        RecordingWindow window;
        LoadStatus(StatusPath(), window);
        EXPECT_EQ(NamesOf(window.Fixes), c.fixes) << c.name;
        EXPECT_EQ(RecordsOf(window.Log), c.records) << c.name;
        const auto& s = DisplaySettings;
        const auto& e = c.settings;
        EXPECT_EQ((std::vector<int>{s.EllipticLatitude, s.ShowGroup, s.AngleFormat, s.PlusQuadrant,
                                    s.HighAccuracy, s.DistanceUnit, s.AzimuthFullCircle, s.EllipticArc,
                                    s.GeodesicLine, s.SoundOn, s.BalloonHints}),
                  (std::vector<int>{e.EllipticLatitude, e.ShowGroup, e.AngleFormat, e.PlusQuadrant,
                                    e.HighAccuracy, e.DistanceUnit, e.AzimuthFullCircle, e.EllipticArc,
                                    e.GeodesicLine, e.SoundOn, e.BalloonHints}))
            << c.name;
        EXPECT_EQ(window.Log_.back(), "updates on") << c.name << ": no failure shown";
    }
}

TEST_F(StatusFile, MoreThan128RecordsKeepTheNewest) {
    std::string file = DefaultSettings + std::string("0\r\n");
    // Three lines to a record, the second and third empty. 130 records are two more than the log
    // holds, so r1 and r2 fall out and r3 becomes number 1.
    for (int n = 1; n <= 130; ++n)
        file += "r" + std::to_string(n) + "\r\n\r\n\r\n";
    WriteStatusFile(file);
    RecordingWindow window;
    LoadStatus(StatusPath(), window);
    ASSERT_EQ(window.Log.Count(), LogCapacity);
    EXPECT_EQ(window.Log.GetLine(1, 1), "r3");
    EXPECT_EQ(window.Log.GetLine(LogCapacity, 1), "r130");
}

TEST_F(StatusFile, MissingFileIsSilentAndLeavesTheSettings) {
    DisplaySettings.AngleFormat = 0;
    DisplaySettings.SoundOn = false;
    RecordingWindow window;
    window.Fixes.Add(MakeFix("OLD", 1, 1));
    window.Log.Add("old", "", "");
    fs::create_directory(folder_ / "sub");
    // Three ways for the file to be missing: no such file, no such folder, and a folder where the
    // file should be. All are treated alike.
    for (const std::string& path : {StatusPath(), PathOf("none/tellarc.inf"), PathOf("sub")}) {
        window.Log_.clear();
        LoadStatus(path, window);
        EXPECT_EQ(window.Log_, (Events{"clear fixes", "clear log"})) << path;
        EXPECT_EQ(window.Fixes.Count(), 0);
        EXPECT_EQ(window.Log.Count(), 0);
        EXPECT_EQ(DisplaySettings.AngleFormat, 0);
        EXPECT_FALSE(DisplaySettings.SoundOn);
    }
}

// A broken file stops where it breaks; what came before stays, the list is rebuilt, then the message shows.
TEST_F(StatusFile, BrokenFileKeepsWhatWasApplied) {
    struct Case {
        const char* name;
        std::string file;
        Names fixes;
        bool settingsApplied;
    };
    // The first four files break before all twelve numbers are read, the second of them at the
    // very last one, "0z". In the first three the 2 for the angle format has been read by then but
    // is not applied: the settings go in together or not at all. An empty file counts as broken,
    // not as missing.
    const Case cases[] = {
        {"a word among the settings", "1 1 2 0 1 x 0 0 0 1 1 0 0 0 \r\n0\r\n", {}, false},
        {"a number glued to a word", "1 1 2 0 1 0 0 0 0 1 1 0z 0 0 \r\n0\r\n", {}, false},
        {"a file that ends in the settings", "1 1 2 0 1 0 0 0", {}, false},
        {"an empty file", "", {}, false},
        {"a word for the count", std::string(DefaultSettings) + "many\r\nA 1N 2E\r\n", {}, true},
        {"a negative count", std::string(DefaultSettings) + "-2\r\nA 1N 2E\r\n", {}, true},
        {"no count", "1 1 2 0 1 0 0 0 0 1 1 0 0 0 \r\n", {}, true},
    };
    for (const Case& c : cases) {
        DisplaySettings.AngleFormat = 0;
        WriteStatusFile(c.file);
        RecordingWindow window;
        LoadStatus(StatusPath(), window);
        EXPECT_EQ(NamesOf(window.Fixes), c.fixes) << c.name;
        EXPECT_EQ(window.Log.Count(), 0) << c.name;
        EXPECT_EQ(DisplaySettings.AngleFormat, c.settingsApplied ? 2 : 0) << c.name;
        Events steps = {"clear fixes", "clear log", "updates off"};
        if (c.settingsApplied)
            steps.push_back("indicators");
        // The refresh and the switching on of updates must follow a failure too, or the list would
        // stay as it was. The message comes last, when the window is consistent again.
        steps.insert(steps.end(), {"refresh 1", "updates on", "failure: Invalid numeric input"});
        EXPECT_EQ(window.Steps(), steps) << c.name;
    }
}

TEST_F(StatusFile, ReadFailureInTheMiddleOfTheFixesKeepsTheFixesBefore) {
    // The buffer hands out this text and then fails instead of reporting the end. Four fixes are
    // announced; A and B are whole lines, C breaks off.
    FailingBuffer buffer(std::string(DefaultSettings) + "4\r\nA 1N 2E\r\nB 3N 4E\r\nC 5N");
    std::istream in(&buffer);
    RecordingWindow window;
    // ReadStatus is called directly, so the exception reaches the test. Refreshing the list and
    // showing the message belong to LoadStatus.
    EXPECT_EQ(FailureText([&] { ReadStatus(in, window); }), "Error reading fix file");
    EXPECT_EQ(NamesOf(window.Fixes), (Names{"A", "B"}));
    EXPECT_EQ(window.Log.Count(), 0);
    EXPECT_EQ(window.Log_.back(), "indicators") << "settings applied before the failure";
}

TEST_F(StatusFile, ReadFailureInTheLogKeepsTheRecordsBefore) {
    FailingBuffer buffer(std::string(DefaultSettings) + "1\r\nA 1N 2E\r\nr1\r\n\r\n\r\nr2\r\n");
    std::istream in(&buffer);
    RecordingWindow window;
    // A failure among the log lines carries the error number. The begun record r2 is left out,
    // although at a normal end of file it would be filled up with empty lines, as "d||" shows
    // above.
    EXPECT_EQ(FailureText([&] { ReadStatus(in, window); }), "I/O error " + std::to_string(EIO));
    EXPECT_EQ(NamesOf(window.Fixes), (Names{"A"}));
    EXPECT_EQ(RecordsOf(window.Log), (Names{"r1||"}));
}

TEST_F(StatusFile, FailedSaveKeepsTheOldFile) {
    const std::string old = std::string(DefaultSettings) + "1\r\nOLD 1N 2E\r\n";
    WriteStatusFile(old);
    RecordingWindow window;
    // The names alone are 13 x 2000 = 26000 bytes, far above the limit of 4096, so the write must
    // fail partway.
    for (int i = 0; i < 2000; ++i)
        window.Fixes.Add(MakeFix("LONGERNAME/XY", 1, 2));

    const std::string message = FailureTextWithFileLimit(4096, [&] { SaveStatus(StatusPath(), window); });

    EXPECT_EQ(message, "I/O error " + std::to_string(EFBIG));
    EXPECT_EQ(ReadBytes(StatusFileName), old);
    EXPECT_EQ(FolderEntries(), (Names{StatusFileName}));
}

TEST_F(StatusFile, SaveIntoAFolderThatCannotBeWrittenKeepsTheOldFile) {
    const std::string old = std::string(DefaultSettings) + "0\r\n";
    WriteStatusFile(old);
    // Writing in place needs write permission on the file, creating or renaming one needs it on
    // the folder; both are taken away.
    ASSERT_EQ(chmod(StatusPath().c_str(), 0444), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 0555), 0);
    RecordingWindow window;
    window.Fixes.Add(MakeFix("NEW", 1, 2));
    std::string message;
    {
        // Root passes over permission bits, so the save runs with that ability set aside. The
        // block limits this to the save itself.
        const WithoutPermissionOverrides asAnyUser;
        message = FailureText([&] { SaveStatus(StatusPath(), window); });
    }
    // Restored before the checks, so that the folder can be emptied again whatever they find.
    chmod(folder_.c_str(), 0755);
    EXPECT_EQ(message, "File access denied");
    EXPECT_EQ(ReadBytes(StatusFileName), old);
    EXPECT_EQ(FolderEntries(), (Names{StatusFileName}));
}

TEST_F(StatusFile, AFullDiskKeepsTheOldFile) {
    // The small file system has to stay mounted until the last check, so the object lives to the
    // end of the test. The old file fits into 16384 bytes; the new one, with 26000 bytes of names
    // alone, does not.
    const SmallDisk disk(folder_ / "disk", 16384);
    if (!disk.Mounted())
        GTEST_SKIP() << "no file system can be mounted here";
    const std::string old = std::string(DefaultSettings) + "1\r\nOLD 1N 2E\r\n";
    WriteBytes("disk/tellarc.inf", old);
    RecordingWindow window;
    for (int i = 0; i < 2000; ++i)
        window.Fixes.Add(MakeFix("LONGERNAME/XY", 1, 2));

    EXPECT_EQ(FailureText([&] { SaveStatus(PathOf("disk/tellarc.inf"), window); }), "Disk full");
    EXPECT_EQ(ReadBytes("disk/tellarc.inf"), old);
    Names entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "disk"))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, (Names{"tellarc.inf"}));
}

} // namespace
