#pragma once
// A few threads that share work: the readers of large files make their points, and parse their lines,
// on every core. Every piece of fixdb that runs on several cores runs on one of these. Made for one load
// and ended with it; where no thread can be had, the caller's thread does all.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ParallelWork {
public:
    // One helper thread for every core but the caller's.
    ParallelWork();
    ~ParallelWork();
    ParallelWork(const ParallelWork&) = delete;
    ParallelWork& operator=(const ParallelWork&) = delete;

    // Calls work(begin, end) for consecutive parts of [0, count), on the caller's thread and on the
    // helpers at once, and returns when every part is done. The parts do not overlap, so work may write
    // the items of its own part without a lock. An exception of a part is raised here, after the others
    // have ended.
    void ForEach(std::size_t count, const std::function<void(std::size_t begin, std::size_t end)>& work);

    // Calls work(thread) once on every thread, thread 0 being the caller's and 1 to Threads() - 1 the
    // helpers, all at once, and returns when every call has returned: for work that the threads share
    // out among themselves (a queue they take from). A call's exception is raised here, after the others
    // have returned; nothing stops them meanwhile, so a failing call must first tell the others to end.
    void OnEveryThread(const std::function<void(std::size_t thread)>& work);

    // The threads that share a loop, the caller's included.
    std::size_t Threads() const noexcept { return helpers_.size() + 1; }

private:
    void Help(std::size_t part);
    void RunPart(std::size_t part) noexcept;

    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable finished_;
    std::vector<std::thread> helpers_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t round_ = 0;   // the work being shared, counted from 1
    std::size_t running_ = 0; // helpers still at their part of it
    bool stopping_ = false;
    std::exception_ptr failure_;
};
