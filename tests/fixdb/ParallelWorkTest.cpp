// The threads that share a loop: every item once, whatever the count, and a part's failure raised to
// the caller after the others ended; work on every thread: each thread once, the caller's as thread 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "fixdb/ParallelWork.h"

namespace {

// The counts cover no items, fewer items than a machine may have threads, and 100003, a prime that
// no set of two or more threads can split evenly. The visits are plain ints: parts that do not
// overlap touch different elements, and an item missed or taken twice leaves a value other than 1.
TEST(ParallelWork, EveryItemOnceForAnyCount) {
    ParallelWork work;
    for (const std::size_t count : {0u, 1u, 2u, 7u, 1000u, 100003u}) {
        std::vector<int> visits(count, 0);
        work.ForEach(count, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i)
                ++visits[i];
        });
        EXPECT_EQ(std::count(visits.begin(), visits.end(), 1), static_cast<long>(count)) << count;
    }
}

TEST(ParallelWork, AFailingPartIsRaisedAfterTheOthersEnded) {
    ParallelWork work;
    std::atomic<std::size_t> done{0};
    // With 4 threads this is 256 items in even parts of 64. The part that starts at 0 throws
    // before it adds its 64, so done must end at 192.
    const std::size_t count = 64 * work.Threads();
    EXPECT_THROW(work.ForEach(count,
                              [&](std::size_t begin, std::size_t end) {
                                  if (begin == 0)
                                      throw std::runtime_error("part failed");
                                  done += end - begin;
                              }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), count - count / work.Threads());
    // The threads are still there for the next loop.
    std::atomic<std::size_t> again{0};
    work.ForEach(count, [&](std::size_t begin, std::size_t end) { again += end - begin; });
    EXPECT_EQ(again.load(), count);
}

TEST(ParallelWork, EveryThreadOnceTheCallersFirstAndAFailureAfterTheOthersReturned) {
    ParallelWork work;
    // Each thread writes only the slot of its own number, so these two vectors need no lock; only
    // the shared counter is atomic.
    std::vector<int> calls(work.Threads(), 0);
    std::vector<std::thread::id> ids(work.Threads());
    std::atomic<std::size_t> returned{0};
    const auto each = [&](std::size_t thread) {
        ++calls[thread];
        ids[thread] = std::this_thread::get_id();
        if (thread == 0)
            throw std::runtime_error("the caller's part failed");
        // The caller's part has thrown by now, so raising it without waiting would leave returned
        // short of Threads() - 1.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ++returned;
    };
    EXPECT_THROW(work.OnEveryThread(each), std::runtime_error);
    EXPECT_EQ(returned.load(), work.Threads() - 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 1), static_cast<long>(work.Threads()));
    EXPECT_EQ(ids[0], std::this_thread::get_id());
    // Sorting brings equal ids together for unique, and loses which thread had which slot, so
    // ids[0] is compared before it.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace
