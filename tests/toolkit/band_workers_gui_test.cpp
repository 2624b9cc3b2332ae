// Work shared out in bands: the bands cut the range without gaps or overlaps (the threads woken
// ahead of a run or not), no worker runs two at once, the calling thread is worker 0, small counts
// stay on it, a failing band is reported once all bands are done, and without threads to be had the
// calling thread does it all.
#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/support/address_space_cap.h"
#include "toolkit/band_workers.h"

using toolkit::BandWorkers;

TEST(BandWorkers, BandsCutTheRangeAndNoWorkerRunsTwoAtOnce) {
    BandWorkers workers(4);
    struct Case {
        int count;
        int minPerBand;
    };
    for (const Case& c :
         {Case{0, 1}, Case{1, 1}, Case{7, 1}, Case{1000, 10}, Case{1000, 400}, Case{1003, 1}}) {
        std::mutex mutex;
        std::vector<std::pair<int, int>> bands;
        std::vector<std::atomic<bool>> busy(static_cast<size_t>(workers.maxWorkers()));
        bool overlapped = false;
        bool outOfRange = false;
        if (c.count % 2) workers.prepare();  // the threads wait awake for the run
        workers.run(c.count, c.minPerBand, [&](int worker, int first, int end) {
            if (worker < 0 || worker >= workers.maxWorkers()) {
                outOfRange = true;
                return;
            }
            if (busy[static_cast<size_t>(worker)].exchange(true)) overlapped = true;
            QThread::usleep(200);
            busy[static_cast<size_t>(worker)] = false;
            const std::lock_guard lock(mutex);
            bands.emplace_back(first, end);
        });
        EXPECT_FALSE(overlapped) << c.count;
        EXPECT_FALSE(outOfRange) << c.count;
        std::sort(bands.begin(), bands.end());
        EXPECT_EQ(static_cast<int>(bands.size()), workers.bandsFor(c.count, c.minPerBand));
        int next = 0;
        for (auto [first, end] : bands) {
            EXPECT_EQ(first, next) << c.count;
            EXPECT_LT(first, end) << c.count;
            next = end;
        }
        EXPECT_EQ(next, c.count);
    }
}

// Woken ahead and left waiting past the time they stay awake, the threads sleep again and still
// take their bands; destroyed while awake, they end.
TEST(BandWorkers, ThreadsWokenAheadTakeTheNextRunLateOrSoon) {
    BandWorkers workers(4);
    if (workers.maxWorkers() < 2) GTEST_SKIP() << "a single core";
    workers.run(64, 1, [](int, int, int) {});  // the first run starts no threads
    workers.prepare();
    QThread::msleep(20);
    std::atomic<bool> helped = false;
    workers.run(64, 1, [&](int worker, int, int) {
        QThread::usleep(500);
        if (worker > 0) helped = true;
    });
    EXPECT_TRUE(helped);
    BandWorkers awake(4);
    awake.run(64, 1, [](int, int, int) {});
    awake.run(64, 1, [](int, int, int) {});
    awake.prepare();
}

TEST(BandWorkers, TheCallingThreadIsWorkerZeroAndTakesSmallCountsAlone) {
    BandWorkers workers(4);
    QThread* const caller = QThread::currentThread();
    std::atomic<bool> zeroElsewhere = false;
    std::atomic<bool> othersHere = false;
    workers.run(4000, 10, [&](int worker, int, int) {
        const bool here = QThread::currentThread() == caller;
        if (worker == 0 && !here) zeroElsewhere = true;
        if (worker != 0 && here) othersHere = true;
    });
    EXPECT_FALSE(zeroElsewhere);
    EXPECT_FALSE(othersHere);
    bool small = false;
    workers.run(999, 1000, [&](int worker, int first, int end) {
        small = worker == 0 && first == 0 && end == 999 && QThread::currentThread() == caller;
    });
    EXPECT_TRUE(small);
}

TEST(BandWorkers, AFailingBandIsRethrownAfterAllHaveRun) {
    BandWorkers workers(4);
    const int bands = workers.bandsFor(4000, 100);
    std::atomic<int> finished = 0;
    EXPECT_THROW(workers.run(4000, 100,
                             [&](int, int first, int) {
                                 if (first == 0) throw std::runtime_error("band failed");
                                 QThread::msleep(2);
                                 ++finished;
                             }),
                 std::runtime_error);
    EXPECT_EQ(finished, bands - 1);
}

namespace {

// The workers that ran the bands of one run.
std::vector<int> workersOfARun(BandWorkers& workers) {
    std::mutex mutex;
    std::vector<int> seen;
    workers.run(64, 1, [&](int worker, int, int) {
        QThread::usleep(500);
        const std::lock_guard lock(mutex);
        seen.push_back(worker);
    });
    return seen;
}

bool onlyWorkerZero(const std::vector<int>& seen) {
    return std::all_of(seen.begin(), seen.end(), [](int worker) { return worker == 0; });
}

}  // namespace

// A view's first frame is painted once: the first run of several bands starts no threads, the
// next one has its helpers.
TEST(BandWorkers, TheFirstRunOfSeveralBandsIsTheCallersAlone) {
    if (QThread::idealThreadCount() < 2) GTEST_SKIP() << "a single core";
    BandWorkers workers(4);
    const std::vector<int> first = workersOfARun(workers);
    EXPECT_EQ(static_cast<int>(first.size()), workers.bandsFor(64, 1));
    EXPECT_TRUE(onlyWorkerZero(first));
    EXPECT_FALSE(onlyWorkerZero(workersOfARun(workers)));
}

namespace {

// In a process of its own, whose threads have left no stacks behind to be taken again.
[[noreturn]] void runWithoutThreadsToBeHad() {
    BandWorkers workers(4);
    bool ok = onlyWorkerZero(workersOfARun(workers));  // the first run starts no threads
    {
        const testing_support::AddressSpaceCap cap(1 << 20);
        const std::vector<int> seen = workersOfARun(workers);
        ok = ok && cap.active() && static_cast<int>(seen.size()) == workers.bandsFor(64, 1);
        ok = ok && onlyWorkerZero(seen);
    }
    const std::vector<int> seen = workersOfARun(workers);
    ok = ok && std::any_of(seen.begin(), seen.end(), [](int worker) { return worker > 0; });
    std::_Exit(ok ? 0 : 1);
}

}  // namespace

// Under an address-space limit no thread's stack can be had: the calling thread runs every band
// itself; once the limit is gone, the next run has its helpers again.
TEST(BandWorkers, WithoutThreadsToBeHadTheCallingThreadRunsEveryBand) {
    if (!testing_support::kAllocationFailureRaises || QThread::idealThreadCount() < 2)
        GTEST_SKIP() << "no address-space limit under AddressSanitizer, or a single core";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runWithoutThreadsToBeHad(), ::testing::ExitedWithCode(0), "");
}
