// The undo steps when memory runs out: this program's operator new can be told to fail one
// given allocation, and each operation is run with every one of its allocations failing in
// turn. (Only that one: the error raised then needs memory of its own.)
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/edit_history.h"
#include "core/field_editing.h"
#include "toolkit/errors.h"

namespace {

// How many allocations succeed before the one that fails; negative: none fails.
std::atomic<long> allocationsBeforeFailure{-1};

void* allocate(std::size_t size) {
    if (allocationsBeforeFailure.load() >= 0 && allocationsBeforeFailure-- == 0)
        throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

using namespace life;

namespace {

void fill(WorldGrid& world, unsigned seed) {
    std::mt19937 random(seed);
    for (int x = 0; x < kFieldSize; ++x)
        for (int y = 0; y < kFieldSize; ++y) world.at(x, y) = random() % 10 == 0 ? kAlive : kDead;
}

// kSteps steps, a cell toggled in each and the field filled in one, of which `undone` are
// undone. The lists keep their frames in blocks of several: how many steps there are decides
// whether keeping one more takes a new block, so the tests try the lengths around a block's.
struct Steps {
    static constexpr int kSteps = 70;
    EditHistory edits;
    WorldGrid world;
    WorldGrid nextUndone;  // the field the next undo goes to

    explicit Steps(int undone) {
        for (int step = 0; step < kSteps; ++step) {
            if (step == kSteps - undone - 1) nextUndone = world;
            edits.beginEdit(world);
            toggleCell(world, step, 2 * step);
            if (step == kSteps / 3) fill(world, 1);
            edits.settle(world);
        }
        for (int step = 0; step < undone; ++step) edits.undo(world);
    }
};

// Every field undo and then redo give, to the ends of both lists.
std::vector<PackedWorld> walk(EditHistory& edits, WorldGrid world) {
    std::vector<PackedWorld> fields;
    const auto keep = [&] {
        fields.emplace_back();
        PackWorld(world, fields.back());
    };
    while (edits.undo(world)) keep();
    while (edits.redo(world)) keep();
    return fields;
}

struct Operation {
    std::string name;
    // Brings the setup to where the operation starts (nothing of it may fail), then runs it.
    std::function<void(Steps&)> prepare, run;
};

}  // namespace

// Whichever allocation fails, the operation raises OutOfMemoryError and leaves the field and
// both lists as they were (a step being settled is forgotten), so that undo and redo give the
// same fields afterwards as a history that never tried it.
TEST(EditHistoryMemory, AnOperationThatRunsOutOfMemoryChangesNothing) {
    const auto noChange = [](Steps&) {};
    const std::vector<Operation> operations = {
        {"a step settled",
         [](Steps& s) {
             s.edits.beginEdit(s.world);
             fill(s.world, 2);
         },
         [](Steps& s) { s.edits.settle(s.world); }},
        {"undo", noChange, [](Steps& s) { s.edits.undo(s.world); }},
        {"redo", noChange, [](Steps& s) { s.edits.redo(s.world); }},
        {"undo after a cell was set outside any step", [](Steps& s) { toggleCell(s.world, 9, 9); },
         [](Steps& s) { s.edits.undo(s.world); }},
        {"redo after a cell was set outside any step", [](Steps& s) { toggleCell(s.world, 9, 9); },
         [](Steps& s) { s.edits.redo(s.world); }},
        {"undo passing over a step that holds the field", [](Steps& s) { s.world = s.nextUndone; },
         [](Steps& s) { s.edits.undo(s.world); }},
    };
    for (const int undone : {1, 30, 31, 32, 38, 39, 40})
        for (const Operation& operation : operations) {
            SCOPED_TRACE(operation.name + ", " + std::to_string(undone) + " undone");
            for (long failing = 0;; ++failing) {
                Steps tried(undone), untouched(undone);
                const WorldGrid start = untouched.world;
                operation.prepare(tried);
                operation.prepare(untouched);
                // A step begun by the preparation is forgotten, as the failed settle forgets it.
                untouched.edits.settle(start);
                const WorldGrid before = tried.world;
                bool ranOut = false;
                allocationsBeforeFailure = failing;
                try {
                    operation.run(tried);
                } catch (const toolkit::OutOfMemoryError&) {
                    ranOut = true;
                }
                allocationsBeforeFailure = -1;
                if (!ranOut) break;
                SCOPED_TRACE("allocation " + std::to_string(failing) + " failing");
                EXPECT_EQ(tried.world, before);
                untouched.world = before;
                EXPECT_EQ(tried.edits.undoSteps(), untouched.edits.undoSteps());
                EXPECT_EQ(tried.edits.redoSteps(), untouched.edits.redoSteps());
                EXPECT_EQ(walk(tried.edits, tried.world), walk(untouched.edits, untouched.world));
                ASSERT_LT(failing, 100) << "the operation never got through";
            }
        }
}
