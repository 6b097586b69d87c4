#pragma once
// How far a long load or save has got, and the request to stop it, shared between the thread that does
// the work and the window that shows it. The counters are atomics: the window reads them at any time
// while the work writes them. A load counts bytes of the file read (Total: its size, 0 when unknown); a
// save counts fixes written.
//
// The readers call Step as they go (every block of the file, every batch of points); once a cancel is
// asked for, the reading stops at its next step and the work raises WorkCancelled, which nobody shows.
// What a cancelled load read is thrown away by its caller, so where exactly it stopped does not matter.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <vector>

#include "feedback/Exceptions.h"

// A load given up on the user's request: shown by nobody, like every SilentAbort.
class WorkCancelled : public SilentAbort {};

class WorkProgress {
public:
    void SetTotal(std::uint64_t total) noexcept { total_.store(total, std::memory_order_relaxed); }
    void SetDone(std::uint64_t done) noexcept { done_.store(done, std::memory_order_relaxed); }
    std::uint64_t Total() const noexcept { return total_.load(std::memory_order_relaxed); }
    std::uint64_t Done() const noexcept { return done_.load(std::memory_order_relaxed); }

    // From any thread: the work is to stop as soon as it can.
    void RequestCancel() noexcept { cancel_.store(true, std::memory_order_relaxed); }
    bool CancelRequested() const noexcept { return cancel_.load(std::memory_order_relaxed); }

    // One step of the work: adds amount to Done, waits the test pace (none outside tests), and tells
    // whether the work may go on (false once a cancel was asked for).
    bool Step(std::uint64_t amount = 0);
    // Raises WorkCancelled once a cancel was asked for.
    void Check() const;

    // Tests: every Step of every progress from now on first waits this long, so that a small file takes
    // as long as a large one would. Zero (the default) waits nothing.
    static void SetPace(std::chrono::microseconds pace) noexcept;

private:
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> total_{0};
    std::atomic<bool> cancel_{false};
};

// Step and Check where the progress is optional: nothing without one.
inline bool Step(WorkProgress* progress, std::uint64_t amount = 0) {
    return progress == nullptr || progress->Step(amount);
}
inline void Check(const WorkProgress* progress) {
    if (progress != nullptr)
        progress->Check();
}

// A reading buffer over another one that counts the bytes read into a progress, a block at a time, and
// ends the input early (as the end of the file) once a cancel is asked for. Reading through it gives the
// same bytes as reading the source.
class ProgressInput : public std::streambuf {
public:
    // Bytes read from source at once, and so between two steps of the progress.
    static constexpr std::size_t Block = std::size_t{1} << 16;

    ProgressInput(std::streambuf& source, WorkProgress& progress);

protected:
    int_type underflow() override;
    std::streamsize xsgetn(char* s, std::streamsize n) override;

private:
    std::streambuf& source_;
    WorkProgress& progress_;
    std::vector<char> block_;
};

// The size of the file in bytes, 0 when it cannot be told (a pipe, a device).
std::uint64_t FileSizeOf(const std::string& fileName);

// A file opened for reading (OpenForReading, which raises what it raises) and, when a progress is given,
// read through a ProgressInput, the progress's Total set to totalPerByte times the file's size.
class CountedFile {
public:
    CountedFile(const std::string& fileName, WorkProgress* progress, std::uint64_t totalPerByte = 1);
    CountedFile(const CountedFile&) = delete;
    CountedFile& operator=(const CountedFile&) = delete;

    std::istream& Stream() noexcept { return stream_; }

private:
    std::ifstream file_;
    std::optional<ProgressInput> counted_;
    std::istream stream_{nullptr};
};
