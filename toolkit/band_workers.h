// Work on many image lines shared out among a few threads: a view that repaints the whole of a
// large window writes megabytes and paints every cell, which one core does a few times slower
// than the window system presents the result.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace toolkit {

class BandWorkers {
public:
    // The calling thread and at most maxWorkers - 1 threads of this object's own, started at
    // the second run that has more than one band. The first such run, mostly a view's first
    // frame, is the calling thread's alone: starting the threads for one run cost more CPU than
    // they save in it (a tenth of the program's start). Threads the system cannot give leave
    // their bands to the others, and later runs start them when they can be had.
    explicit BandWorkers(int maxWorkers);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int maxWorkers() const { return m_maxWorkers; }

    // How many bands [0, count) is cut into when no band may be smaller than minPerBand.
    int bandsFor(int count, int minPerBand) const;

    // Says that a run with several bands follows soon (a paint of the whole view, once the
    // window system has answered): the threads there are wake now and wait awake for it a
    // short while, so that waking them is not part of the run. Waking a sleeping thread takes
    // tens of microseconds on a virtual machine, a large part of a paint.
    void prepare();

    // Calls work(worker, first, end) once for each of the bandsFor(count, minPerBand)
    // consecutive bands that cut [0, count), and returns once all have been done. The calling
    // thread is worker 0 and the own threads are 1 ... maxWorkers - 1; no worker runs two
    // bands at once. Each band goes to whichever worker is free first, so a thread that is slow
    // to wake leaves its share to the others. An exception of a band is rethrown here once all
    // bands have been done.
    using Work = std::function<void(int worker, int first, int end)>;
    void run(int count, int minPerBand, const Work& work);

private:
    struct Batch;
    // A thread of this object's own and the counter it sleeps on, a cache line apart from the
    // others' so that waking one does not disturb the next.
    struct alignas(64) Helper {
        std::thread thread;
        std::atomic<std::uint32_t> wakeups{0};
    };

    void startHelpers();
    void helperLoop(int worker);
    bool awaitWakeup(std::atomic<std::uint32_t>& wakeups, std::uint32_t seen,
                     std::chrono::nanoseconds awake);
    void wakeHelpersUnder(int worker);
    std::shared_ptr<Batch> batchAfter(std::uint64_t run);

    int m_maxWorkers;
    // Worker w's helper is m_helpers[w - 1]; the first m_started of them run.
    std::unique_ptr<Helper[]> m_helpers;
    std::atomic<int> m_started{0};
    bool m_hadSeveralBands = false;  // a run of several bands was done already
    std::atomic<bool> m_stopping{false};
    std::mutex m_mutex;              // guards the two below
    std::shared_ptr<Batch> m_batch;  // the newest run's bands
    std::uint64_t m_runs = 0;
};

}  // namespace toolkit
