/*
 * Runs one work function on a fixed set of threads, round by round. OnEveryThread publishes a
 * pointer to the work, advances round_ and wakes the helpers, runs part 0 itself and waits until
 * running_ is back at 0; ForEach is built on it. There is one work_ slot, so rounds must not
 * overlap.
 */
#include "fixdb/ParallelWork.h"

#include <system_error>

#include "settings/DisplaySettings.h"

ParallelWork::ParallelWork() {
    const unsigned cores = std::thread::hardware_concurrency();
    // Counting from 1 leaves a core to the caller; a core count of 0 (unknown) starts no helper.
    for (unsigned part = 1; part < cores; ++part) {
        try {
            // The helpers work under the settings of the thread that made them.
            helpers_.emplace_back([this, part, settings = DisplaySettings] {
                DisplaySettings = settings;
                Help(part);
            });
        } catch (const std::system_error&) {
            break; // no more threads to be had: those started and the caller's do the work
        }
    }
}

ParallelWork::~ParallelWork() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& helper : helpers_)
        helper.join();
}

void ParallelWork::ForEach(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work) {
    const std::size_t threads = Threads();
    OnEveryThread([&](std::size_t part) {
        // Neighbours share a bound, so nothing is skipped or doubled: 10 items on 4 threads split
        // at 0, 2, 5, 7, 10.
        const std::size_t begin = count * part / threads;
        const std::size_t end = count * (part + 1) / threads;
        if (begin != end)
            work(begin, end);
    });
}

void ParallelWork::OnEveryThread(const std::function<void(std::size_t)>& work) {
    {
        const std::lock_guard lock(mutex_);
        work_ = &work;
        failure_ = nullptr;
        running_ = helpers_.size();
        ++round_;
    }
    started_.notify_all();
    RunPart(0);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    work_ = nullptr;
    if (failure_)
        std::rethrow_exception(failure_);
}

void ParallelWork::RunPart(std::size_t part) noexcept {
    try {
        (*work_)(part);
    } catch (...) {
        const std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::current_exception();
    }
}

void ParallelWork::Help(std::size_t part) {
    std::size_t done = 0; // the last round this helper took part in
    std::unique_lock lock(mutex_);
    for (;;) {
        // Comparing rounds lets a helper that starts waiting after the notification still join,
        // and ignores spurious wakeups.
        started_.wait(lock, [&] { return stopping_ || round_ != done; });
        if (stopping_)
            return;
        done = round_;
        // RunPart locks mutex_ itself to record a failure.
        lock.unlock();
        RunPart(part);
        lock.lock();
        if (--running_ == 0)
            finished_.notify_one();
    }
}
