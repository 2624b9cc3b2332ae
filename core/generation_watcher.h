// What the run control tells an observer of the history: every entry a step stores, as it is
// stored, and what the run may ask back of it (whether that field repeats an earlier one moved
// by some cells). The layers above the core implement it; the core only calls it, once per
// generation, so what it does there must cost the same at every generation.
#pragma once

#include "core/snapshot.h"

namespace life {

class History;

class GenerationWatcher {
public:
    virtual ~GenerationWatcher() = default;
    // Entry g of the history now holds `field` (the history's own unpacked copy). Every entry
    // from stepsFrom + 1 up to g is the run's step of the entry before it, all by the same step
    // and with nothing else changing the field between them (stepsFrom == g: entry g follows
    // from nothing known), so an entry equal to an earlier one of that stretch has successors
    // equal to that one's (core/known_repetitions.h).
    virtual void EntryStored(int g, const PackedWorld& field, const History& history,
                             int stepsFrom) = 0;
    // The earlier entry q whose field, moved by a shift other than none, is entry g's field,
    // the latest one when there are several; -1 when there is none. Asked right after
    // EntryStored(g).
    virtual int ShiftedRepetition(int g) const = 0;
};

}  // namespace life
