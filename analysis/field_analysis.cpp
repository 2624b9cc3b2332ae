#include "analysis/field_analysis.h"

#include <algorithm>
#include <array>

namespace life::analysis {
namespace {

// Candidates with the key of the field, newest first, compared in full at most this many: the
// key sorts out nearly every field that is no moved copy, so more are seldom tried; where many
// are (a glider passing a block keeps the key of an earlier phase), the exact repetition is
// still found through the history's index.
constexpr int kMaxAttempts = 8;

Identification periodic(int period, Shift shift) {
    Identification identification;
    identification.period = period;
    identification.dx = signedOffset(shift.dx);
    identification.dy = signedOffset(shift.dy);
    if (identification.dx != 0 || identification.dy != 0)
        identification.kind = FieldKind::kSpaceship;
    else
        identification.kind = period == 1 ? FieldKind::kStillLife : FieldKind::kOscillator;
    return identification;
}

// Copies `field` over `slot`, whose profile (when known) is slotProfile: only the pairs of
// columns that hold cells in either are copied, so a sparse field costs a few of its 20000
// bytes.
void copyInto(PackedWorld& slot, const PackedWorld& field, const FieldProfile* slotProfile,
              const FieldProfile& profile) {
    if (slotProfile == nullptr) {
        slot = field;
        return;
    }
    constexpr int kWordsPerPair = kPackedWords / (kFieldSize / 2);
    for (int pair = 0; pair < kFieldSize / 2; ++pair) {
        const int c = 2 * pair;
        if ((profile.columns[c] | profile.columns[c + 1] | slotProfile->columns[c] |
             slotProfile->columns[c + 1]) == 0)
            continue;
        std::copy_n(field.words.begin() + pair * kWordsPerPair, kWordsPerPair,
                    slot.words.begin() + pair * kWordsPerPair);
    }
}

bool isPeriodic(const Identification& identification) {
    return identification.period > 0;
}

// Marks the rows a field's live cells occupy.
void markRows(const PackedWorld& field, const FieldProfile& profile,
              std::array<bool, kFieldSize>& rows) {
    std::array<uint64_t, 7> any{};
    for (int c = 0; c < kFieldSize; ++c) {
        if (profile.columns[c] == 0) continue;
        const ColumnBits bits = readColumn(field, c);
        for (int i = 0; i < 7; ++i) any[i] |= bits.words[i];
    }
    for (int y = 0; y < kFieldSize; ++y) rows[y] = rows[y] || (any[y / 64] >> (63 - y % 64) & 1);
}

void markColumns(const FieldProfile& profile, std::array<bool, kFieldSize>& columns) {
    for (int c = 0; c < kFieldSize; ++c) columns[c] = columns[c] || profile.columns[c] != 0;
}

}  // namespace

struct FieldAnalysis::Recent {
    static constexpr int kSlots = 64;
    struct Slot {
        int g = -1;
        PackedWorld field;
        FieldProfile profile;
    };
    std::array<Slot, kSlots> slots;
    // Entries unpacked from the history: the one before, and a candidate.
    std::array<PackedWorld, 2> loaded;
    std::array<FieldProfile, 2> loadedProfiles;
    FieldProfile judged;    // the profile of the field Judge looks at
    FieldProfile incoming;  // the profile of the entry being stored
    // The box of the last periodic field judged, valid for generation boxGeneration.
    Identification boxIdentification;
    int boxGeneration = -1;
    int boxWidth = 0, boxHeight = 0;
};

FieldAnalysis::FieldAnalysis() = default;
FieldAnalysis::~FieldAnalysis() = default;

// Made at the first entry or judgement: the ring is over a megabyte, which a start that never
// runs need not clear.
FieldAnalysis::Recent& FieldAnalysis::recent() {
    if (!m_recent) m_recent = std::make_unique<Recent>();
    return *m_recent;
}

FieldAnalysis::Candidate FieldAnalysis::entry(int q, const History& history, int room) {
    if (q < 0 || q >= size() || q >= history.size()) return {};
    Recent& ring = recent();
    Recent::Slot& slot = ring.slots[q % Recent::kSlots];
    if (slot.g == q) return {&slot.field, &slot.profile};
    ring.loaded[room] = history.snapshot(q);
    profileField(ring.loaded[room], ring.loadedProfiles[room]);
    return {&ring.loaded[room], &ring.loadedProfiles[room]};
}

void FieldAnalysis::EntryStored(int g, const PackedWorld& field, const History& history,
                                int stepsFrom) {
    ++m_stamp;
    if (g < size()) truncate(g);
    // Entries never told of (none in a run; a history that grew without steps) are read back.
    while (size() < g) {
        const int missing = size();
        EntryStored(missing, history.snapshot(missing), history, missing);
    }
    if (takeKnownRepetition(g, stepsFrom)) return;
    Recent::Slot& slot = recent().slots[g % Recent::kSlots];
    Record record;
    FieldProfile& profile = recent().incoming;
    const Counts counts = profileAgainstPrevious(g, field, history, profile);
    const bool known = slot.g >= 0;
    slot.g = -1;
    copyInto(slot.field, field, known ? &slot.profile : nullptr, profile);
    slot.profile = profile;
    slot.g = g;
    record.shapeKey = slot.profile.shapeKey;
    record.identification = search(g, slot.field, slot.profile, history, true, record.stretch);
    record.sameKeyBefore = m_newest.find(tableKey(record.shapeKey));
    m_records.push_back(record);
    m_counts.push_back(counts);
    m_newest.set(tableKey(record.shapeKey), g);
}

// Entry g - 1 is entry q - 1 unmoved, both of the stretch of steps, so entry g is entry q: the
// same counts and key, and, once the p - 1 entries before share the period, the same period
// without a shorter one to look for (as search() would find it). The field stays out of the
// ring, whose slot keeps the entry it held.
bool FieldAnalysis::takeKnownRepetition(int g, int stepsFrom) {
    if (g < 1 || g != size()) return false;
    const Record& before = m_records[g - 1];
    const Identification& period = before.identification;
    const int q = g - period.period;
    if (!isPeriodic(period) || period.dx != 0 || period.dy != 0 || q - 1 < stepsFrom ||
        before.stretch < period.period - 1)
        return false;
    Record record;
    record.shapeKey = m_records[q].shapeKey;
    record.identification = period;
    record.stretch = before.stretch + 1;
    record.sameKeyBefore = m_newest.find(tableKey(record.shapeKey));
    m_records.push_back(record);
    m_counts.push_back(m_counts[q]);
    m_newest.set(tableKey(record.shapeKey), g);
    return true;
}

int FieldAnalysis::ShiftedRepetition(int g) const {
    if (g < 0 || g >= size()) return -1;
    const Identification& identification = m_records[g].identification;
    if (identification.kind != FieldKind::kSpaceship) return -1;
    return g - identification.period;
}

void FieldAnalysis::truncate(int entries) {
    ++m_rewrites;
    for (int g = size() - 1; g >= entries; --g)
        m_newest.set(tableKey(m_records[g].shapeKey), m_records[g].sameKeyBefore);
    m_records.resize(entries);
    m_counts.resize(entries);
    if (!m_recent) return;
    for (Recent::Slot& slot : m_recent->slots)
        if (slot.g >= entries) slot.g = -1;
    m_recent->boxGeneration = -1;
}

bool FieldAnalysis::tryCandidate(int n, int q, const PackedWorld& field,
                                 const FieldProfile& profile, const History& history,
                                 Identification& found) {
    const Candidate candidate = entry(q, history, 1);
    if (candidate.field == nullptr) return false;
    Shift shift;
    if (!findShift(field, profile, *candidate.field, *candidate.profile, shift)) return false;
    found = periodic(n - q, shift);
    return true;
}

Identification FieldAnalysis::search(int n, const PackedWorld& field, const FieldProfile& profile,
                                     const History& history, bool stored, int& stretch) {
    stretch = 1;
    Identification found;
    if (profile.population == 0) {
        found.kind = FieldKind::kEmpty;
        return found;
    }
    // The period of the entry before, tried first: it holds while the field evolves by steps.
    // When the p - 1 entries before share it, no shorter one can hold: a field that were a moved
    // copy of entry n - p' (p' < p) too would make that entry a moved copy of entry n - p, at
    // a distance shorter than the period p found for it.
    int floor = -1;
    if (n >= 1 && n - 1 < size()) {
        const Record& before = m_records[n - 1];
        const Identification& period = before.identification;
        const int q = n - period.period;
        const Candidate candidate = isPeriodic(period) ? entry(q, history, 1) : Candidate{};
        if (candidate.field != nullptr && isMovedCopy(field, profile, *candidate.field,
                                                      *candidate.profile, period.dx, period.dy)) {
            found = period;
            stretch = before.stretch + 1;
            if (before.stretch >= period.period - 1) return found;
            floor = q;
        }
    }
    // A shorter period, or any, among the newest entries with the same key.
    int q = m_newest.find(tableKey(profile.shapeKey));
    while (q >= n) q = m_records[q].sameKeyBefore;
    for (int attempts = 0; q > floor && attempts < kMaxAttempts; ++attempts) {
        if (tryCandidate(n, q, field, profile, history, found)) {
            stretch = 1;
            return found;
        }
        q = m_records[q].sameKeyBefore;
    }
    if (isPeriodic(found) || !stored) return found;
    const int repeated = history.FindLatestRepetition(n);
    if (repeated >= 0) found = periodic(n - repeated, {});
    return found;
}

int FieldAnalysis::NewestByKey::find(uint64_t key) const {
    if (m_slots.empty()) return -1;
    return m_slots[slotOf(key)].entry;
}

void FieldAnalysis::NewestByKey::set(uint64_t key, int entry) {
    if (2 * (m_used + 1) > m_slots.size()) grow();
    Slot& slot = m_slots[slotOf(key)];
    if (slot.key == 0) {
        slot.key = key;
        ++m_used;
    }
    // A removed key keeps its slot with no entry, so the probe sequences of others stay whole.
    slot.entry = entry;
}

std::size_t FieldAnalysis::NewestByKey::slotOf(uint64_t key) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>(key * 0x9E3779B97F4A7C15ULL >> 20) & mask;
    while (m_slots[slot].key != 0 && m_slots[slot].key != key) slot = (slot + 1) & mask;
    return slot;
}

void FieldAnalysis::NewestByKey::grow() {
    std::vector<Slot> old = std::move(m_slots);
    m_slots.assign(std::max<std::size_t>(1024, 2 * old.size()), Slot{});
    m_used = 0;
    for (const Slot& slot : old) {
        if (slot.key == 0 || slot.entry < 0) continue;
        m_slots[slotOf(slot.key)] = slot;
        ++m_used;
    }
}

Counts FieldAnalysis::profileAgainstPrevious(int n, const PackedWorld& field,
                                             const History& history, FieldProfile& profile) {
    Counts counts;
    const Candidate previous = entry(n - 1, history, 0);
    if (previous.field != nullptr) {
        const int changed = profileField(field, *previous.field, profile);
        const int grown = profile.population - previous.profile->population;
        counts.births = (changed + grown) / 2;
        counts.deaths = (changed - grown) / 2;
    } else {
        profileField(field, profile);
    }
    counts.population = profile.population;
    return counts;
}

FieldAnalysis::Judgement FieldAnalysis::Judge(const PackedWorld& field, int generation,
                                              const History& history) {
    Judgement judgement;
    FieldProfile& profile = recent().judged;
    const Counts counts = profileAgainstPrevious(generation, field, history, profile);
    judgement.population = counts.population;
    judgement.births = counts.births;
    judgement.deaths = counts.deaths;
    int stretch = 1;
    judgement.identification = search(generation, field, profile, history, false, stretch);
    if (isPeriodic(judgement.identification))
        judgement.details =
            details(judgement.identification, generation, judgement, field, history);
    return judgement;
}

PeriodDetails FieldAnalysis::details(const Identification& identification, int n,
                                     const Judgement& shown, const PackedWorld& field,
                                     const History& history) {
    PeriodDetails details;
    details.minPopulation = details.maxPopulation = shown.population;
    long changes = std::max(shown.births, 0) + std::max(shown.deaths, 0);
    for (int k = std::max(n - identification.period + 1, 0); k < std::min(n, size()); ++k) {
        const Counts& phase = m_counts[k];
        details.minPopulation = std::min(details.minPopulation, phase.population);
        details.maxPopulation = std::max(details.maxPopulation, phase.population);
        changes += std::max(phase.births, 0) + std::max(phase.deaths, 0);
    }
    details.heat = static_cast<double>(changes) / identification.period;
    measureBox(identification, n, field, history, details);
    return details;
}

// An oscillator's box holds all its phases; a spaceship's is the largest of its phases' boxes.
// The phases are read once per periodic stretch: a later generation with the same
// identification, every entry between them sharing it, keeps the box.
void FieldAnalysis::measureBox(const Identification& identification, int n,
                               const PackedWorld& field, const History& history,
                               PeriodDetails& details) {
    Recent& recent = this->recent();
    bool sameStretch = recent.boxGeneration >= 0 && recent.boxGeneration <= n &&
                       recent.boxIdentification == identification;
    for (int k = recent.boxGeneration + 1; sameStretch && k < n; ++k)
        sameStretch = k < size() && m_records[k].identification == identification;
    if (!sameStretch) {
        const bool moving = identification.kind == FieldKind::kSpaceship;
        std::array<bool, kFieldSize> columns{}, rows{};
        int width = 0, height = 0;
        auto addPhase = [&](const PackedWorld& phase, const FieldProfile& profile) {
            if (moving) columns.fill(false), rows.fill(false);
            markColumns(profile, columns);
            markRows(phase, profile, rows);
            width = std::max(width, ringExtent(columns));
            height = std::max(height, ringExtent(rows));
        };
        addPhase(field, recent.judged);
        for (int k = n - identification.period + 1; k < n; ++k) {
            const Candidate phase = entry(k, history, 1);
            if (phase.field != nullptr) addPhase(*phase.field, *phase.profile);
        }
        recent.boxIdentification = identification;
        recent.boxWidth = width;
        recent.boxHeight = height;
    }
    recent.boxGeneration = n;
    details.width = recent.boxWidth;
    details.height = recent.boxHeight;
}

}  // namespace life::analysis
