#include "fixdb/FixFile.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "coordtext/NumberText.h"
#include "coordtext/StringRoutines.h"
#include "feedback/Messages.h"
#include "fixdb/TextFiles.h"
#include "geodesy/Coordinates.h"
#include "settings/DisplaySettings.h"

int16_t msgFixFileRead = 0;
int16_t msgFixFileWrite = 0;
int16_t msgNameUsed = 0;

void InitFixFiles() {
    static constexpr std::string_view kRead = "Error reading fix file";
    static constexpr std::string_view kWrite = "Error writing fix file";
    static constexpr std::string_view kNameUsed = "This fix name is already used";
    msgFixFileRead = AddMessage(kRead);
    msgFixFileWrite = AddMessage(kWrite);
    msgNameUsed = AddMessage(kNameUsed);
}

namespace {

constexpr std::string_view Utf8DegreeSign = "\xC2\xB0";
constexpr char DosDegreeSign = static_cast<char>(248);
constexpr char WindowsDegreeSign = static_cast<char>(176);

// True when cutting text to length characters splits a word (a run of non-blanks).
bool CutsWord(std::string_view text, std::size_t length) {
    return length > 0 && text.size() > length && text[length] != Blank && text[length - 1] != Blank;
}

// Magnitude in degrees, 6 decimals, right-aligned in width, then the hemisphere letter of the value as
// written: one that rounds to 0.000000 is north or east, as it reads back.
std::string CoordinateField(long double angle, bool isLongitude, int width) {
    std::string text = FixedText(std::fabs(angle) * DegreesPerRadian, width, 6);
    text += HemisphereLetter(ShowsZero(text) ? 0.0L : angle, isLongitude);
    return text;
}

void EntryOfLine(std::string& line, FixRecord& entry);

// Lines read as one piece of work when a whole file is loaded; the lines after which helper threads
// start; the pieces held at most between reading and adding, per thread.
constexpr std::size_t ChunkLines = 1024;
constexpr std::size_t ThreadedFromLines = 4096;
constexpr std::size_t ChunksPerThread = 4;

// Consecutive lines of a file and, once parsed, their entries.
struct Chunk {
    std::string text;              // the lines one after another, as read
    std::vector<std::size_t> ends; // where each line ends in text
    std::vector<FixRecord> entries;
    std::size_t made = 0;       // entries made, from the first on
    std::exception_ptr failure; // what the line after them raised, if one did
    bool readFailed = false;    // reading failed after the last line
    bool last = false;          // the file ends with the last line
    bool claimed = false;       // a thread parses it or has parsed it
    bool done = false;

    void Clear() {
        text.clear();
        ends.clear();
        made = 0;
        failure = nullptr;
        readFailed = last = claimed = done = false;
    }

    // Makes the entries in file order, stopping at the first line that raises.
    void Parse() {
        std::string line;
        try {
            entries.resize(ends.size());
            for (std::size_t begin = 0; made < ends.size(); begin = ends[made++]) {
                line.assign(text, begin, ends[made] - begin);
                EntryOfLine(line, entries[made]);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
};

// Reads a whole file into a store: this thread reads the lines in chunks and adds the entries in file
// order, while, for a large file, helper threads parse the chunks in between. The entries, the order
// of the Add calls and the failures are those of reading line by line.
class FileLoader {
public:
    FileLoader(std::istream& in, TFixDB& store) : in_(in), store_(store) {}
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;
    ~FileLoader() { StopHelpers(); }

    void Run() {
        std::size_t linesRead = 0;
        for (bool more = true; more;) {
            std::unique_ptr<Chunk> chunk = ReadChunk();
            more = !chunk->readFailed && !chunk->last;
            linesRead += chunk->ends.size();
            {
                const std::lock_guard lock(mutex_);
                pending_.push_back(std::move(chunk));
            }
            workReady_.notify_one();
            if (helpers_.empty() && more && linesRead >= ThreadedFromLines)
                StartHelpers();
            while (pending_.size() > std::max<std::size_t>(1, helpers_.size() * ChunksPerThread))
                AddFirst();
        }
        while (!pending_.empty())
            AddFirst();
    }

private:
    std::unique_ptr<Chunk> ReadChunk() {
        std::unique_ptr<Chunk> chunk;
        {
            const std::lock_guard lock(mutex_);
            if (!spare_.empty()) {
                chunk = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        if (!chunk)
            chunk = std::make_unique<Chunk>();
        chunk->Clear();
        while (chunk->ends.size() < ChunkLines) {
            if (!ReadTextLine(in_, line_, MaxFixLine + 1)) {
                chunk->readFailed = true;
                break;
            }
            chunk->text += line_;
            chunk->ends.push_back(chunk->text.size());
            if (in_.eof()) {
                chunk->last = true;
                break;
            }
        }
        return chunk;
    }

    // Adds the entries of the first chunk waiting, parsing it here when no helper has taken it, and
    // raises what reading it ended with.
    void AddFirst() {
        Chunk* chunk = nullptr;
        bool parseHere = false;
        {
            std::unique_lock lock(mutex_);
            chunk = pending_.front().get();
            if (!chunk->claimed) {
                chunk->claimed = true;
                parseHere = true;
            } else {
                chunkDone_.wait(lock, [chunk] { return chunk->done; });
            }
        }
        if (parseHere)
            chunk->Parse();
        for (std::size_t i = 0; i < chunk->made; ++i)
            store_.Add(chunk->entries[i]);
        if (chunk->failure)
            std::rethrow_exception(chunk->failure);
        if (chunk->readFailed)
            throw Error(msgFixFileRead);
        const std::lock_guard lock(mutex_);
        spare_.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }

    void StartHelpers() {
        const unsigned cores = std::thread::hardware_concurrency();
        for (unsigned i = 1; i < cores; ++i) {
            try {
                // The helpers parse under this thread's settings (the latitude definition).
                helpers_.emplace_back([this, settings = DisplaySettings] {
                    DisplaySettings = settings;
                    Help();
                });
            } catch (const std::system_error&) {
                break; // no more threads to be had: those started and this one do the work
            }
        }
    }

    void StopHelpers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workReady_.notify_all();
        for (std::thread& helper : helpers_)
            helper.join();
    }

    // A helper thread: parses chunks nobody has taken, in file order, until the loader stops.
    void Help() {
        std::unique_lock lock(mutex_);
        for (;;) {
            Chunk* chunk = nullptr;
            workReady_.wait(lock, [&] {
                if (stopping_)
                    return true;
                for (const auto& waiting : pending_) {
                    if (!waiting->claimed) {
                        chunk = waiting.get();
                        return true;
                    }
                }
                return false;
            });
            if (chunk == nullptr)
                return;
            chunk->claimed = true;
            lock.unlock();
            chunk->Parse();
            lock.lock();
            chunk->done = true;
            chunkDone_.notify_all();
        }
    }

    std::istream& in_;
    TFixDB& store_;
    std::string line_;
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable chunkDone_;
    std::deque<std::unique_ptr<Chunk>> pending_; // read, not yet added, in file order
    std::vector<std::unique_ptr<Chunk>> spare_;
    std::vector<std::thread> helpers_;
    bool stopping_ = false;
};

// The entry of one line as read (at most MaxFixLine + 1 characters): cut, prepared and parsed.
void EntryOfLine(std::string& line, FixRecord& entry) {
    // One character more than is kept shows whether the line's cut splits a word.
    const bool wordCut = CutsWord(line, MaxFixLine);
    if (line.size() > MaxFixLine)
        line.resize(MaxFixLine);
    PrepareFixLine(line);
    ParseFixLine(line, entry);
    if (wordCut && line.size() <= FixLineParseLength && entry.Valid) {
        // The cut word is the line's last one and took part in the coordinates.
        entry.Valid = false;
        entry.Position = Vector{};
    }
}

} // namespace

void PrepareFixLine(std::string& line) {
    NormalizeBlanks(line, true);
    // One pass for the three replacements; the two bytes of the UTF-8 sign become one character.
    std::size_t kept = 0;
    for (std::size_t at = 0; at < line.size(); ++at) {
        char c = line[at];
        if (c == Utf8DegreeSign[0] && at + 1 < line.size() && line[at + 1] == Utf8DegreeSign[1]) {
            c = DegreeMark;
            ++at;
        } else if (c == DosDegreeSign || c == WindowsDegreeSign) {
            c = DegreeMark;
        } else if (c == ',') {
            c = '/';
        }
        line[kept++] = c;
    }
    line.resize(kept);
}

void ParseFixLine(std::string_view text, FixRecord& record) {
    ClearFixRecord(record);
    // A cut through a word leaves a coordinate without its end: "19.5W" would read as "19.5", east.
    const bool wordCut = CutsWord(text, FixLineParseLength);
    text = text.substr(0, FixLineParseLength);
    const std::size_t blank = text.find(Blank);
    std::string name(text.substr(0, blank));
    SetFixName(name, record);
    if (blank == std::string_view::npos || wordCut)
        return;
    record.Valid = ParseLatLon(text.substr(blank + 1), record);
    if (!record.Valid)
        record.Position = Vector{};
}

std::string FixFileLine(const FixRecord& record) {
    std::string line;
    if (record.Valid) {
        // A name that is empty in its stored form is written as "/", which reads back as that name:
        // without it the latitude would take the name's place.
        line = record.Name.empty() ? std::string("/") : record.Name;
        line += Blank;
        line += CoordinateField(Latitude(record.Position), false, 10);
        line += Blank;
        line += CoordinateField(Longitude(record.Position), true, 11);
        NormalizeBlanks(line, false);
    } else {
        // The name alone: without a blank it cannot read as coordinates, so it stays invalid.
        line = record.Name.substr(0, record.Name.find(Blank));
    }
    if (line.size() > MaxFixLine)
        line.resize(MaxFixLine);
    return line;
}

void ReadFixLines(std::istream& in, std::size_t maxLines, TFixDB& store) {
    FixRecord work;
    std::string line;
    for (std::size_t n = 0; n < maxLines; ++n) {
        if (!ReadTextLine(in, line, MaxFixLine + 1))
            throw Error(msgFixFileRead);
        EntryOfLine(line, work);
        store.Add(work);
        if (in.eof())
            break;
    }
}

void ReadAllFixLines(std::istream& in, TFixDB& store) {
    FileLoader loader(in, store);
    loader.Run();
}

void WriteFixLines(std::ostream& out, const TFixDB& store, WorkProgress* progress) {
    if (progress)
        progress->SetTotal(static_cast<std::uint64_t>(store.Count()));
    for (int i = 1; i <= store.Count(); ++i) {
        WriteTextLine(out, FixFileLine(store.At(i)));
        if (i % FixesPerStep == 0)
            Step(progress, FixesPerStep);
    }
    if (progress)
        progress->SetDone(static_cast<std::uint64_t>(store.Count()));
}
