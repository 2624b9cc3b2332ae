// The analysis of a run as it goes: one record per history entry (population, births, deaths,
// a translation-invariant key, the identification of that entry against the ones before it),
// filled as the run control stores each entry, and the identification of any field shown
// against the entries before it.
//
// Cost per stored entry: one pass over the packed field (its column counts and the cells that
// differ from the entry before), a copy of it into a ring of recent fields, and a search among
// the earlier entries with the same key, newest first, of which at most a few are compared in
// full. A period found for the entry before is tried first: once a field is periodic, every
// further entry confirms the same period and shift against the ring at the cost of one
// comparison. Exact repetitions of any length are found through the history's own index. Where
// the run tells that its entries follow each other by its steps, an entry whose entry before
// repeats, unmoved, an entry of the same stretch of steps repeats that one's successor, and
// takes its record without being looked at (core/known_repetitions.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/field_profile.h"
#include "analysis/identification.h"
#include "core/generation_watcher.h"
#include "core/history.h"

namespace life::analysis {

// The numbers of one entry the plot draws, kept apart from the rest of its record so that a
// plot of many entries reads little memory.
struct Counts {
    int population = 0;
    int births = -1, deaths = -1;  // against the entry before; -1 for the first
};

class FieldAnalysis : public GenerationWatcher {
public:
    struct Record {
        uint64_t shapeKey = 0;
        Identification identification;
        // How many entries up to this one share its identification, this one included.
        int stretch = 1;
        int sameKeyBefore = -1;  // the entry before it with the same key, or -1
    };

    FieldAnalysis();
    ~FieldAnalysis() override;
    FieldAnalysis(const FieldAnalysis&) = delete;
    FieldAnalysis& operator=(const FieldAnalysis&) = delete;

    void EntryStored(int g, const PackedWorld& field, const History& history,
                     int stepsFrom) override;
    int ShiftedRepetition(int g) const override;

    // Records of entries 0 ... size() - 1.
    int size() const { return static_cast<int>(m_records.size()); }
    const Record& record(int g) const { return m_records.at(static_cast<std::size_t>(g)); }
    const std::vector<Record>& records() const { return m_records; }
    // The population, births and deaths of entries 0 ... size() - 1.
    const std::vector<Counts>& counts() const { return m_counts; }
    // Changes whenever a record is added or removed, so a view can tell its records are stale.
    uint64_t stamp() const { return m_stamp; }
    // Changes whenever records are removed (an entry was stored again), so a view that keeps
    // what it drew of the records knows it must start afresh rather than add the new ones.
    uint64_t rewrites() const { return m_rewrites; }

    // A field as generation n (the start field is generation 0), judged against the recorded
    // entries 0 ... n - 1 and nothing later.
    struct Judgement {
        Identification identification;
        PeriodDetails details;  // for a periodic field
        int population = 0;
        int births = -1, deaths = -1;
    };
    Judgement Judge(const PackedWorld& field, int generation, const History& history);

private:
    struct Recent;
    struct Candidate {
        const PackedWorld* field = nullptr;
        const FieldProfile* profile = nullptr;
    };

    Recent& recent();
    void truncate(int entries);
    // Records entry g from what the run's steps tell, when they tell it; false when they do not.
    bool takeKnownRepetition(int g, int stepsFrom);
    Candidate entry(int q, const History& history, int room);
    // Profiles the field as generation n and counts its births and deaths against entry n - 1.
    Counts profileAgainstPrevious(int n, const PackedWorld& field, const History& history,
                                  FieldProfile& profile);
    // The identification of a field as generation n; `stretch` receives how many entries before
    // it share that identification, plus one.
    Identification search(int n, const PackedWorld& field, const FieldProfile& profile,
                          const History& history, bool stored, int& stretch);
    bool tryCandidate(int n, int q, const PackedWorld& field, const FieldProfile& profile,
                      const History& history, Identification& found);
    PeriodDetails details(const Identification& identification, int n, const Judgement& shown,
                          const PackedWorld& field, const History& history);
    void measureBox(const Identification& identification, int n, const PackedWorld& field,
                    const History& history, PeriodDetails& details);

    // The newest entry with each key: an open-addressed table that grows by doubling, so that
    // storing an entry allocates nothing but now and then.
    class NewestByKey {
    public:
        int find(uint64_t key) const;
        void set(uint64_t key, int entry);  // -1 removes the key
    private:
        std::size_t slotOf(uint64_t key) const;
        void grow();
        struct Slot {
            uint64_t key = 0;  // 0: free
            int entry = -1;
        };
        std::vector<Slot> m_slots;
        std::size_t m_used = 0;
    };
    static uint64_t tableKey(uint64_t key) { return key == 0 ? 1 : key; }

    std::vector<Record> m_records;
    std::vector<Counts> m_counts;
    uint64_t m_stamp = 0;
    uint64_t m_rewrites = 0;
    NewestByKey m_newest;
    std::unique_ptr<Recent> m_recent;  // made on first use
};

}  // namespace life::analysis
