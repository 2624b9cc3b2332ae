#include "toolkit/band_workers.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>

namespace toolkit {

namespace {

// More bands than workers, so that the work evens out when some start late.
constexpr int kBandsPerWorker = 4;
// How long a helper stays awake after prepare(): longer than the window system takes to
// answer before a paint. And after a run: long enough for the next run of the same paint.
constexpr std::chrono::microseconds kAwakeForPaint{1000};
constexpr std::chrono::microseconds kAwakeAfterRun{100};
// How long the calling thread waits awake for the last band before it sleeps.
constexpr std::chrono::microseconds kAwakeForLastBand{2000};

void relaxWhileWaiting() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Waits awake until done() or for at most awake, and says whether done() came.
template <class Done>
bool waitAwake(std::chrono::nanoseconds awake, Done&& done) {
    const auto until = std::chrono::steady_clock::now() + awake;
    for (int round = 0;; ++round) {
        if (done()) return true;
        relaxWhileWaiting();
        if (round % 64 == 63 && std::chrono::steady_clock::now() >= until) return done();
    }
}

}  // namespace

// The bands of one run, shared with the helper threads. A helper that wakes after the run has
// returned finds no band left and touches nothing but this, which it keeps alive.
struct BandWorkers::Batch {
    const Work* work = nullptr;
    int count = 0;
    int bands = 0;
    std::uint64_t run = 0;
    std::atomic<int> next{0};
    std::atomic<int> left{0};
    std::mutex failureMutex;
    std::exception_ptr failure;

    int bandStart(int band) const {
        return static_cast<int>(static_cast<long long>(count) * band / bands);
    }

    void workOn(int worker) {
        for (int band = next++; band < bands; band = next++) {
            try {
                (*work)(worker, bandStart(band), bandStart(band + 1));
            } catch (...) {
                const std::lock_guard lock(failureMutex);
                if (!failure) failure = std::current_exception();
            }
            if (left.fetch_sub(1) == 1) left.notify_all();
        }
    }

    // The last bands take about as long as the others: awake, the calling thread sees them
    // done at once instead of being woken a wake-up's time later.
    void waitUntilDone() {
        if (waitAwake(kAwakeForLastBand, [&] { return left.load() == 0; })) return;
        for (int remaining = left.load(); remaining != 0; remaining = left.load())
            left.wait(remaining);
    }
};

BandWorkers::BandWorkers(int maxWorkers)
    : m_maxWorkers(std::clamp(maxWorkers, 1, std::max(1, QThread::idealThreadCount()))),
      m_helpers(std::make_unique<Helper[]>(static_cast<size_t>(m_maxWorkers - 1))) {}

BandWorkers::~BandWorkers() {
    m_stopping = true;
    const int started = m_started;
    for (int i = 0; i < started; ++i) {
        ++m_helpers[i].wakeups;
        m_helpers[i].wakeups.notify_one();
    }
    for (int i = 0; i < started; ++i) m_helpers[i].thread.join();
}

// Starts the helpers that are missing. Where the system cannot give a thread (or the memory
// for one) the bands go to those there are, the calling thread alone at worst, and the next
// run tries again.
void BandWorkers::startHelpers() {
    try {
        for (int i = m_started; i < m_maxWorkers - 1; ++i) {
            m_helpers[i].thread = std::thread([this, i] { helperLoop(i + 1); });
            ++m_started;
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
}

// The workers wake one another as a binary tree: worker w wakes 2w + 1 and 2w + 2. Waking all
// seven helpers from the calling thread kept it from its own first band for 50 µs on a
// virtual machine, where every wake-up of a sleeping thread is a call into the host. A helper
// that is awake is woken by the counter alone, without a call into the system.
void BandWorkers::wakeHelpersUnder(int worker) {
    const int started = m_started;
    for (int child = 2 * worker + 1; child <= 2 * worker + 2 && child <= started; ++child) {
        Helper& helper = m_helpers[child - 1];
        helper.wakeups.fetch_add(1);
        helper.wakeups.notify_one();
    }
}

void BandWorkers::prepare() {
    if (m_maxWorkers < 2) return;
    if (m_hadSeveralBands && m_started < m_maxWorkers - 1) startHelpers();
    wakeHelpersUnder(0);
}

// The newest batch when it is newer than run, else none.
std::shared_ptr<BandWorkers::Batch> BandWorkers::batchAfter(std::uint64_t run) {
    const std::lock_guard lock(m_mutex);
    return m_batch && m_batch->run > run ? m_batch : nullptr;
}

// Waits for wakeups to move on from seen: awake for a while, then asleep. Returns false when
// the workers stop.
bool BandWorkers::awaitWakeup(std::atomic<std::uint32_t>& wakeups, std::uint32_t seen,
                              std::chrono::nanoseconds awake) {
    if (!waitAwake(awake, [&] { return wakeups.load() != seen; })) wakeups.wait(seen);
    return !m_stopping;
}

// Each wake-up is passed on, then the newest run's bands are taken, if there is a run the
// helper has not seen yet: a helper that wakes late takes the newest batch only, the runs it
// slept through were done without it.
void BandWorkers::helperLoop(int worker) {
    std::atomic<std::uint32_t>& wakeups = m_helpers[worker - 1].wakeups;
    std::uint32_t seen = 0;
    std::uint64_t lastRun = 0;
    std::chrono::nanoseconds awake{0};
    while (awaitWakeup(wakeups, seen, awake)) {
        seen = wakeups.load();
        wakeHelpersUnder(worker);
        if (const std::shared_ptr<Batch> batch = batchAfter(lastRun)) {
            lastRun = batch->run;
            batch->workOn(worker);
            awake = kAwakeAfterRun;
        } else {
            awake = kAwakeForPaint;
        }
    }
}

int BandWorkers::bandsFor(int count, int minPerBand) const {
    if (count <= 0) return 0;
    return std::clamp(count / std::max(1, minPerBand), 1, m_maxWorkers * kBandsPerWorker);
}

void BandWorkers::run(int count, int minPerBand, const Work& work) {
    const int bands = bandsFor(count, minPerBand);
    if (bands == 0) return;
    if (bands == 1) {
        work(0, 0, count);
        return;
    }
    if (m_hadSeveralBands && m_started < m_maxWorkers - 1) startHelpers();
    m_hadSeveralBands = true;
    const auto batch = std::make_shared<Batch>();
    batch->work = &work;
    batch->count = count;
    batch->bands = bands;
    batch->left = bands;
    {
        const std::lock_guard lock(m_mutex);
        batch->run = ++m_runs;
        m_batch = batch;
    }
    wakeHelpersUnder(0);
    batch->workOn(0);
    batch->waitUntilDone();
    if (batch->failure) std::rethrow_exception(batch->failure);
}

}  // namespace toolkit
