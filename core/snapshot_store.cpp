// The queue between the storing thread and the worker is a ring of kQueuedFields fields counted
// by two atomic numbers, the fields handed over and the fields filed: the storing thread writes
// a field only into the slot past the last one handed over, and fields are read only below it,
// so the fields need no lock. Whoever encodes and files a field holds encoderLock: the worker,
// or the storing thread when it finds the queue full or must wait for it to empty, so the
// fields are filed in order by whichever thread is running. The frames are locked while a field
// is filed and while the storing thread reads or takes memory. The worker waits on the spot
// first and then asleep (sleepLock, wakeWorker), with a flag that tells the storing thread to
// wake it.
#include "core/snapshot_store.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "core/snapshot_encoder.h"
#include "toolkit/errors.h"

namespace life {

// The frames keep room for a block's worth of them, more than the queue and the next field.
static_assert(SnapshotStore::kQueuedFields + 1 <= SnapshotFrames::kFramesReservedAtMost);

struct SnapshotStore::Shared {
    static constexpr std::size_t kCacheLine = 64;

    struct Slot {
        int g = 0;
        alignas(kCacheLine) PackedWorld field;
    };
    using Slots = std::array<Slot, kQueuedFields>;

    explicit Shared(Compression mode) : compression(mode) {}

    ~Shared() {
        if (!worker.joinable()) return;
        {
            const std::lock_guard lock(sleepLock);
            stopping = true;
        }
        wakeWorker.notify_one();
        worker.join();
    }

    // Made by the first reserve, so that a store never used costs no memory.
    void makeRoom() {
        if (slots) return;
        try {
            auto made = std::make_unique<Slots>();
            encoder = std::make_unique<SnapshotEncoder>();
            slots = std::move(made);
        } catch (const std::bad_alloc&) {
            throw toolkit::OutOfMemoryError();
        }
    }

    // A worker that cannot be started leaves the compression inline.
    void startWorker() {
        if (compression != Compression::kOnWorker || worker.joinable()) return;
        try {
            worker = std::thread([this] { runWorker(); });
        } catch (const std::system_error&) {
            compression = Compression::kInline;
        }
    }

    Slot& nextSlot() {
        return (*slots)[handedOver.load(std::memory_order_relaxed) % kQueuedFields];
    }

    // Room in the queue, and room in the frames for every field queued and the next: what the
    // worker last told, what this thread made sure of, or else made sure of now.
    void prepareStore() {
        const uint64_t next = handedOver.load(std::memory_order_relaxed);
        // A full queue is taken down to half, so that the next stores find room.
        if (next - filed.load() >= kQueuedFields) fileQueued(next - kQueuedFields / 2);
        if (next < std::max(guaranteedUntil, roomUntil.load(std::memory_order_acquire))) return;
        const uint64_t done = filed.load(std::memory_order_acquire);
        const std::lock_guard lock(framesLock);
        frames.reserveFrames(static_cast<int>(next - done) + 1);
        guaranteedUntil = done + static_cast<uint64_t>(frames.room());
    }

    // Encodes and files a field; `next` is the count of fields handed over or filed from which
    // on the room it leaves is told.
    void file(const Slot& slot, const SnapshotEncoder::Packing& packing, uint64_t next) {
        encoder->encode(slot.field, packing);
        const std::lock_guard lock(framesLock);
        encoder->file(slot.g, frames);
        roomUntil.store(next + static_cast<uint64_t>(frames.room()), std::memory_order_release);
    }

    // A field that comes while the worker sleeps with nothing queued, longer after the last one
    // that found it asleep than the worker waits on the spot, is filed here at once: a timed
    // run's tick then costs no system call to wake the worker, nor the worker's waking, and a
    // run at full speed wakes it with its second field. The counts stay as they are, so the
    // worker, which looks at nothing else, goes on sleeping, and the next field goes into the
    // same slot. The clock is read only while the worker sleeps.
    void handOver(int g) {
        nextSlot().g = g;
        const uint64_t next = handedOver.load(std::memory_order_relaxed);
        if (compression == Compression::kInline) {
            file(nextSlot(), SnapshotEncoder::kQuickPacking, next);
            guaranteedUntil = 0;
            return;
        }
        if (workerSleeps.load()) {
            const auto now = std::chrono::steady_clock::now();
            const bool unhurried = now - lastAsleep > kWorkerWaits;
            lastAsleep = now;
            if (unhurried && filed.load() == next) {
                const std::lock_guard lock(encoderLock);
                file(nextSlot(), SnapshotEncoder::kUnhurriedPacking, next);
                guaranteedUntil = 0;
                return;
            }
        }
        handedOver.store(next + 1);
        if (workerSleeps.load()) {
            const std::lock_guard lock(sleepLock);
            wakeWorker.notify_one();
        }
    }

    // The newest queued field of entry g, or nullptr.
    const PackedWorld* queuedField(int g) const {
        const uint64_t done = filed.load(std::memory_order_acquire);
        for (uint64_t n = handedOver.load(std::memory_order_relaxed); n > done; --n) {
            const Slot& slot = (*slots)[(n - 1) % kQueuedFields];
            if (slot.g == g) return &slot.field;
        }
        return nullptr;
    }

    void drain() {
        const uint64_t all = handedOver.load(std::memory_order_relaxed);
        if (filed.load() != all) fileQueued(all);
    }

    // Has the fields below `until` filed, here when the worker is not filing one this moment:
    // a worker held up (on a machine with more threads to run than cores) then does not hold up
    // the run. Whoever files holds encoderLock, so the fields stay in order.
    void fileQueued(uint64_t until) {
        while (filed.load() < until) {
            std::unique_lock lock(encoderLock, std::try_to_lock);
            if (!lock.owns_lock()) {
                pause();
                continue;
            }
            for (uint64_t n = filed.load(std::memory_order_relaxed); n < until; ++n) {
                file((*slots)[n % kQueuedFields], SnapshotEncoder::kQuickPacking, n + 1);
                filed.store(n + 1);
            }
        }
    }

    // Polls for about `rounds` pauses; true once the condition holds.
    template <typename Condition>
    static bool spinUntil(Condition condition, int rounds) {
        for (int round = 0; round < rounds; ++round) {
            if (condition()) return true;
            pause();
        }
        return condition();
    }

    // Gives the processor to other threads up to kWorkerYields times (some 100 microseconds when
    // none wants it): a worker that waits on the spot must not keep a thread that shares its
    // core (the storing thread itself, on a busy machine) from running.
    template <typename Condition>
    static bool yieldUntil(Condition condition) {
        for (int round = 0; round < kWorkerYields; ++round) {
            if (condition()) return true;
            std::this_thread::yield();
        }
        return condition();
    }

    static void pause() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
    }

    // Between the fields of a run the worker waits on the spot, so that handing a field over
    // costs no system call; a pause of the run puts it to sleep.
    void runWorker() {
        for (;;) {
            const auto queued = [this] {
                return handedOver.load() != filed.load(std::memory_order_relaxed);
            };
            if (!spinUntil(queued, kWorkerSpinRounds) && !yieldUntil(queued)) {
                std::unique_lock lock(sleepLock);
                workerSleeps.store(true);
                wakeWorker.wait(lock, [&] { return stopping || queued(); });
                workerSleeps.store(false);
                if (stopping && !queued()) return;
            }
            const std::lock_guard lock(encoderLock);
            const uint64_t n = filed.load(std::memory_order_relaxed);
            if (n == handedOver.load()) continue;  // the storing thread has filed it
            // Behind the storing thread (a busy field, whose images are long), the worker packs
            // as quickly as the tick would, so that the queue empties again.
            const bool behind = handedOver.load() - n > kBehind;
            file((*slots)[n % kQueuedFields],
                 behind ? SnapshotEncoder::kQuickPacking : SnapshotEncoder::kTightPacking, n + 1);
            filed.store(n + 1);
        }
    }

    static constexpr uint64_t kBehind = kQueuedFields / 4;
    // About 10 microseconds of pauses on current processors, then yields.
    static constexpr int kWorkerSpinRounds = 500;
    static constexpr int kWorkerYields = 200;
    static constexpr std::chrono::microseconds kWorkerWaits{100};

    Compression compression;
    mutable std::mutex framesLock;
    SnapshotFrames frames;
    std::unique_ptr<SnapshotEncoder> encoder;
    std::unique_ptr<Slots> slots;

    // Fields handed over and fields filed: the queue holds the fields in between. Each count
    // is written by one thread, on a cache line of its own with what else that thread writes,
    // so that the other thread's reads fetch the line only after it changed.
    alignas(kCacheLine) std::atomic<uint64_t> handedOver{0};
    uint64_t guaranteedUntil = 0;  // fields below this count have room, made sure of here
    std::chrono::steady_clock::time_point lastAsleep;  // the last field that found it asleep
    alignas(kCacheLine) std::atomic<uint64_t> filed{0};
    std::atomic<uint64_t> roomUntil{0};  // the same, told by the worker after each field
    alignas(kCacheLine) std::atomic<bool> workerSleeps{false};

    alignas(kCacheLine) mutable std::mutex sleepLock;
    std::condition_variable wakeWorker;
    // Held while a field is encoded and filed, by the worker or by the storing thread.
    std::mutex encoderLock;
    bool stopping = false;
    std::thread worker;
};

SnapshotStore::SnapshotStore(Compression compression)
    : m_shared(std::make_unique<Shared>(compression)) {}

SnapshotStore::~SnapshotStore() = default;

SnapshotStore::SnapshotStore(SnapshotStore&& other) noexcept
    : m_shared(std::move(other.m_shared)), m_size(std::exchange(other.m_size, 0)) {}

SnapshotStore& SnapshotStore::operator=(SnapshotStore&& other) noexcept {
    if (this == &other) return *this;
    m_shared = std::move(other.m_shared);
    m_size = std::exchange(other.m_size, 0);
    return *this;
}

// A store moved from starts afresh, with inline compression, should it be used again.
SnapshotStore::Shared& SnapshotStore::shared() {
    if (!m_shared) m_shared = std::make_unique<Shared>(Compression::kInline);
    return *m_shared;
}

void SnapshotStore::setBlockAllocator(BlockAllocator allocator) {
    Shared& state = shared();
    state.drain();
    const std::lock_guard lock(state.framesLock);
    state.frames.setBlockAllocator(std::move(allocator));
}

void SnapshotStore::setMemoryBudget(MemoryBudget budget) {
    Shared& state = shared();
    state.drain();
    const std::lock_guard lock(state.framesLock);
    state.frames.setMemoryBudget(std::move(budget));
}

void SnapshotStore::reserve(int entries) {
    Shared& state = shared();
    state.drain();
    state.makeRoom();
    const std::lock_guard lock(state.framesLock);
    state.frames.reserve(entries);
    // Room for a whole queue, so that a store refused for want of a block is refused here too:
    // a new run then finds out at its start that the runs before must give their memory back.
    const int frames = state.compression == Compression::kOnWorker ? kQueuedFields + 1 : 1;
    if (entries > 0) state.frames.reserveFrames(frames);
}

void SnapshotStore::resize(int entries) noexcept {
    Shared& state = shared();
    state.drain();
    const std::lock_guard encoding(state.encoderLock);
    const std::lock_guard lock(state.framesLock);
    state.frames.resize(entries);
    // Emptied, the store keeps no frame for the bases of a run that is over.
    if (entries == 0 && state.encoder) state.encoder->forget(state.frames);
    m_size = entries;
}

void SnapshotStore::prepareStore() {
    Shared& state = shared();
    state.makeRoom();
    state.startWorker();
    state.prepareStore();
}

void SnapshotStore::store(int g, const PackedWorld& snapshot) {
    prepareStore();
    m_shared->nextSlot().field = snapshot;
    m_shared->handOver(g);
}

void SnapshotStore::load(int g, PackedWorld& out) const {
    if (!m_shared) return;
    const Shared& state = *m_shared;
    if (state.slots) {
        if (const PackedWorld* queued = state.queuedField(g)) {
            out = *queued;
            return;
        }
    }
    const std::lock_guard lock(state.framesLock);
    state.frames.load(g, out);
}

SnapshotStore::Usage SnapshotStore::usage() const {
    if (!m_shared) return {};
    drain();
    const std::lock_guard lock(m_shared->framesLock);
    return m_shared->frames.usage();
}

void SnapshotStore::drain() const {
    if (m_shared) m_shared->drain();
}

}  // namespace life
