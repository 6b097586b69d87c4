/*
 * Checks how fix files are read and written: single lines first, then whole streams, then real
 * files in a folder. A line goes through PrepareFixLine, which changes the text in place, and then
 * ParseFixLine, which fills a record; FixFileLine turns a record back into text. Every line read
 * becomes one entry, and one that cannot be understood becomes an invalid entry with a cleared
 * position, so entries keep the places of their lines. The file tests add what the disk brings in:
 * replacing an old file, leaving no temporary behind, and failures that must not harm the store or
 * the old file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "FixdbTesting.h"
#include "feedback/Exceptions.h"
#include "fixdb/FixFile.h"
#include "fixdb/TextFiles.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Half a unit of the sixth decimal, the most that rounding to the six decimals of a written line
// can move a value.
constexpr long double SixDecimals = 0.5e-6L;

// One entry as read: its name, validity and, for a valid one, the degrees it holds.
struct Entry {
    // The degrees default to zero, so an invalid entry in a table is just a name and false.
    std::string name;
    bool valid;
    long double lat = 0, lon = 0;
};

// Degrees are compared with a tolerance, but the position of an invalid entry must be exactly
// zero, so that no leftover coordinates can be taken for a real fix.
void ExpectEntry(const FixRecord& got, const Entry& want, const std::string& where) {
    EXPECT_EQ(got.Name, want.name) << where;
    EXPECT_EQ(got.Valid, want.valid) << where;
    if (want.valid) {
        EXPECT_NEAR(DegreesOf(Latitude(got.Position)), want.lat, SixDecimals) << where;
        EXPECT_NEAR(DegreesOf(Longitude(got.Position)), want.lon, SixDecimals) << where;
    } else {
        EXPECT_EQ(got.Position, Vector{}) << where << ": an invalid entry holds a cleared position";
    }
}

// The entries ReadFixLines makes of the bytes of a whole file.
std::unique_ptr<TFixDB> ReadAll(const std::string& bytes) {
    std::istringstream in(bytes);
    auto store = std::make_unique<TFixDB>();
    ReadFixLines(in, AllFixLines, *store);
    return store;
}

class FixLines : public FixdbTest {};

TEST_F(FixLines, ReadLines) {
    struct Case {
        const char* name;
        // A std::string and not a C string, because one case carries a NUL byte.
        std::string line;
        Entry entry;
    };
    // 52 degrees 13'47" is 52 + 13/60 + 47/3600 = 52.229722, and 21 degrees 00'44" is 21.012222.
    // The literals are split after \xb0, \xf8 and \xc2\xb0 because a hex escape would swallow the
    // digits that follow it. In the 40-character cases the name and its blank take 4, the latitude
    // 22, a blank 1 and the longitude 13; one more digit pushes the E or W out, and the entry is
    // dropped rather than read without its letter.
    const Case cases[] = {
        {"spacing and case", "waw/pl   52.229676n  21.012229e", {"WAW/PL", true, 52.229676L, 21.012229L}},
        {"leading and trailing blanks", "   KRK 50.06N 19.94E   ", {"KRK", true, 50.06L, 19.94L}},
        {"comma is a slash, also in the number", "WAW,PL 52,5N 21E", {"WAW/PL", false}},
        {"backslash degrees", "A 52\\13'47\"N 21\\00'44\"E", {"A", true, 52.229722L, 21.012222L}},
        {"windows degree sign",
         "A 52\xb0"
         "13'47\"N 21\xb0"
         "00'44\"E",
         {"A", true, 52.229722L, 21.012222L}},
        {"dos degree sign",
         "A 52\xf8"
         "13'47\"N 21\xf8"
         "00'44\"E",
         {"A", true, 52.229722L, 21.012222L}},
        {"utf-8 degree sign",
         "A 52\xc2\xb0"
         "13'47\"N 21\xc2\xb0"
         "00'44\"E",
         {"A", true, 52.229722L, 21.012222L}},
        {"south and west", "S 33.5S 70.25W", {"S", true, -33.5L, -70.25L}},
        {"infix", "I 52N1347 21E0044", {"I", true, 52.229722L, 21.012222L}},
        {"name alone", "KRAKOW", {"KRAKOW", false}},
        {"name normalised", "abcdefghijklmnop 1N 1E", {"ABCDEFGHIJKLMN", true, 1, 1}},
        {"name and a latitude only", "KRAKOW 50N", {"KRAKOW", false}},
        {"a comment after the longitude", "KRK 50N 19E HOME", {"KRK", false}},
        {"a comment beyond 40 characters is not read",
         "KRK 50.000000000000000000N 19.000000000E   X",
         {"KRK", true, 50, 19}},
        {"a cut at 40 inside the longitude drops it",
         "KRK 50.000000000000000000N 19.0000000000W",
         {"KRK", false}},
        {"exactly 40 characters parse", "KRK 50.000000000000000000N 19.000000000E", {"KRK", true, 50, 19}},
        {"empty", "", {"", false}},
        {"only blanks", "      ", {"", false}},
        {"tabs are no blanks", "KRK\t50N\t19E", {"KRK\t50N\t19E", false}},
        {"binary bytes", "\x01\x02\xfe\xff 50N 19E", {"\x01\x02\xfe\xff", true, 50, 19}},
        {"nul bytes in the coordinates", std::string("KRK 50\0N 19E", 12), {"KRK", false}},
    };
    for (const Case& c : cases) {
        // PrepareFixLine works on its argument, so each case gets a copy of the table's text.
        std::string line = c.line;
        PrepareFixLine(line);
        // The record starts out valid, with a name and a position. A parser that left any field
        // untouched on a bad line would let these stale values through.
        FixRecord record = MakeFix("STALE", 10, 10);
        ParseFixLine(line, record);
        ExpectEntry(record, c.entry, c.name);
    }
}

TEST_F(FixLines, WrittenLines) {
    struct Case {
        const char* name;
        FixRecord record;
        const char* line;
    };
    FixRecord named = MakeFix("KRAKOW", 50, 20);
    // The record keeps its position, which shows that Valid alone decides whether coordinates are
    // written.
    named.Valid = false;
    FixRecord unnamed;
    // The letter carries the sign, so -89.99 is written as 89.990000S. Zero takes N and E.
    const Case cases[] = {
        {"warsaw", MakeFix("WAW/PL", 52.229676L, 21.012229L), "WAW/PL 52.229676N 21.012229E"},
        {"zero is north and east", MakeFix("ZERO", 0, 0), "ZERO 0.000000N 0.000000E"},
        {"longest", MakeFix("ABCDEFGHIJKL/XY", -89.99L, -179.999999L),
         "ABCDEFGHIJKL/XY 89.990000S 179.999999W"},
        {"invalid with a name: the name alone", named, "KRAKOW"},
        {"invalid without a name: an empty line", unnamed, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixFileLine(c.record), c.line) << c.name;
    // 15 for the name, 10 for the latitude, 11 for the longitude and two blanks make 38. The index
    // 2 must keep pointing at the "longest" case.
    EXPECT_EQ(FixFileLine(cases[2].record).size(), 38u);
}

// Faults once found by fuzzing the reader: a valid entry that was written read back as another entry,
// or a second save that differed from the first.
TEST_F(FixLines, AWrittenEntryReadsBackAsItselfAndIsWrittenAlike) {
    struct Case {
        const char* name;
        const char* line; // as read
        const char* written;
    };
    // The letter has to follow the rounded value. 0.0000004S rounds to zero; written as 0.000000S
    // it would read back as plain zero and be saved as N the next time. 0.0000007S rounds to
    // 0.000001 and so keeps its S.
    const Case cases[] = {
        {"a name that is empty when stored", "/ 1 1", "/ 1.000000N 1.000000E"},
        {"a slash alone with a group", "/ 0.5S 0.5W", "/ 0.500000S 0.500000W"},
        {"south and west that round to zero", "Z 0.0000004S 0.0000004W", "Z 0.000000N 0.000000E"},
        {"signed values that round to zero", "Z -0.0000001 -0.00000049", "Z 0.000000N 0.000000E"},
        {"just beyond the rounding", "Z 0.0000007S 0.0000008W", "Z 0.000001S 0.000001W"},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        PrepareFixLine(line);
        FixRecord first;
        ParseFixLine(line, first);
        // An invalid entry would be written as its name alone, and the comparisons below would
        // then say nothing about coordinates.
        ASSERT_TRUE(first.Valid) << c.name;
        const std::string written = FixFileLine(first);
        EXPECT_EQ(written, c.written) << c.name;

        // The written text takes the same two steps as the original line, as it would when a saved
        // file is loaded.
        line = written;
        PrepareFixLine(line);
        FixRecord second;
        ParseFixLine(line, second);
        EXPECT_TRUE(second.Valid) << c.name;
        EXPECT_EQ(second.Name, first.Name) << c.name;
        // The two differ by the rounding to six decimals at most, so half a unit of the last one
        // is enough.
        EXPECT_NEAR(DegreesOf(Latitude(second.Position)), DegreesOf(Latitude(first.Position)), SixDecimals)
            << c.name;
        EXPECT_NEAR(DegreesOf(Longitude(second.Position)), DegreesOf(Longitude(first.Position)), SixDecimals)
            << c.name;
        EXPECT_EQ(FixFileLine(second), written) << c.name << ": the second save differs";
    }
}

// Found by fuzzing the round trip: within about 0.006 degrees of a pole a latitude taken from the
// arcsine of a z rounded to 40 bits moved by more than the sixth decimal when it was stored. What is
// written reads back to itself, and the second save is the first.
TEST_F(FixLines, NearThePolesTheSecondSaveIsTheFirst) {
    for (const bool elliptic : {true, false}) {
        DisplaySettings.EllipticLatitude = elliptic;
        // One fix nearly on each pole, one exactly on the north pole, and two at 0.005 and 0.01
        // degrees from it.
        const std::string file = "S 89.999999S 179.999999W\nN 89.9999999N 123.456789W\nP 90N 0E\n"
                                 "Q 89.995S 1E\nR 89.99N 1W\n";
        const auto first = ReadAll(file);
        std::ostringstream saved;
        WriteFixLines(saved, *first);
        const auto second = ReadAll(saved.str());
        std::ostringstream again;
        WriteFixLines(again, *second);
        // Compares the two saves, not the first save with the input, since storing a latitude this
        // near a pole may already move its sixth decimal.
        EXPECT_EQ(again.str(), saved.str()) << "elliptic " << elliptic;
        ASSERT_EQ(second->Count(), 5);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_TRUE(second->At(i).Valid) << i;
            // The tolerance is wider than SixDecimals for the same reason. Only magnitudes are
            // compared; a changed hemisphere would show in the saves above.
            EXPECT_NEAR(std::fabs(DegreesOf(Latitude(second->At(i).Position))),
                        std::fabs(DegreesOf(Latitude(first->At(i).Position))), 1e-4)
                << i;
        }
        // From 0.01 degrees off the pole on, the sixth decimal holds.
        EXPECT_NE(saved.str().find("R 89.990000N 1.000000W"), std::string::npos) << saved.str();
    }
}

TEST_F(FixLines, WrittenLatitudeIsTheShownOne) {
    for (const bool elliptic : {true, false}) {
        DisplaySettings.EllipticLatitude = elliptic;
        // MakeFix and FixFileLine run under the same setting, so the degrees put in must come out
        // unchanged whichever latitude model is on.
        const FixRecord fix = MakeFix("A", 45.123456L, -3.5L);
        EXPECT_EQ(FixFileLine(fix), "A 45.123456N 3.500000W") << "elliptic " << elliptic;
    }
}

TEST_F(FixLines, EveryLineIsOneEntryInFileOrder) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<Entry> entries;
    };
    // Far longer than the part of a line that is read, to show that the rest is skipped and does
    // not turn into further entries.
    const std::string longName(5000, 'Q');
    // A line end closes a line and opens none, but an empty file still gives one empty entry. Only
    // 80 characters of a line are read: "K 1N", 74 blanks and "2E" just fit, while 76 blanks push
    // the longitude out. With 70 blanks "2.123456W" is cut to "2.1234", which must not pass for a
    // longitude, so K is invalid. In the 90-character line the cut falls on a blank after 2E, so K
    // stays valid.
    const Case cases[] = {
        {"crlf", "A 1N 2E\r\nB 3S 4W\r\n", {{"A", true, 1, 2}, {"B", true, -3, -4}}},
        {"lf", "A 1N 2E\nB 3S 4W\n", {{"A", true, 1, 2}, {"B", true, -3, -4}}},
        {"last line without a line end", "A 1N 2E\nB 3S 4W", {{"A", true, 1, 2}, {"B", true, -3, -4}}},
        {"empty middle line", "A 1N 2E\n\nB 3S 4W\n", {{"A", true, 1, 2}, {"", false}, {"B", true, -3, -4}}},
        {"empty last line", "A 1N 2E\n\n", {{"A", true, 1, 2}, {"", false}}},
        {"empty file", "", {{"", false}}},
        {"one line end", "\n", {{"", false}}},
        {"only blanks", "   \n \t \n", {{"", false}, {"\t", false}}},
        {"unreadable coordinates take no other line's position",
         "A 1N 2E\nB 52,5N 21E\nC\nD 5N 6E\n",
         {{"A", true, 1, 2}, {"B", false}, {"C", false}, {"D", true, 5, 6}}},
        {"line of 90 characters read from its first 80",
         "K 1N 2E" + std::string(73, ' ') + "3E 4N 5N 6\nL 7N 8E\n",
         {{"K", true, 1, 2}, {"L", true, 7, 8}}},
        {"80 characters and CR LF",
         "K 1N" + std::string(74, ' ') + "2E\r\nL 7N 8E\n",
         {{"K", true, 1, 2}, {"L", true, 7, 8}}},
        {"81 characters cut inside the last word",
         "K 1N" + std::string(74, ' ') + "2EX\r\nL 7N 8E\n",
         {{"K", false}, {"L", true, 7, 8}}},
        {"cut at 80 characters",
         "K 1N" + std::string(76, ' ') + "2E\nL 7N 8E\n",
         {{"K", false}, {"L", true, 7, 8}}},
        {"a cut at 80 inside the longitude drops it",
         "K 1N" + std::string(70, ' ') + "2.123456W\nL 7N 8E\n",
         {{"K", false}, {"L", true, 7, 8}}},
        {"line of thousands of characters",
         longName + " 1N 2E\r\nL 7N 8E",
         {{"QQQQQQQQQQQQQQ", false}, {"L", true, 7, 8}}},
        {"cr kept inside a line", "A\r1N 2E\r\n", {{"A\r1N", false}}},
        {"nul bytes",
         std::string("A 1N 2E\n\0\0\0\nB 3N 4E\n", 20),
         {{"A", true, 1, 2}, {std::string(3, '\0'), false}, {"B", true, 3, 4}}},
        {"binary bytes",
         "\xff\xfe\x80\x01\x02\nB 3N 4E",
         {{"\xff\xfe\x80\x01\x02", false}, {"B", true, 3, 4}}},
        {"duplicates kept", "A 1N 2E\nA 1N 2E\n", {{"A", true, 1, 2}, {"A", true, 1, 2}}},
    };
    for (const Case& c : cases) {
        const auto stored = ReadAll(c.bytes);
        const TFixDB& store = *stored;
        // Must stop the test on a mismatch, because the loop below indexes the expected entries by
        // the store's count.
        ASSERT_EQ(store.Count(), static_cast<int>(c.entries.size())) << c.name;
        for (int i = 1; i <= store.Count(); ++i)
            ExpectEntry(store.At(i), c.entries[i - 1], std::string(c.name) + ", entry " + std::to_string(i));
    }
}

TEST_F(FixLines, NulBytesStayPartOfTheName) {
    // The length 10 carries the text past the NUL; the name must come out three bytes long, not
    // cut to "A".
    const auto stored = ReadAll(std::string("A\0B 1N 2E\n", 10));
    const TFixDB& store = *stored;
    ASSERT_EQ(store.Count(), 1);
    EXPECT_EQ(store.At(1).Name, std::string("A\0B", 3));
    EXPECT_TRUE(store.At(1).Valid);
}

// The three calls share one stream, and each goes on where the one before stopped. A limit of 0
// reads nothing and adds no empty entry.
TEST_F(FixLines, ReadStopsAfterTheGivenNumberOfLines) {
    std::istringstream in("A 1N 2E\nB 3N 4E\nC 5N 6E\n");
    TFixDB store;
    ReadFixLines(in, 2, store);
    EXPECT_EQ(NamesOf(store), (Names{"A", "B"}));
    ReadFixLines(in, 0, store);
    EXPECT_EQ(store.Count(), 2);
    ReadFixLines(in, AllFixLines, store);
    EXPECT_EQ(NamesOf(store), (Names{"A", "B", "C"}));
}

TEST_F(FixLines, AReadFailureRaisesErrorAndKeepsWhatWasRead) {
    // "C 5" has no line end when the read fails, so it may be only part of a line and is not
    // stored. At a normal end of file such a last line would count.
    FailingBuffer buffer("A 1N 2E\nB 3N 4E\nC 5");
    std::istream in(&buffer);
    TFixDB store;
    EXPECT_EQ(FailureText([&] { ReadFixLines(in, AllFixLines, store); }), "Error reading fix file");
    EXPECT_EQ(NamesOf(store), (Names{"A", "B"}));
}

TEST_F(FixLines, WriteToAFullDiskFails) {
    // Each line takes 26 bytes with its CR LF, about 520000 in all, enough to overflow the
    // stream's buffer and reach the device while writing.
    TFixDB store;
    for (int i = 0; i < 20000; ++i)
        store.Add(MakeFix("FULL", 1, 2));
    // On Linux this device opens normally and refuses every write for lack of space, so the
    // failure comes from writing and not from opening.
    std::ofstream out("/dev/full", std::ios::binary);
    ASSERT_TRUE(out.is_open());
    EXPECT_EQ(FailureText([&] { WriteFixLines(out, store); }), "Disk full");
}

class FixFiles : public FixFolderTest {};

TEST_F(FixFiles, SaveWritesCrLfAndLoadReadsItBack) {
    TFixDB store;
    store.Add(MakeFix("WAW/PL", 52.229676L, 21.012229L));
    FixRecord named = MakeFix("KRAKOW", 50, 20);
    // Only the name of this entry survives the file; its 50 and 20 degrees are not written.
    named.Valid = false;
    store.Add(named);
    // A default record becomes an empty line. It must still be written, or the entries after it
    // would move up by one when loaded.
    store.Add(FixRecord{});
    store.Add(MakeFix("SYD/AU", -33.868820L, 151.209296L));
    store.SaveToFile(PathOf("a.fix"));
    EXPECT_EQ(ReadBytes("a.fix"),
              "WAW/PL 52.229676N 21.012229E\r\nKRAKOW\r\n\r\nSYD/AU 33.868820S 151.209296E\r\n");

    TFixDB back;
    back.LoadFromFile(PathOf("a.fix"));
    ASSERT_EQ(back.Count(), 4);
    ExpectEntry(back.At(1), {"WAW/PL", true, 52.229676L, 21.012229L}, "fix 1");
    ExpectEntry(back.At(2), {"KRAKOW", false}, "fix 2");
    ExpectEntry(back.At(3), {"", false}, "fix 3");
    ExpectEntry(back.At(4), {"SYD/AU", true, -33.868820L, 151.209296L}, "fix 4");
    // The saved file is the only one in the folder, so no temporary stays behind after a
    // successful save.
    EXPECT_EQ(FolderEntries(), (Names{"a.fix"}));
}

TEST_F(FixFiles, RoundTripUnderEitherLatitudeModel) {
    for (const bool elliptic : {true, false}) {
        // Set before the fixes are made, so making, saving and loading all use one latitude model.
        DisplaySettings.EllipticLatitude = elliptic;
        TFixDB store;
        store.Add(MakeFix("N", 71.123456L, 179.999999L));
        // 0.000001 is the smallest longitude that six decimals can hold; its west sign must
        // survive the round trip.
        store.Add(MakeFix("M", -45.5L, -0.000001L));
        store.SaveToFile(PathOf("r.fix"));
        TFixDB back;
        back.LoadFromFile(PathOf("r.fix"));
        ASSERT_EQ(back.Count(), 2);
        ExpectEntry(back.At(1), {"N", true, 71.123456L, 179.999999L}, "elliptic " + std::to_string(elliptic));
        ExpectEntry(back.At(2), {"M", true, -45.5L, -0.000001L}, "elliptic " + std::to_string(elliptic));
    }
}

TEST_F(FixFiles, LoadAppendsToTheStore) {
    WriteBytes("b.fix", "B 1N 2E\r\nC 3N 4E\r\n");
    TFixDB store;
    // The entry already in the store must stay in front: loading adds to the end and does not
    // clear first.
    AddNamed(store, {"A"});
    store.LoadFromFile(PathOf("b.fix"));
    EXPECT_EQ(NamesOf(store), (Names{"A", "B", "C"}));
}

TEST_F(FixFiles, SavingAnEmptyStoreGivesAnEmptyFile) {
    // The old content makes sure that saving nothing really empties an existing file instead of
    // leaving it as it was.
    WriteBytes("e.fix", "OLD 1N 2E\r\n");
    TFixDB store;
    store.SaveToFile(PathOf("e.fix"));
    store.SaveToFile(PathOf("new.fix"));
    EXPECT_EQ(ReadBytes("e.fix"), "");
    EXPECT_EQ(ReadBytes("new.fix"), "");
    EXPECT_EQ(FolderEntries(), (Names{"e.fix", "new.fix"}));
}

TEST_F(FixFiles, FilesThatCannotBeOpenedAreClearFailures) {
    // Serves as the folder standing where a file is expected, both for loading and for saving.
    fs::create_directory(folder_ / "sub");
    struct Case {
        const char* name;
        bool save;
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"load a missing file", false, PathOf("none.fix"), "File not found"},
        {"load from a missing folder", false, PathOf("none/a.fix"), "File not found"},
        {"load a folder", false, PathOf("sub"), "File access denied"},
        {"save into a missing folder", true, PathOf("none/a.fix"), "File not found"},
        {"save over a folder", true, PathOf("sub"), "File access denied"},
    };
    for (const Case& c : cases) {
        TFixDB store;
        // The entry must survive a failed load as well as a failed save.
        AddNamed(store, {"KEEP"});
        // The call is made twice, once for the message and once for the exception type, so it must
        // fail the same way each time.
        const auto call = [&] { c.save ? store.SaveToFile(c.path) : store.LoadFromFile(c.path); };
        EXPECT_EQ(FailureText(call), c.message) << c.name;
        EXPECT_THROW(call(), InOutError) << c.name;
        EXPECT_EQ(NamesOf(store), (Names{"KEEP"})) << c.name;
    }
    // Checked after all cases: a failed save may leave neither a target nor a temporary file in
    // the folder.
    EXPECT_EQ(FolderEntries(), (Names{"sub"})) << "nothing created";
    EXPECT_TRUE(fs::is_empty(folder_ / "sub"));
}

TEST_F(FixFiles, AReadFailureOfTheFileRaisesError) {
    // A folder opened as a stream fails on its first read.
    fs::create_directory(folder_ / "sub");
    std::ifstream in(PathOf("sub"), std::ios::binary);
    ASSERT_TRUE(in.is_open());
    TFixDB store;
    EXPECT_EQ(FailureText([&] { ReadFixLines(in, AllFixLines, store); }), "Error reading fix file");
    // Nothing was read, so there is no entry at all, unlike an empty file, which gives one.
    EXPECT_EQ(store.Count(), 0);
}

TEST_F(FixFiles, AFailedSaveLeavesTheOldFileAndNoTemporary) {
    const std::string old = "OLD 1N 2E\r\n";
    WriteBytes("keep.fix", old);
    TFixDB store;
    // 2000 lines of 35 bytes make 70000 bytes, far above the limit of 4096 set below, so the save
    // is bound to fail partway.
    for (int i = 0; i < 2000; ++i)
        store.Add(MakeFix("LONGERNAME/XY", 1, 2));

    const std::string message = FailureTextWithFileLimit(4096, [&] { store.SaveToFile(PathOf("keep.fix")); });

    // EFBIG is the system's error for a file that would grow past the size limit. It is shown by
    // number, not by a text of its own.
    EXPECT_EQ(message, "I/O error " + std::to_string(EFBIG));
    // The old file is intact because the new content goes to a temporary file first and takes its
    // place only once complete.
    EXPECT_EQ(ReadBytes("keep.fix"), old);
    EXPECT_EQ(FolderEntries(), (Names{"keep.fix"}));
}

TEST_F(FixFiles, AFailureWhileWritingContentRemovesTheTemporary) {
    WriteBytes("keep.txt", "OLD\r\n");
    const std::string message = FailureText([&] {
        // The callback fails after a line has been written, so a temporary with content exists at
        // that moment and has to be removed. The callback's own error must reach the caller
        // unchanged.
        WriteFileReplacing(PathOf("keep.txt"), [](std::ostream& out) {
            WriteTextLine(out, "NEW");
            throw Error(msgFixFileRead);
        });
    });
    EXPECT_EQ(message, "Error reading fix file");
    EXPECT_EQ(ReadBytes("keep.txt"), "OLD\r\n");
    EXPECT_EQ(FolderEntries(), (Names{"keep.txt"}));
}

TEST_F(FixFiles, ReplacingKeepsPermissionsAndFollowsALink) {
    WriteBytes("target.fix", "OLD\r\n");
    fs::permissions(PathOf("target.fix"),
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Saving goes through this link. Replacing the path as given would turn the link into an
    // ordinary file and leave the target with its old content.
    fs::create_symlink(PathOf("target.fix"), PathOf("link.fix"));
    TFixDB store;
    AddNamed(store, {"A"});
    store.SaveToFile(PathOf("link.fix"));
    EXPECT_TRUE(fs::is_symlink(PathOf("link.fix")));
    EXPECT_EQ(ReadBytes("target.fix"), "A 0.000000N 0.000000E\r\n");
    // The new content arrives in a new file, so the old file's permissions have to be carried over
    // to it.
    EXPECT_EQ(fs::status(PathOf("target.fix")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(), (Names{"link.fix", "target.fix"}));
}

TEST_F(FixFiles, AMillionLinesLoadOneEntryEach) {
    constexpr int Lines = 1000000;
    {
        // Every third line has an unreadable latitude: i = 2 gives entry 3, the first bad one. The
        // last line has i = 999999, which 3 divides, so it is a good one. The scope closes the
        // file before it is loaded.
        std::ofstream out(PathOf("big.fix"), std::ios::binary);
        for (int i = 0; i < Lines; ++i)
            out << (i % 3 == 2 ? "BAD 1Q 2E\r\n" : "P 1N 2E\r\n");
    }
    TFixDB store;
    store.LoadFromFile(PathOf("big.fix"));
    // The bad lines count too; skipping them would leave only about two thirds of the entries.
    ASSERT_EQ(store.Count(), Lines);
    EXPECT_TRUE(store.At(1).Valid);
    EXPECT_FALSE(store.At(3).Valid);
    EXPECT_EQ(store.At(Lines).Name, "P");
    EXPECT_TRUE(store.At(Lines).Valid);
}

} // namespace
