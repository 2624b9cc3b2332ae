// Work on many image lines shared out among a few threads: a view that repaints the whole of a
// large window writes megabytes and paints every cell, which one core does a few times slower
// than the window system presents the result.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace toolkit {

class BandWorkers {
public:
    // The calling thread and at most maxWorkers - 1 threads of this object's own, started at
    // the second run that has more than one band and woken all at once for each run: handing
    // each of them a task of a pool one by one took a fifth of a large paint. The first such
    // run, mostly a view's first frame, is the calling thread's alone: starting the threads for
    // one run cost more CPU than they save in it (a tenth of the program's start). Threads the
    // system cannot give leave their bands to the others, and later runs start them when they
    // can be had.
    explicit BandWorkers(int maxWorkers);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    int maxWorkers() const { return m_maxWorkers; }

    // How many bands [0, count) is cut into when no band may be smaller than minPerBand.
    int bandsFor(int count, int minPerBand) const;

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

    void startHelpers();
    void helperLoop(int worker);

    int m_maxWorkers;
    std::vector<std::thread> m_helpers;
    bool m_hadSeveralBands = false;  // a run of several bands was done already
    std::mutex m_mutex;              // guards the three below
    std::condition_variable m_wake;
    std::shared_ptr<Batch> m_batch;  // the newest run's bands
    std::uint64_t m_runs = 0;
    bool m_stopping = false;
};

}  // namespace toolkit
