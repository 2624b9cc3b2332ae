#include "toolkit/band_workers.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace toolkit {

namespace {

// More bands than workers, so that the work evens out when some start late.
constexpr int kBandsPerWorker = 4;

}  // namespace

// The bands of one run, shared with the pool's tasks. A task that starts after the run has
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
    : m_maxWorkers(std::clamp(maxWorkers, 1, std::max(1, QThread::idealThreadCount()))) {
    m_pool.setMaxThreadCount(std::max(1, m_maxWorkers - 1));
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
    const auto batch = std::make_shared<Batch>();
    batch->work = &work;
    batch->count = count;
    batch->bands = bands;
    batch->left = bands;
    const int helpers = std::min(bands, m_maxWorkers) - 1;
    try {
        for (int worker = 1; worker <= helpers; ++worker)
            m_pool.start([batch, worker] { batch->workOn(worker); });
    } catch (...) {
        // Fewer helpers: the bands no thread takes are done here.
    }
    batch->workOn(0);
    std::unique_lock lock(batch->mutex);
    batch->allDone.wait(lock, [&] { return batch->left == 0; });
    if (batch->failure) std::rethrow_exception(batch->failure);
}

}  // namespace toolkit
