#include "toolkit/band_workers.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>

namespace toolkit {

namespace {

// More bands than workers, so that the work evens out when some start late.
constexpr int kBandsPerWorker = 4;

}  // namespace

// The bands of one run, shared with the helper threads. A helper that wakes after the run has
// returned finds no band left and touches nothing but this, which it keeps alive.
struct BandWorkers::Batch {
    const Work* work = nullptr;
    int count = 0;
    int bands = 0;
    std::atomic<int> next{0};
    std::atomic<int> left{0};
    std::mutex mutex;
    std::condition_variable allDone;
    std::exception_ptr failure;

    int bandStart(int band) const {
        return static_cast<int>(static_cast<long long>(count) * band / bands);
    }

    void workOn(int worker) {
        for (int band = next++; band < bands; band = next++) {
            try {
                (*work)(worker, bandStart(band), bandStart(band + 1));
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!failure) failure = std::current_exception();
            }
            if (--left == 0) {
                const std::lock_guard lock(mutex);
                allDone.notify_all();
            }
        }
    }
};

BandWorkers::BandWorkers(int maxWorkers)
    : m_maxWorkers(std::clamp(maxWorkers, 1, std::max(1, QThread::idealThreadCount()))) {}

BandWorkers::~BandWorkers() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& helper : m_helpers) helper.join();
}

// Starts the helpers that are missing. Where the system cannot give a thread (or the memory
// for one) the bands go to those there are, the calling thread alone at worst, and the next
// run tries again.
void BandWorkers::startHelpers() {
    try {
        m_helpers.reserve(static_cast<size_t>(m_maxWorkers - 1));
        while (static_cast<int>(m_helpers.size()) < m_maxWorkers - 1) {
            const int worker = static_cast<int>(m_helpers.size()) + 1;
            m_helpers.emplace_back([this, worker] { helperLoop(worker); });
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
}

// A helper that wakes late takes the newest batch only; the runs it slept through were done
// without it.
void BandWorkers::helperLoop(int worker) {
    std::uint64_t seen = 0;
    for (;;) {
        std::shared_ptr<Batch> batch;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || m_runs != seen; });
            if (m_stopping) return;
            seen = m_runs;
            batch = m_batch;
        }
        batch->workOn(worker);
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
    if (m_hadSeveralBands && static_cast<int>(m_helpers.size()) < m_maxWorkers - 1) startHelpers();
    m_hadSeveralBands = true;
    const auto batch = std::make_shared<Batch>();
    batch->work = &work;
    batch->count = count;
    batch->bands = bands;
    batch->left = bands;
    {
        const std::lock_guard lock(m_mutex);
        m_batch = batch;
        ++m_runs;
    }
    m_wake.notify_all();
    batch->workOn(0);
    std::unique_lock lock(batch->mutex);
    batch->allDone.wait(lock, [&] { return batch->left == 0; });
    if (batch->failure) std::rethrow_exception(batch->failure);
}

}  // namespace toolkit
