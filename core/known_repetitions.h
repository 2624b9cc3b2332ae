// What a run knows of its entries' repetitions from its own steps, so that a run that cycles
// does not unpack and compare an earlier entry at every generation.
//
// The step makes the next field from the field alone. So when entry e equals an earlier entry
// r', and entries e + 1 and r' + 1 were both made from them by the same step, entry e + 1
// equals entry r' + 1, and the first entry equal to it is the one entry r' + 1 was found to
// repeat (or r' + 1 itself when it repeated none). Once the history's search has confirmed a
// repetition by comparing two fields in full, every further entry of the cycle is answered
// from the entry before it at no cost. This holds along a stretch: entries that follow each
// other by the run's steps, with the same step (rule sets and anti side) and nothing else
// changing the field between them. The run control begins a new stretch wherever that may not
// hold, and within a stretch only entries of that stretch are relied on.
#pragma once

#include <optional>
#include <vector>

namespace life {

class KnownRepetitions {
public:
    struct Repetition {
        int equal = -1;  // an earlier entry known to hold the same field
        int first = -1;  // the first earlier entry that holds it
    };

    // Room for entries 0 ... entries - 1, so that recording never allocates; raises
    // std::bad_alloc when the memory cannot be had.
    void reserve(int entries);

    // Entry g was stored. `followsStep`: its field is what the stretch's step made of entry
    // g - 1's field, entry g - 1 belonging to the stretch; otherwise entry g begins a new one.
    void EntryStored(int g, bool followsStep);
    // The first entry of the stretch the entry stored last belongs to.
    int StretchBegin() const { return m_stretchBegin; }

    // The repetition of entry g, the entry stored last, as the entries of its stretch before it
    // tell; nothing when they do not (entry g - 1 repeated no entry of the stretch).
    std::optional<Repetition> Known(int g) const;
    // The first earlier entry equal to entry g, the entry stored last (-1 for none).
    void Record(int g, int first);

private:
    std::vector<int> m_first;  // per entry of the stretch, what Record was told
    int m_stretchBegin = 0;
    int m_newest = -1;
};

}  // namespace life
