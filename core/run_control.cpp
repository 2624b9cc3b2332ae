#include "core/run_control.h"

#include <algorithm>
#include <new>
#include <optional>
#include <utility>

#include "core/snapshot.h"
#include "toolkit/checked.h"
#include "toolkit/errors.h"

namespace life {

// The status line of a step: the generation g, the population p of its new field and q, the
// first earlier entry equal to entry g (-1 for none). Of the lines that apply, the limit line
// ranks highest, then the moved and the plain repetition, stillness, extinction, the abort, and
// last the plain count; the highest one is the status line.
StatusLine RunControl::StatusOf(const StepOutcome& step, bool aborted, int limit) {
    using Kind = StatusLine::Kind;
    const int g = step.generation;
    const int p = step.population;
    if (g == limit) return StatusLine::Of(Kind::kLimit, limit, p);
    if (step.shiftedWith >= 0 && !step.unchanged)
        return StatusLine::Of(Kind::kShifted, g, p, step.shiftedWith);
    if (step.repeatedWith >= 0 && !step.unchanged)
        return StatusLine::Of(Kind::kRepeated, g, p, step.repeatedWith);
    if (step.unchanged) return StatusLine::Of(Kind::kUnchanged, g, p);
    if (p == 0) return StatusLine::Of(Kind::kExtinct, g, p);
    if (aborted) return StatusLine::Of(Kind::kAbort, g, p);
    return StatusLine::Of(Kind::kCount, g, p);
}

RunControl::RunControl(WorldGrid& world) : m_world(world) {}

void RunControl::StartClick(const SharedSettings& settings) {
    m_stepFollows = false;
    m_fullSpeed = false;
    m_paused = false;
    m_generationLimit = settings.generations();
    m_timerInterval = settings.delay();
    BuildRuleSets(settings.rule, m_ruleSets);
    m_backgroundColor = settings.HFarben;
    m_cellColor = settings.PFarben;
    m_running = true;
    m_keyPreview = true;
    m_abortRequested = false;
    m_generation = -1;
    m_shownGeneration = -1;
    m_menu.Back = false;
    m_menu.Vorwaerts = false;
    WrapBorders(m_world);
    try {
        ResizeHistoryForNewRun(toolkit::checkedAdd(m_generationLimit, 1));
    } catch (const toolkit::OutOfMemoryError&) {
        // A run without its history must not begin; a run that was going ends here too.
        m_timerEnabled = false;
        m_running = false;
        m_keyPreview = false;
        throw;
    }
    m_timerEnabled = true;
}

void RunControl::SchnelllaufClick(const SharedSettings& settings) {
    StartClick(settings);
    m_fullSpeed = true;
}

void RunControl::LifeBewegungTimer(const SharedSettings& settings) {
    if (!m_running) return;
    StepOutcome step;
    try {
        step = ComputeGeneration(settings, true);
    } catch (const toolkit::OutOfMemoryError&) {
        // Without room for the next entry the run cannot go on; stopping it keeps the timer
        // from raising the same error at every further tick.
        StopRun();
        throw;
    }
    const bool stops = m_abortRequested || step.population == 0 || step.unchanged ||
                       (step.repeatedWith >= 0 && !settings.Automatisch) || step.shiftedWith >= 0 ||
                       step.generation == m_generationLimit;
    if (stops) StopRun();
}

void RunControl::EinzelschrittClick(const SharedSettings& settings) {
    m_stepFollows = false;
    BuildRuleSets(settings.rule, m_ruleSets);
    WrapBorders(m_world);
    ComputeGeneration(settings, false);
}

RunControl::StepOutcome RunControl::ComputeGeneration(const SharedSettings& settings, bool timed) {
    StepOutcome step;
    step.generation = toolkit::checkedAdd(m_generation, 1);
    EnsureEntry(step.generation);
    const int g = step.generation;
    const bool follows = EntryFollowsStep(g);
    // Stored before the counters move, so a failure leaves them pointing at what is stored.
    m_history.storeSnapshot(g, m_world);
    m_generation = g;
    m_shownGeneration = g;
    m_repetitions.EntryStored(g, follows);
    if (m_watcher != nullptr) {
        m_watcher->EntryStored(g, *m_history.recentSnapshot(g), m_history,
                               m_repetitions.StretchBegin());
        if (m_stopOnShiftedRepetition) step.shiftedWith = m_watcher->ShiftedRepetition(g);
    }
    m_atEnd = true;
    m_endKept = false;
    const AntiSide antiSide = settings.antiSide();
    step.population = m_step.ComputeNextGenerationAndWrap(m_world, m_ruleSets, antiSide).population;
    m_stepFollows = timed;
    m_lastStepAntiFrom = antiSide.firstColumn();
    m_repaintRequested = true;
    step.unchanged = m_history.SameGeneration(g, g - 1);
    step.repeatedWith = FindRepetition(g);
    m_repetitions.Record(g, step.repeatedWith);
    SetStatus(StatusOf(step, timed && m_abortRequested, m_generationLimit));
    m_history.setStatus(g, m_status);
    return step;
}

// Only a timed run's ticks follow each other by steps: a single step, like every other command,
// may come after the field or the rule sets changed. Within a stretch every step has the same
// anti side, which the dialog may change during a run.
bool RunControl::EntryFollowsStep(int g) {
    const bool afterFirst = m_repetitions.StretchBegin() == g - 1;
    const bool follows = m_stepFollows && (afterFirst || m_lastStepAntiFrom == m_stretchAntiFrom);
    m_stepFollows = false;
    if (follows && afterFirst) m_stretchAntiFrom = m_lastStepAntiFrom;
    return follows;
}

// What the run's steps tell is taken when the content keys agree as well, which they must: a
// field changed without the model being told then still goes to the history's search.
int RunControl::FindRepetition(int g) const {
    if (g <= 0) return -1;
    const std::optional<KnownRepetitions::Repetition> known = m_repetitions.Known(g);
    if (known && m_history.SameKey(g, known->equal)) return known->first;
    return m_history.FindRepetition(g);
}

// A step beyond the arrays grows them to the current limit when the limit lies further out (a
// timed run whose limit the OK raised needs exactly that), else, or when that much memory cannot
// be had, by the one entry the step writes.
void RunControl::EnsureEntry(int generation) {
    if (generation < m_history.size()) return;
    if (m_generationLimit > generation) {
        try {
            ResizeHistory(m_generationLimit + 1);
            return;
        } catch (const toolkit::OutOfMemoryError&) {
        }
    }
    ResizeHistory(toolkit::checkedAdd(generation, 1));
}

// Once the counters are reset, Back and Forward reach only the entries the new run writes, so
// when memory is short the entries of the runs before give theirs back: a run that stopped for
// want of memory does not keep the next one from starting.
void RunControl::ResizeHistoryForNewRun(int entries) {
    try {
        ResizeHistory(entries);
    } catch (const toolkit::OutOfMemoryError&) {
        m_history.clear();
        ResizeHistory(entries);
    }
}

void RunControl::ResizeHistory(int entries) {
    try {
        m_repetitions.reserve(entries);
        m_history.resize(entries);
    } catch (const std::bad_alloc&) {
        throw toolkit::OutOfMemoryError();
    }
}

void RunControl::StopRun() {
    ++m_stops;
    m_timerEnabled = false;
    m_menu.Back = true;
    m_running = false;
    m_keyPreview = false;
}

void RunControl::BackClick() {
    m_stepFollows = false;
    if (m_shownGeneration > 0) {
        // After the single-step OK shrank the history, the newest entries that remain come next.
        const int target = std::min(m_shownGeneration - 1, m_history.size() - 1);
        if (target >= 0) {
            m_shownGeneration = target;
            m_menu.Vorwaerts = true;
            ShowEntry(target);
        }
    }
    if (m_shownGeneration == 0) m_menu.Back = false;
}

void RunControl::VorwaertsClick() {
    m_stepFollows = false;
    const int last = LastBrowsableEntry();
    if (m_shownGeneration < last) {
        ++m_shownGeneration;
        m_menu.Back = true;
        ShowEntry(m_shownGeneration);
    }
    const bool pastStoredEnd = last < m_generation && m_shownGeneration >= last;
    if (m_shownGeneration == m_generation || pastStoredEnd) m_menu.Vorwaerts = false;
}

int RunControl::LastBrowsableEntry() const {
    return std::min(m_generation, m_history.size() - 1);
}

// Entry g itself is also shown when the field after it is (the one the last step computed),
// as Back and then Forward would show it.
void RunControl::GoToEntry(int entry) {
    m_stepFollows = false;
    const int last = LastBrowsableEntry();
    if (last < 0) return;
    const int target = std::clamp(entry, 0, last);
    const int from = m_shownGeneration;
    if (target == from && !m_atEnd) return;
    if (target < from) m_menu.Vorwaerts = true;
    if (target >= from) m_menu.Back = true;
    m_shownGeneration = target;
    ShowEntry(target);
    if (target == 0) m_menu.Back = false;
    if (target == m_generation || target >= last) m_menu.Vorwaerts = false;
}

void RunControl::GoToEnd() {
    m_stepFollows = false;
    if (!EndKept()) return;
    UnpackWorld(m_world, m_endField);
    m_repaintRequested = true;
    SetStatus(m_endStatus);
    m_shownGeneration = m_generation;
    m_atEnd = true;
    m_menu.Vorwaerts = false;
    m_menu.Back = m_generation > 0;
}

void RunControl::KeepEndField() {
    if (!m_atEnd) return;
    PackWorld(m_world, m_endField);
    m_endStatus = m_status;
    m_endKept = true;
    m_atEnd = false;
}

void RunControl::ShowEntry(int generation) {
    KeepEndField();
    UnpackWorld(m_world, m_history.snapshot(generation));
    m_repaintRequested = true;
    SetStatus(m_history.status(generation));
}

void RunControl::ConfirmAbort() {
    m_abortRequested = true;
}

void RunControl::PauseClick() {
    if (!CanPause()) return;
    StopRun();
    m_paused = true;
}

// Like Start, the border is wrapped first: the field shown may be a restored entry, whose
// border is empty, or may have been edited while the run stood still.
void RunControl::ResumeClick() {
    m_stepFollows = false;
    if (!CanResume()) return;
    m_paused = false;
    m_running = true;
    m_keyPreview = true;
    m_menu.Back = false;
    m_menu.Vorwaerts = false;
    WrapBorders(m_world);
    m_timerEnabled = true;
}

void RunControl::ParameterOk(const SharedSettings& settings) {
    m_stepFollows = false;
    m_timerInterval = settings.delay();
    m_generationLimit = settings.generations();
    if (settings.Einzeln) {
        m_paused = false;
        m_menu.Einzelschritt = true;
        m_menu.Back = true;
        m_menu.Vorwaerts = true;
        m_menu.Start = false;
        m_timerEnabled = false;
        ResizeHistory(toolkit::checkedAdd(m_generationLimit, 1));
    } else {
        m_menu.Einzelschritt = false;
        m_menu.Back = false;
        m_menu.Vorwaerts = false;
        m_menu.Start = true;
        m_timerEnabled = true;
    }
}

void RunControl::NewClick(const SharedSettings& settings) {
    m_stepFollows = false;
    m_paused = false;
    m_menu.Back = false;
    m_menu.Vorwaerts = false;
    if (settings.Einzeln) {
        m_menu.Einzelschritt = true;
        m_menu.Back = true;
        m_menu.Vorwaerts = true;
        m_generation = -1;
        m_shownGeneration = -1;
    }
    m_running = false;
}

void RunControl::RandomFilled() {
    m_stepFollows = false;
    m_paused = false;
    m_generation = -1;
}

const std::string& RunControl::StatusText() const {
    if (m_statusTextStale) {
        m_statusText = m_status.text();
        m_statusTextStale = false;
    }
    return m_statusText;
}

void RunControl::SetStatus(StatusLine status) {
    m_status = std::move(status);
    m_statusTextStale = true;
}

bool RunControl::TakeRepaintRequest() {
    return std::exchange(m_repaintRequested, false);
}

}  // namespace life
