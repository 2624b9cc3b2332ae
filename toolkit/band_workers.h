// Work on many image lines shared out among a few threads: a view that repaints the whole of a
// large window writes megabytes and paints every cell, which one core does a few times slower
// than the window system presents the result.
#pragma once

#include <QThreadPool>
#include <functional>

namespace toolkit {

class BandWorkers {
public:
    // The calling thread and at most maxWorkers - 1 threads of a pool of this object's own.
    explicit BandWorkers(int maxWorkers);

    int maxWorkers() const { return m_maxWorkers; }

    // How many bands [0, count) is cut into when no band may be smaller than minPerBand.
    int bandsFor(int count, int minPerBand) const;

    // Calls work(worker, first, end) once for each of the bandsFor(count, minPerBand)
    // consecutive bands that cut [0, count), and returns once all have been done. The calling
    // thread is worker 0 and the pool's threads are 1 ... maxWorkers - 1; no worker runs two
    // bands at once. Each band goes to whichever worker is free first, so a thread that is slow
    // to wake leaves its share to the others. An exception of a band is rethrown here once all
    // bands have been done.
    using Work = std::function<void(int worker, int first, int end)>;
    void run(int count, int minPerBand, const Work& work);

private:
    struct Batch;

    int m_maxWorkers;
    QThreadPool m_pool;
};

}  // namespace toolkit
