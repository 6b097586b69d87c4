#include "fixdb/LineLoader.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "feedback/Messages.h"
#include "fixdb/ParallelWork.h"
#include "fixdb/TextFiles.h"

namespace {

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
    void Parse(const LineParser& parse) {
        std::string line;
        try {
            entries.resize(ends.size());
            for (std::size_t begin = 0; made < ends.size(); begin = ends[made++]) {
                line.assign(text, begin, ends[made] - begin);
                parse(line, entries[made]);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
};

class LineLoader {
public:
    LineLoader(std::istream& in, std::size_t maxLine, const LineParser& parse, int16_t readFailure,
               TFixDB& store)
        : in_(in), maxLine_(maxLine), parse_(parse), readFailure_(readFailure), store_(store) {}
    LineLoader(const LineLoader&) = delete;
    LineLoader& operator=(const LineLoader&) = delete;

    void Run() {
        if (!ReadAndAdd(0))
            return;
        ParallelWork threads;
        threads.OnEveryThread([this, helpers = threads.Threads() - 1](std::size_t thread) {
            if (thread == 0)
                Lead(helpers);
            else
                Help();
        });
    }

private:
    // Reads the rest of the file and adds its entries, holding at most one chunk, or ChunksPerThread
    // for each helper, read and not yet added. Alone (no helpers, before the threads start), returns
    // true as soon as the file is large enough to share, with more to read.
    bool ReadAndAdd(std::size_t helpers) {
        const std::size_t held = std::max<std::size_t>(1, helpers * ChunksPerThread);
        for (bool more = true; more;) {
            more = ReadChunk();
            if (!shared_ && more && linesRead_ >= ThreadedFromLines)
                return true;
            while (pending_.size() > held)
                AddFirst();
        }
        while (!pending_.empty())
            AddFirst();
        return false;
    }

    // The calling thread once the file is shared: reads and adds, and whatever way it ends, lets the
    // helpers go.
    void Lead(std::size_t helpers) {
        struct Release {
            LineLoader& loader;
            ~Release() { loader.StopHelpers(); }
        } release{*this};
        shared_ = true;
        ReadAndAdd(helpers);
    }

    // Reads the next chunk into pending_; false when nothing follows it (the end, or a failure).
    bool ReadChunk() {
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
            if (!ReadTextLine(in_, line_, maxLine_)) {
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
        const bool more = !chunk->readFailed && !chunk->last;
        linesRead_ += chunk->ends.size();
        {
            const std::lock_guard lock(mutex_);
            pending_.push_back(std::move(chunk));
        }
        workReady_.notify_one();
        return more;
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
            chunk->Parse(parse_);
        for (std::size_t i = 0; i < chunk->made; ++i)
            store_.Add(chunk->entries[i]);
        if (chunk->failure)
            std::rethrow_exception(chunk->failure);
        if (chunk->readFailed)
            throw Error(readFailure_);
        const std::lock_guard lock(mutex_);
        spare_.push_back(std::move(pending_.front()));
        pending_.pop_front();
    }

    void StopHelpers() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        workReady_.notify_all();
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
            chunk->Parse(parse_);
            lock.lock();
            chunk->done = true;
            chunkDone_.notify_all();
        }
    }

    std::istream& in_;
    const std::size_t maxLine_;
    const LineParser& parse_;
    const int16_t readFailure_;
    TFixDB& store_;
    std::string line_;
    std::size_t linesRead_ = 0;
    bool shared_ = false; // the helpers have started
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable chunkDone_;
    std::deque<std::unique_ptr<Chunk>> pending_; // read, not yet added, in file order
    std::vector<std::unique_ptr<Chunk>> spare_;
    bool stopping_ = false;
};

} // namespace

void LoadLines(std::istream& in, std::size_t maxLine, const LineParser& parse, int16_t readFailure,
               TFixDB& store) {
    LineLoader loader(in, maxLine, parse, readFailure, store);
    loader.Run();
}
