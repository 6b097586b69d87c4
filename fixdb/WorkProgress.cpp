/*
 * Cancelling is cooperative: ProgressInput takes a step before it fetches each block, and a
 * refused step looks to the reader like the end of the file, so only the cancel flag, which Check
 * turns into an exception, tells a cancelled load from a complete one. CountedFile puts that
 * buffer between the file and the stream it hands out, or joins the two directly when there is no
 * progress.
 */
#include "fixdb/WorkProgress.h"

#include "fixdb/TextFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

std::atomic<std::int64_t> PaceMicroseconds{0};

} // namespace

bool WorkProgress::Step(std::uint64_t amount) {
    if (amount != 0)
        done_.fetch_add(amount, std::memory_order_relaxed);
    if (const std::int64_t pace = PaceMicroseconds.load(std::memory_order_relaxed); pace > 0)
        std::this_thread::sleep_for(std::chrono::microseconds(pace));
    return !CancelRequested();
}

void WorkProgress::Check() const {
    if (CancelRequested())
        throw WorkCancelled();
}

void WorkProgress::SetPace(std::chrono::microseconds pace) noexcept {
    PaceMicroseconds.store(pace.count(), std::memory_order_relaxed);
}

ProgressInput::ProgressInput(std::streambuf& source, WorkProgress& progress)
    : source_(source), progress_(progress), block_(Block) {}

ProgressInput::int_type ProgressInput::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!progress_.Step())
        return traits_type::eof();
    // A failure of the source's reading raises here as it would there; the stream turns it into badbit.
    const std::streamsize got = source_.sgetn(block_.data(), static_cast<std::streamsize>(block_.size()));
    if (got <= 0)
        return traits_type::eof();
    // Counted after the read because the last block is usually short: a file of 70000 bytes brings
    // Done to 65536, then to 70000.
    progress_.SetDone(progress_.Done() + static_cast<std::uint64_t>(got));
    setg(block_.data(), block_.data(), block_.data() + got);
    return traits_type::to_int_type(*gptr());
}

std::streamsize ProgressInput::xsgetn(char* s, std::streamsize n) {
    // Through the block, so that every byte is counted and every block is a step.
    std::streamsize copied = 0;
    while (copied < n) {
        // underflow refills the block without consuming anything; at the end or on a cancel the
        // loop stops and the count returned is short.
        if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof()))
            break;
        const std::streamsize part = std::min<std::streamsize>(n - copied, egptr() - gptr());
        traits_type::copy(s + copied, gptr(), static_cast<std::size_t>(part));
        // The cast to int cannot overflow, as part is at most one block.
        gbump(static_cast<int>(part));
        copied += part;
    }
    return copied;
}

std::uint64_t FileSizeOf(const std::string& fileName) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(fileName, failed))
        return 0;
    const std::uintmax_t size = std::filesystem::file_size(fileName, failed);
    return failed ? 0 : static_cast<std::uint64_t>(size);
}

CountedFile::CountedFile(const std::string& fileName, WorkProgress* progress, std::uint64_t totalPerByte)
    : file_(OpenForReading(fileName)) {
    std::streambuf* source = file_.rdbuf();
    if (progress) {
        progress->SetTotal(totalPerByte * FileSizeOf(fileName));
        source = &counted_.emplace(*source, *progress);
    }
    // stream_ was built without a buffer and so has badbit set; rdbuf also clears that state.
    stream_.rdbuf(source);
}
