// The line loader with a parser handed to it: the entries of a one-thread parse, on the caller's thread
// alone for a small file and on several for a large one; a cancel that ends the input part-way; and a
// parser's failure raised at its line, however many threads fail at once.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "FixdbTesting.h"
#include "fixdb/FixFile.h"
#include "fixdb/LineLoader.h"
#include "fixdb/TextFiles.h"
#include "fixdb/WorkProgress.h"

namespace {

constexpr std::size_t MaxLine = 81;
constexpr int16_t ReadFailure = 7;

// Line n (from 1) of a file with good and bad lines: coordinates, unreadable coordinates, an empty line,
// a name alone, and a line longer than is kept whose cut splits its coordinates.
std::string LineOf(std::size_t n) {
    const std::string name = "P" + std::to_string(n);
    switch (n % 5) {
    case 0:
        return name + " 52.229676N 21.0" + std::to_string(n % 997) + "E";
    case 1:
        return name + " 1Q 2E";
    case 2:
        return n % 2 ? "" : name;
    case 3:
        return name + std::string(MaxLine - name.size() - 3, ' ') + "1N 2E";
    default:
        return name + " " + std::to_string(n % 90) + ".5S " + std::to_string(n % 180) + "W";
    }
}

std::string FileOf(std::size_t lines, bool lastLineEnd = true) {
    std::string file;
    for (std::size_t n = 1; n <= lines; ++n) {
        file += LineOf(n);
        if (n < lines || lastLineEnd)
            file += n % 3 ? "\r\n" : "\n";
    }
    return file;
}

// The fix file's own parse of a line, and the threads it ran on.
class CountingParser {
public:
    CountingParser()
        : parse_([this](std::string& line, FixRecord& entry) {
              Note();
              if (line.size() > MaxLine - 1)
                  line.resize(MaxLine - 1);
              PrepareFixLine(line);
              ParseFixLine(line, entry);
          }) {}
    const LineParser& Parse() const { return parse_; }
    std::size_t Threads() {
        const std::lock_guard lock(mutex_);
        return threads_.size();
    }

private:
    void Note() {
        const std::lock_guard lock(mutex_);
        threads_.insert(std::this_thread::get_id());
    }
    std::mutex mutex_;
    std::set<std::thread::id> threads_;
    LineParser parse_;
};

// The entries of the same lines, read and parsed one after another on this thread.
void ReadOneByOne(const std::string& bytes, const LineParser& parse, TFixDB& store) {
    std::istringstream in(bytes);
    std::string line;
    FixRecord entry;
    while (ReadTextLine(in, line, MaxLine)) {
        parse(line, entry);
        store.Add(entry);
        if (in.eof())
            return;
    }
    throw Error(ReadFailure);
}

// got's entries are the first of want's, bit for bit.
void ExpectFirstEntries(const TFixDB& got, const TFixDB& want, const std::string& where) {
    ASSERT_LE(got.Count(), want.Count()) << where;
    for (int i = 1; i <= got.Count(); ++i) {
        const FixRecord& a = got.At(i);
        const FixRecord& b = want.At(i);
        ASSERT_TRUE(a.Name == b.Name && a.Valid == b.Valid &&
                    std::bit_cast<uint64_t>(a.Position.x) == std::bit_cast<uint64_t>(b.Position.x) &&
                    std::bit_cast<uint64_t>(a.Position.y) == std::bit_cast<uint64_t>(b.Position.y) &&
                    std::bit_cast<uint64_t>(a.Position.z) == std::bit_cast<uint64_t>(b.Position.z))
            << where << ": entry " << i << " \"" << a.Name << "\", not \"" << b.Name << "\"";
    }
}

class LineLoaderTest : public FixdbTest {};

TEST_F(LineLoaderTest, EntriesOfAOneThreadParseAndThreadsOnlyForALargeFile) {
    struct Case {
        std::size_t lines;
        bool lastLineEnd;
        bool shared; // parsed on more than the caller's thread
    };
    const Case cases[] = {
        {0, false, false},
        {1, true, false},
        {ChunkLines, false, false},
        {ThreadedFromLines, true, false},
        {ThreadedFromLines, false, false},
        {200 * ChunkLines + 16, true, true},
        {200 * ChunkLines + 16, false, true},
    };
    for (const Case& c : cases) {
        const std::string where =
            std::to_string(c.lines) + " lines" + (c.lastLineEnd ? ", last line ended" : ", last line open");
        const std::string bytes = FileOf(c.lines, c.lastLineEnd);
        CountingParser parser;
        TFixDB loaded, single;
        std::istringstream in(bytes);
        LoadLines(in, MaxLine, parser.Parse(), ReadFailure, loaded);
        ReadOneByOne(bytes, CountingParser().Parse(), single);
        EXPECT_EQ(loaded.Count(), single.Count()) << where;
        EXPECT_EQ(loaded.Count(), static_cast<int>(std::max<std::size_t>(c.lines, 1))) << where;
        ExpectFirstEntries(loaded, single, where);
        if (!c.shared) {
            EXPECT_EQ(parser.Threads(), 1u) << where;
        } else if (std::thread::hardware_concurrency() > 1) {
            EXPECT_GT(parser.Threads(), 1u) << where;
        }
    }
}

// Asks for a cancel when the given entry is added, as the window's button would while a load runs.
class CancellingStore : public TFixDB {
public:
    CancellingStore(WorkProgress& progress, int cancelAt) : progress_(progress), cancelAt_(cancelAt) {}
    void Add(const FixRecord& record) override {
        TFixDB::Add(record);
        if (Count() == cancelAt_)
            progress_.RequestCancel();
    }

private:
    WorkProgress& progress_;
    int cancelAt_;
};

TEST_F(LineLoaderTest, ACancelEndsTheLoadPartWayWithTheEntriesOfTheLinesRead) {
    constexpr std::size_t Lines = 400 * ChunkLines;
    const std::string bytes = FileOf(Lines);
    TFixDB single;
    ReadOneByOne(bytes, CountingParser().Parse(), single);
    for (const int cancelAt : {10, 3 * static_cast<int>(ThreadedFromLines)}) {
        const std::string where = "cancel at " + std::to_string(cancelAt);
        WorkProgress progress;
        std::stringbuf source(bytes);
        ProgressInput counted(source, progress);
        std::istream in(&counted);
        CancellingStore loaded(progress, cancelAt);
        LoadLines(in, MaxLine, CountingParser().Parse(), ReadFailure, loaded);
        EXPECT_GE(loaded.Count(), cancelAt) << where;
        EXPECT_LT(loaded.Count(), static_cast<int>(Lines / 2)) << where;
        // The input ends at a block's end, which may cut the last line read.
        ASSERT_GE(loaded.Count(), 1) << where;
        TFixDB whole;
        for (int i = 1; i < loaded.Count(); ++i)
            whole.Add(loaded.At(i));
        ExpectFirstEntries(whole, single, where);
        EXPECT_THROW(progress.Check(), WorkCancelled) << where;
    }
}

// Raises at every line from the given one on: the line number is the name's.
LineParser FailingFrom(std::size_t failFrom) {
    return [failFrom](std::string& line, FixRecord& entry) {
        const std::size_t n = std::stoul(line.substr(1, line.find(' ') - 1));
        if (n >= failFrom)
            throw std::runtime_error("line " + std::to_string(n));
        PrepareFixLine(line);
        ParseFixLine(line, entry);
    };
}

TEST_F(LineLoaderTest, AParserFailureIsRaisedAtItsLineWithTheLinesBeforeIt) {
    constexpr std::size_t Lines = 120 * ChunkLines;
    std::string bytes;
    for (std::size_t n = 1; n <= Lines; ++n)
        bytes += "P" + std::to_string(n) + " " + std::to_string(n % 90) + "N 2E\r\n";
    TFixDB single;
    ReadOneByOne(bytes, FailingFrom(Lines + 1), single);
    for (const std::size_t failFrom : {std::size_t{1}, std::size_t{10}, ThreadedFromLines - 1,
                                       ThreadedFromLines + 1, 3 * ThreadedFromLines + 5, Lines}) {
        const std::string where = "failing from line " + std::to_string(failFrom);
        std::istringstream in(bytes);
        TFixDB loaded;
        std::string raised = "(nothing raised)";
        try {
            LoadLines(in, MaxLine, FailingFrom(failFrom), ReadFailure, loaded);
        } catch (const std::runtime_error& e) {
            raised = e.what();
        }
        EXPECT_EQ(raised, "line " + std::to_string(failFrom)) << where;
        EXPECT_EQ(loaded.Count(), static_cast<int>(failFrom - 1)) << where;
        ExpectFirstEntries(loaded, single, where);
    }
}

} // namespace
