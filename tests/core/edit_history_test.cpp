#include "core/edit_history.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "core/field_editing.h"
#include "core/rules.h"
#include "core/step.h"

using namespace life;

namespace {

using Edit = std::function<void(WorldGrid&)>;

Edit toggle(int col, int row) {
    return [=](WorldGrid& world) { toggleCell(world, col, row); };
}

Edit invert(CellRect rect) {
    return [=](WorldGrid& world) {
        const WorldGrid backup = world;
        markRectangle(world, backup, rect);
        resolveMarks(world);
    };
}

void clear(WorldGrid& world) {
    ClearWorld(world);
}

// Runs each edit as the window runs one (begin, change, settle) and returns the field before
// the first edit and after each one.
std::vector<WorldGrid> applyEdits(EditHistory& edits, WorldGrid& world,
                                  const std::vector<Edit>& table) {
    std::vector<WorldGrid> fields{world};
    for (const Edit& edit : table) {
        edits.beginEdit(world);
        edit(world);
        edits.settle(world);
        fields.push_back(world);
    }
    return fields;
}

const std::vector<Edit> kEdits = {toggle(0, 0),
                                  toggle(399, 399),
                                  invert({10, 20, 40, 25}),
                                  toggle(15, 22),
                                  clear,
                                  invert({0, 0, 399, 399}),
                                  toggle(200, 5)};

}  // namespace

TEST(EditHistory, UndoAndRedoWalkThroughExactlyTheEarlierFields) {
    EditHistory edits;
    WorldGrid world;
    const std::vector<WorldGrid> fields = applyEdits(edits, world, kEdits);
    ASSERT_EQ(edits.undoSteps(), kEdits.size());
    for (size_t i = fields.size() - 1; i-- > 0;) {
        ASSERT_TRUE(edits.undo(world));
        EXPECT_EQ(world, fields[i]) << "after undoing edit " << i;
    }
    EXPECT_FALSE(edits.undo(world));
    EXPECT_EQ(world, fields.front());
    for (size_t i = 1; i < fields.size(); ++i) {
        ASSERT_TRUE(edits.redo(world));
        EXPECT_EQ(world, fields[i]) << "after redoing edit " << i;
    }
    EXPECT_FALSE(edits.redo(world));
}

TEST(EditHistory, AnEditAfterUndoDropsTheRedoStepsButOneThatChangedNothingKeepsThem) {
    EditHistory edits;
    WorldGrid world;
    applyEdits(edits, world, {toggle(1, 1), toggle(2, 2), toggle(3, 3)});
    edits.undo(world);
    edits.undo(world);

    edits.beginEdit(world);  // e.g. an Open whose dialog was cancelled
    edits.settle(world);
    EXPECT_EQ(edits.redoSteps(), 2u);
    EXPECT_EQ(edits.undoSteps(), 1u);

    applyEdits(edits, world, {toggle(9, 9)});
    EXPECT_EQ(edits.redoSteps(), 0u);
    EXPECT_FALSE(edits.redo(world));
    EXPECT_EQ(world.cell(9, 9), kAlive);
}

TEST(EditHistory, KeepsTheNewestStepsUpToItsLimit) {
    EditHistory edits;
    WorldGrid world;
    std::vector<Edit> table;
    for (int i = 0; i < 105; ++i) table.push_back(toggle(i, 7));
    const std::vector<WorldGrid> fields = applyEdits(edits, world, table);
    for (size_t i = 0; i < EditHistory::kKeptSteps; ++i) ASSERT_TRUE(edits.undo(world));
    EXPECT_EQ(world, fields[105 - EditHistory::kKeptSteps]);
    EXPECT_FALSE(edits.undo(world));
}

// A step begun but not yet settled is settled by the undo itself, so undoing right after a
// drag whose end was never reported still returns to the field from before the drag.
TEST(EditHistory, UndoSettlesABegunStep) {
    EditHistory edits;
    WorldGrid world;
    edits.beginEdit(world);
    toggleCell(world, 5, 5);
    toggleCell(world, 6, 5);
    EXPECT_TRUE(edits.canUndo());
    EXPECT_FALSE(edits.canRedo());
    ASSERT_TRUE(edits.undo(world));
    EXPECT_EQ(world, WorldGrid{});
    ASSERT_TRUE(edits.redo(world));
    EXPECT_EQ(world.cell(5, 5), kAlive);
    EXPECT_EQ(world.cell(6, 5), kAlive);
}

TEST(EditHistory, ARowOfSingleStepsIsOneStepAndAnEditEndsTheRow) {
    EditHistory edits;
    WorldGrid world;
    applyEdits(edits, world, {toggle(1, 1)});
    const WorldGrid beforeSteps = world;
    for (int generation = 2; generation <= 4; ++generation) {
        edits.beginSingleStep(world);
        toggleCell(world, generation, 1);  // stands in for the generation step
        edits.settle(world);
    }
    applyEdits(edits, world, {toggle(8, 8)});
    const WorldGrid afterEdit = world;
    edits.beginSingleStep(world);
    toggleCell(world, 9, 9);
    edits.settle(world);

    ASSERT_TRUE(edits.undo(world));
    EXPECT_EQ(world, afterEdit);
    ASSERT_TRUE(edits.undo(world));
    ASSERT_TRUE(edits.undo(world));
    EXPECT_EQ(world, beforeSteps);
    ASSERT_TRUE(edits.undo(world));
    EXPECT_EQ(world, WorldGrid{});
}

// The field can come back to a kept step's content without an edit (Back to a run's first
// generation): undo then passes over that step instead of doing nothing.
TEST(EditHistory, StepsHoldingTheCurrentFieldArePassedOver) {
    EditHistory edits;
    WorldGrid world;
    applyEdits(edits, world, {toggle(1, 1), toggle(2, 2)});
    toggleCell(world, 2, 2);  // changed outside any step, back to the field before edit 2
    ASSERT_TRUE(edits.undo(world));
    EXPECT_EQ(world, WorldGrid{});
    ASSERT_TRUE(edits.redo(world));
    EXPECT_EQ(world.cell(1, 1), kAlive);
    EXPECT_EQ(world.cell(2, 2), kDead);
    EXPECT_FALSE(edits.redo(world));
}

namespace {

// What the steps must give back: every field kept whole, as plain lists.
class PlainEditHistory {
public:
    explicit PlainEditHistory(std::size_t keptSteps) : m_keptSteps(keptSteps) {}

    void beginEdit(const WorldGrid& world) {
        m_inStepRow = false;
        settle(world);
        m_pending = world;
    }
    void beginSingleStep(const WorldGrid& world) {
        if (m_inStepRow) return;
        beginEdit(world);
        m_inStepRow = true;
    }
    void settle(const WorldGrid& world) {
        if (m_pending && *m_pending != world) {
            keep(m_undo, *m_pending);
            m_redo.clear();
        }
        m_pending.reset();
    }
    bool undo(WorldGrid& world) { return settle(world), travel(m_undo, m_redo, world); }
    bool redo(WorldGrid& world) { return settle(world), travel(m_redo, m_undo, world); }
    std::size_t undoSteps() const { return m_undo.size(); }
    std::size_t redoSteps() const { return m_redo.size(); }
    const std::deque<WorldGrid>& undoFields() const { return m_undo; }

private:
    void keep(std::deque<WorldGrid>& fields, const WorldGrid& field) {
        if (m_keptSteps == 0) return;
        fields.push_back(field);
        if (fields.size() > m_keptSteps) fields.pop_front();
    }
    bool travel(std::deque<WorldGrid>& from, std::deque<WorldGrid>& to, WorldGrid& world) {
        m_inStepRow = false;
        while (!from.empty() && from.back() == world) from.pop_back();
        if (from.empty()) return false;
        keep(to, world);
        world = from.back();
        from.pop_back();
        return true;
    }

    std::size_t m_keptSteps;
    std::deque<WorldGrid> m_undo, m_redo;
    std::optional<WorldGrid> m_pending;
    bool m_inStepRow = false;
};

void randomFill(WorldGrid& world, std::mt19937& random, int percent) {
    for (int x = 0; x < kFieldSize; ++x)
        for (int y = 0; y < kFieldSize; ++y)
            world.at(x, y) = static_cast<int>(random() % 100) < percent ? kAlive : kDead;
}

void pasteBlock(WorldGrid& world, std::mt19937& random) {
    const int left = static_cast<int>(random() % 300), top = static_cast<int>(random() % 300);
    for (int x = left; x < left + 100; ++x)
        for (int y = top; y < top + 100; ++y) world.at(x, y) = random() % 2 ? kAlive : kDead;
}

}  // namespace

// Random sequences of what the window does (edits of one cell, of a block and of the whole
// field, runs and rows of single steps, undo and redo, a field changed outside any step, an
// edit that changes nothing) give exactly the fields plain lists of whole fields give, also
// where the step limit drops the oldest steps.
TEST(EditHistory, GivesTheFieldsPlainListsGiveOverMixedSequences) {
    RuleSets sets;
    BuildRuleSets(defaultRule(), sets);
    GenerationStep step;
    for (const std::size_t limit :
         {EditHistory::kKeptSteps, std::size_t{5}, std::size_t{1}, std::size_t{0}}) {
        SCOPED_TRACE(limit);
        std::mt19937 random(static_cast<unsigned>(limit) + 11);
        EditHistory edits(limit);
        PlainEditHistory plain(limit);
        WorldGrid world, plainWorld;
        const auto both = [&](const std::function<void(WorldGrid&)>& change) {
            change(world);
            change(plainWorld);
        };
        const auto handEdit = [&](const std::function<void(WorldGrid&)>& change) {
            edits.beginEdit(world);
            plain.beginEdit(plainWorld);
            both(change);
            edits.settle(world);
            plain.settle(plainWorld);
        };
        for (int i = 0; i < 1000; ++i) {
            const int x = static_cast<int>(random() % kFieldSize);
            const int y = static_cast<int>(random() % kFieldSize);
            const auto seed = static_cast<unsigned>(random());
            switch (random() % 12) {
                case 0:
                case 1:
                    handEdit([&](WorldGrid& w) { toggleCell(w, x, y); });
                    break;
                case 2:
                    handEdit([&](WorldGrid& w) {
                        std::mt19937 fill(seed);
                        randomFill(w, fill, 8);
                    });
                    break;
                case 3:
                    handEdit([&](WorldGrid& w) {
                        std::mt19937 paste(seed);
                        pasteBlock(w, paste);
                    });
                    break;
                case 4:
                    handEdit(clear);
                    break;
                case 5:
                    handEdit([](WorldGrid&) {});
                    break;
                case 6:
                    edits.beginEdit(world);
                    plain.beginEdit(plainWorld);
                    for (unsigned g = seed % 20; g-- > 0;)
                        both([&](WorldGrid& w) { step.ComputeNextGeneration(w, sets, {}); });
                    edits.settle(world);
                    plain.settle(plainWorld);
                    break;
                case 7:
                    edits.beginSingleStep(world);
                    plain.beginSingleStep(plainWorld);
                    both([&](WorldGrid& w) { step.ComputeNextGeneration(w, sets, {}); });
                    edits.settle(world);
                    plain.settle(plainWorld);
                    break;
                case 8:
                case 9:
                    ASSERT_EQ(edits.undo(world), plain.undo(plainWorld)) << "step " << i;
                    break;
                case 10:
                    ASSERT_EQ(edits.redo(world), plain.redo(plainWorld)) << "step " << i;
                    break;
                case 11:  // as Back to a kept field does, or a cell set outside any step
                    if (seed % 2 == 0 && plain.undoSteps() > 0) {
                        both([&](WorldGrid& w) { w = plain.undoFields().back(); });
                    } else {
                        both([&](WorldGrid& w) { toggleCell(w, x, y); });
                    }
                    break;
            }
            ASSERT_EQ(world, plainWorld) << "step " << i;
            ASSERT_EQ(edits.undoSteps(), plain.undoSteps()) << "step " << i;
            ASSERT_EQ(edits.redoSteps(), plain.redoSteps()) << "step " << i;
        }
        while (plain.undo(plainWorld)) {
            ASSERT_TRUE(edits.undo(world));
            ASSERT_EQ(world, plainWorld);
        }
        EXPECT_FALSE(edits.undo(world));
        while (plain.redo(plainWorld)) {
            ASSERT_TRUE(edits.redo(world));
            ASSERT_EQ(world, plainWorld);
        }
        EXPECT_FALSE(edits.redo(world));
    }
}
