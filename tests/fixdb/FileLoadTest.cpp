// Reading a whole fix file in blocks on several threads gives what the line-by-line reader gives: the
// same entries bit for bit, added in the same order, and the same failures.

#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "FixdbTesting.h"
#include "fixdb/FixFile.h"

namespace {

// A store that keeps the order of its Add calls and fails on the given one, as a full one might.
class RecordingStore : public TFixDB {
public:
    // failAt counts Add calls from 1. The default 0 never matches, because the counter is raised
    // before it is compared, so such a store accepts all records.
    explicit RecordingStore(std::size_t failAt = 0) : failAt_(failAt) {}
    void Add(const FixRecord& record) override {
        // Throwing before the base Add keeps the refused record out, so after a failure at call n
        // the store holds n - 1 entries.
        if (++calls_ == failAt_)
            throw Error(msgNameUsed);
        TFixDB::Add(record);
    }

private:
    std::size_t failAt_;
    std::size_t calls_ = 0;
};

// Compares two stores entry by entry and stops after five differences, so one shifted entry in a
// large file does not flood the log.
void ExpectSameEntries(const TFixDB& got, const TFixDB& want, const std::string& where) {
    // A failed ASSERT leaves only this helper, not the calling test. It also keeps the loop from
    // asking want for an entry past its end.
    ASSERT_EQ(got.Count(), want.Count()) << where;
    int reported = 0;
    for (int i = 1; i <= got.Count() && reported < 5; ++i) {
        const FixRecord& a = got.At(i);
        const FixRecord& b = want.At(i);
        // Positions are compared as bits because == would accept 0.0 for -0.0 and hide a
        // difference between the two readers.
        const bool same = a.Name == b.Name && a.Valid == b.Valid &&
                          std::bit_cast<uint64_t>(a.Position.x) == std::bit_cast<uint64_t>(b.Position.x) &&
                          std::bit_cast<uint64_t>(a.Position.y) == std::bit_cast<uint64_t>(b.Position.y) &&
                          std::bit_cast<uint64_t>(a.Position.z) == std::bit_cast<uint64_t>(b.Position.z);
        if (!same) {
            ADD_FAILURE() << where << ": entry " << i << " \"" << a.Name << "\" differs from \"" << b.Name
                          << "\"";
            ++reported;
        }
    }
}

// The whole part lies in 0 to whole - 1, so Decimals(random, 90, 6) gives texts from "0.000000" to
// "89.999999" and stays below the pole.
std::string Decimals(std::mt19937_64& random, int whole, int decimals) {
    std::string text = std::to_string(random() % static_cast<unsigned>(whole));
    text += '.';
    for (int i = 0; i < decimals; ++i)
        text += static_cast<char>('0' + random() % 10);
    return text;
}

// Gives 00 to 59 with the leading zero kept: 7 becomes "07". One draw makes both digits, so the
// value stays valid as minutes or seconds.
std::string TwoDigits(std::mt19937_64& random) {
    const auto n = random() % 60;
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

// Lines of every kind a fix file may hold: written lines, other formats and signs, long, broken and
// binary lines, CR LF and LF endings.
std::string MixedFile(std::size_t lines, uint64_t seed) {
    // The order of the draws inside one chain of + is left to the compiler, so the bytes for a
    // seed may differ between builds. Compare the two readers on the same string, not against
    // stored text.
    std::mt19937_64 random(seed);
    std::string file;
    for (std::size_t n = 0; n < lines; ++n) {
        // Names may repeat within a file; the readers have to keep such duplicates as separate
        // entries.
        const std::string name = "F" + std::to_string(random() % 100000) + (random() % 2 ? "/PL" : "");
        std::string line;
        switch (random() % 10) {
        case 0:
            line = name + " " + TwoDigits(random) + "\xb0" + TwoDigits(random) + "'" + TwoDigits(random) +
                   "\"S " + TwoDigits(random) + "\xc2\xb0" + TwoDigits(random) + "'" + TwoDigits(random) +
                   "\"W";
            break;
        case 1:
            // Infix form, with the letter between degrees and minutes, such as "F7 52N1347
            // 121E00". The leading 1 puts the longitude between 100 and 159 degrees.
            line = name + " " + TwoDigits(random) + "N" + TwoDigits(random) + TwoDigits(random) + " 1" +
                   TwoDigits(random) + "E" + TwoDigits(random);
            break;
        case 2:
            line = name + " -" + Decimals(random, 90, 20) + " +" + Decimals(random, 180, 3);
            break;
        case 3:
            line = name + " 52,5N 21E"; // unreadable coordinates
            break;
        case 4:
            // With no blanks the name runs straight into the latitude, and with many the
            // coordinates lie beyond the 80 characters that are read of a line.
            line = name + std::string(random() % 120, ' ') + Decimals(random, 90, 6) + "N " +
                   Decimals(random, 180, 6) + "W";
            break;
        case 5:
            // The length 9 is needed to carry the NUL byte; without it the string would end after
            // its first two bytes.
            line = random() % 2 ? "" : std::string("\x01\xff\0 1N 2E", 9);
            break;
        default:
            line = name + " " + Decimals(random, 90, 6) + (random() % 2 ? "N " : "S ") +
                   Decimals(random, 180, 6) + (random() % 2 ? "E" : "W");
        }
        file += line;
        // About three lines in four end in CR LF. The last line gets an ending too, so a file of n
        // lines yields n entries.
        file += random() % 4 ? "\r\n" : "\n";
    }
    return file;
}

// Each reader gets its own stream over the same bytes, since the first one would leave a shared
// stream at its end.
void ReadBoth(const std::string& bytes, TFixDB& single, TFixDB& blocks) {
    std::istringstream one(bytes);
    ReadFixLines(one, AllFixLines, single);
    std::istringstream all(bytes);
    ReadAllFixLines(all, blocks);
}

class FileLoad : public FixdbTest {};

TEST_F(FileLoad, BlocksGiveTheEntriesOfTheLineByLineReader) {
    struct Case {
        const char* name;
        std::size_t lines;
        bool elliptic;
    };
    const Case cases[] = {
        {"a few lines, one thread", 50, true},
        {"one block on several threads", 9000, true},
        {"several blocks, geodetic", 70001, true},
        {"several blocks, geocentric", 70001, false},
    };
    for (const Case& c : cases) {
        // Set before both reads, so that they turn latitudes into positions under the same model.
        DisplaySettings.EllipticLatitude = c.elliptic;
        const std::string bytes = MixedFile(c.lines, c.lines);
        TFixDB single, blocks;
        ReadBoth(bytes, single, blocks);
        // Empty and unreadable lines count as well, so the number of entries equals the number of
        // lines generated.
        EXPECT_EQ(blocks.Count(), static_cast<int>(c.lines)) << c.name;
        ExpectSameEntries(blocks, single, c.name);
    }
}

TEST_F(FileLoad, FileEndsAtAndAroundABlockBoundary) {
    struct Case {
        const char* name;
        std::string tail;
    };
    // The body already ends in a line end. So "" adds no entry, while the other two tails add one
    // each: 32767 lines with the unfinished tail make 32768.
    const Case ends[] = {{"line end", ""}, {"no last line end", "X 1N 2E"}, {"empty last line", "\r\n"}};
    for (const std::size_t lines : {32767u, 32768u, 32769u, 65536u}) {
        const std::string body = MixedFile(lines, 3);
        for (const Case& end : ends) {
            const std::string where = std::to_string(lines) + " lines, " + end.name;
            TFixDB single, blocks;
            ReadBoth(body + end.tail, single, blocks);
            ExpectSameEntries(blocks, single, where);
        }
    }
}

TEST_F(FileLoad, AReadFailureRaisesErrorAndKeepsTheLinesBeforeIt) {
    // The failure inside a line, or right after a line end (then the last line is not known to be whole).
    for (const char* tail : {"CUT 5", ""}) {
        // The sizes run from a handful of lines to more than 32768, so the failure also comes
        // after a full block has been read.
        for (const std::size_t lines : {3u, 9000u, 40000u}) {
            const std::string bytes = MixedFile(lines, 9) + tail;
            FailingBuffer oneBuffer(bytes), allBuffer(bytes);
            std::istream one(&oneBuffer), all(&allBuffer);
            TFixDB single, blocks;
            EXPECT_EQ(FailureText([&] { ReadFixLines(one, AllFixLines, single); }), "Error reading fix file");
            EXPECT_EQ(FailureText([&] { ReadAllFixLines(all, blocks); }), "Error reading fix file");
            // Checked after both readers have thrown: the lines before the failure must be stored,
            // and equally many by each.
            ExpectSameEntries(blocks, single, std::to_string(lines) + " lines, tail \"" + tail + "\"");
        }
    }
}

TEST_F(FileLoad, AFailingAddStopsTheReadingThere) {
    const std::string bytes = MixedFile(70000, 21);
    // Refuses the first line, one inside the first block, the first after 32768 lines, and the
    // very last.
    for (const std::size_t failAt : {1u, 5000u, 32769u, 70000u}) {
        std::istringstream one(bytes), all(bytes);
        RecordingStore single(failAt), blocks(failAt);
        EXPECT_EQ(FailureText([&] { ReadFixLines(one, AllFixLines, single); }),
                  "This fix name is already used");
        EXPECT_EQ(FailureText([&] { ReadAllFixLines(all, blocks); }), "This fix name is already used");
        // Lines after the refused one may already be parsed by then, but none may reach the store:
        // failing at 32769 leaves exactly 32768 entries.
        EXPECT_EQ(blocks.Count(), static_cast<int>(failAt - 1));
        ExpectSameEntries(blocks, single, "failing add " + std::to_string(failAt));
    }
}

TEST_F(FileLoad, LoadFromFileReadsEveryLineThroughTheVirtualAdd) {
    const std::string bytes = MixedFile(20000, 33);
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tellarc-fileload-" + std::to_string(getpid()) + ".fix"))
            .string();
    {
        // The inner scope closes the stream, so all bytes are in the file before it is loaded.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The failure serves as a probe. The 20000th line raises it only if the load calls the
    // overridden Add once for each line.
    RecordingStore loaded(20000);
    EXPECT_EQ(FailureText([&] { loaded.LoadFromFile(path); }), "This fix name is already used");
    std::filesystem::remove(path);
    TFixDB single;
    std::istringstream in(bytes);
    // Reads one line fewer than the file has, which is what the loaded store keeps when its last
    // Add is refused.
    ReadFixLines(in, 19999, single);
    ExpectSameEntries(loaded, single, "loaded");
}

} // namespace
