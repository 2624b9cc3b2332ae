// The run-control model: timed runs, single steps, the automatic stops, the status line and the
// browsing of a run's history. The main window owns one instance, calls a command for every
// menu choice, timer tick and dialog confirmation, and afterwards mirrors the plain state read
// here (menu enabling, timer on/off and interval, key preview, status line, repaint request).
// The model never draws, never shows a box and never owns a timer.
//
// States: Idle (not running; a timer left enabled ticks without effect), Running, Stopped (the
// last tick's stop decision ended the run; Back browses it), single-step mode (entered by the
// parameter dialog's OK with single steps on) and Suspended (running with the timer disabled,
// reached by that OK during a run; single steps continue its count).
//
// Counters: Generation is the newest history entry written, ShownGeneration the entry Back and
// Forward show; both are -1 until something has been written. A step whose entry lies beyond the
// history grows it, keeping every entry; Back and Forward never look beyond it.
//
// What a tick costs besides its step is kept small for a run at full speed: a repetition the
// history's search has confirmed answers the ticks of the cycle after it from the run's own steps
// (core/known_repetitions.h), and the status line is kept as its numbers, written out only when
// the window shows it or Back and Forward ask for a stored one (core/status_line.h).
#pragma once

#include <string>

#include "core/generation_watcher.h"
#include "core/history.h"
#include "core/known_repetitions.h"
#include "core/rules.h"
#include "core/shared_settings.h"
#include "core/status_line.h"
#include "core/step.h"
#include "core/world_grid.h"

namespace life {

class RunControl {
public:
    struct MenuEnabling {
        bool Start = true;
        bool Einzelschritt = false;
        bool Back = false;
        bool Vorwaerts = false;
    };

    // The world is the main window's field; the model steps, wraps and restores it in place.
    explicit RunControl(WorldGrid& world);
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;

    // Commands. Each reads the settings as they stand at the moment of the call.

    // Begins a timed run from the field as it stands. When the history cannot be sized, the run
    // is left stopped (timer disabled, not running, key preview off), nothing is computed and
    // toolkit::OutOfMemoryError is raised.
    void StartClick(const SharedSettings& settings);
    // Begins a timed run as Start does, whose ticks follow each other without waiting: the
    // timer runs at interval 0 until the run stops, whatever the delay setting says. It stops
    // as a timed run stops and leaves the same history and status texts.
    void SchnelllaufClick(const SharedSettings& settings);
    // One tick of the run timer; without effect unless a run is going. When the history cannot
    // grow for the generation, the run is stopped and toolkit::OutOfMemoryError raised.
    void LifeBewegungTimer(const SharedSettings& settings);
    // One generation outside the timer; never stops anything and counts on past the limit.
    void EinzelschrittClick(const SharedSettings& settings);
    // Browse the history. Where the single-step OK shrank it below Generation + 1 entries, Back
    // goes on from the newest entry left and Forward ends there.
    void BackClick();
    void VorwaertsClick();
    // Browse to history entry `entry` at once, as that many Back or Forward choices would
    // (the same field, status text and enabling); an entry beyond what Forward reaches, or
    // below 0, is brought into range.
    void GoToEntry(int entry);
    // Back to the field the last step computed, which the history does not hold: kept when
    // browsing first leaves it, shown with the status text of the newest entry. Does nothing
    // when that field is shown or was never left.
    void GoToEnd();
    // Whether GoToEnd has a field to go back to.
    bool EndKept() const { return m_endKept && !m_atEnd; }
    // How many times a timed run has stopped (its stop decision, a failure or a pause) since the
    // model was made, so that an observer that looks now and then sees every stop, also of a
    // run that began and ended between two of its looks.
    int StopCount() const { return m_stops; }
    // Whether the world shows the field the last step computed (generation Generation() + 1,
    // counting the start field as 0) rather than a history entry.
    bool ShowsEnd() const { return m_atEnd; }

    // The user confirmed both abort boxes: the next tick of a timed run ends it.
    void ConfirmAbort();
    // "Anhalten": a timed run or a run at full speed that goes stops at once, as its automatic
    // stops stop it (Back enabled, the history and the status line as the last tick left
    // them), and may go on with ResumeClick. Without effect unless CanPause.
    void PauseClick();
    // "Weiter": the paused run goes on from the field shown, at the pace it had: its count,
    // history, limit and rule continue, so after Back or Forward the next tick computes from
    // the entry shown and stores it as entry Generation + 1, as a single step would. Without
    // effect unless CanResume.
    void ResumeClick();
    bool CanPause() const { return m_running && m_timerEnabled; }
    // A paused run can go on until anything else begins or ends the run's count: Start, New,
    // Random or single-step mode.
    bool CanResume() const { return m_paused; }
    // The run-state steps of the parameter dialog's OK: timer interval, generation limit, and
    // entering or leaving single-step mode. The grid's cell size is the window's own step.
    void ParameterOk(const SharedSettings& settings);
    // The run-state part of New (the window clears the field and the pattern name itself).
    void NewClick(const SharedSettings& settings);
    // The field was filled at random: the next step starts the count afresh.
    void RandomFilled();
    // The field was changed by something other than the run's steps (an edit, an Open, a
    // paste), or may have been: the next entry stored is not taken to be the step of the one
    // before, so that what the run knows of its repetitions (KnownRepetitions) starts afresh.
    void FieldChangedOutside() { m_stepFollows = false; }

    // Told of every entry a step stores (nullptr: nobody). Not owned.
    void SetWatcher(GenerationWatcher* watcher) { m_watcher = watcher; }
    // While on, a timed run also stops once its field has repeated an earlier one moved by
    // some cells (asked of the watcher), with a status text of its own.
    void SetStopOnShiftedRepetition(bool on) { m_stopOnShiftedRepetition = on; }
    bool StopOnShiftedRepetition() const { return m_stopOnShiftedRepetition; }

    // Plain state the window mirrors after each call.
    bool Running() const { return m_running; }
    bool AbortRequested() const { return m_abortRequested; }
    bool TimerEnabled() const { return m_timerEnabled; }
    // The interval the timer runs at: the delay, or 0 while a run goes at full speed.
    int TimerInterval() const { return FullSpeed() ? 0 : m_timerInterval; }
    // The delay setting changed in the dialog: takes effect at once, also during a run, except
    // that a run at full speed keeps going at full speed.
    void SetTimerInterval(int milliseconds) { m_timerInterval = milliseconds; }
    // A run begun by SchnelllaufClick is going.
    bool FullSpeed() const { return m_fullSpeed && m_running; }
    // While on, Esc anywhere in the window asks the abort question.
    bool KeyPreview() const { return m_keyPreview; }
    const MenuEnabling& Menu() const { return m_menu; }
    // The caption of the status line; a carriage return (code 13) starts its second line.
    // Written out from its numbers when first asked for after a change.
    const std::string& StatusText() const;
    const StatusLine& Status() const { return m_status; }
    // True once after a call that changed the field the grid shows.
    bool TakeRepaintRequest();

    // The colours the cell painting uses: copied from the settings at Start and set by the
    // dialog whenever the user picks a colour.
    Color BackgroundColor() const { return m_backgroundColor; }
    Color CellColor() const { return m_cellColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }
    void SetCellColor(Color color) { m_cellColor = color; }

    int Generation() const { return m_generation; }
    int ShownGeneration() const { return m_shownGeneration; }
    int GenerationLimit() const { return m_generationLimit; }
    const History& history() const { return m_history; }
    History& history() { return m_history; }

private:
    struct StepOutcome {
        int generation = 0;
        int population = 0;
        bool unchanged = false;
        int repeatedWith = -1;  // the first earlier entry holding the same field
        int shiftedWith = -1;   // an earlier entry holding the same field moved, when asked
    };

    StepOutcome ComputeGeneration(const SharedSettings& settings, bool timed);
    // Whether entry g, about to be stored, is the step of entry g - 1 by the step of its stretch.
    bool EntryFollowsStep(int g);
    int FindRepetition(int g) const;
    static StatusLine StatusOf(const StepOutcome& step, bool aborted, int limit);
    void SetStatus(StatusLine status);
    void EnsureEntry(int generation);
    void ResizeHistoryForNewRun(int entries);
    void ResizeHistory(int entries);
    void StopRun();
    void ShowEntry(int generation);
    void KeepEndField();
    int LastBrowsableEntry() const;

    WorldGrid& m_world;
    GenerationStep m_step;
    RuleSets m_ruleSets;
    History m_history;

    bool m_running = false;
    bool m_fullSpeed = false;  // the run going (if any) was begun at full speed
    bool m_abortRequested = false;
    bool m_paused = false;
    bool m_timerEnabled = false;
    int m_timerInterval = kCreationSettings.Verz;
    bool m_keyPreview = false;
    MenuEnabling m_menu;
    StatusLine m_status = StatusLine::Text("Startgeneration");
    mutable std::string m_statusText;  // m_status written out, unless stale
    mutable bool m_statusTextStale = true;
    bool m_repaintRequested = false;

    Color m_backgroundColor = kCreationSettings.HFarben;
    Color m_cellColor = kCreationSettings.PFarben;

    int m_generation = -1;
    int m_shownGeneration = -1;
    GenerationWatcher* m_watcher = nullptr;
    bool m_stopOnShiftedRepetition = false;
    KnownRepetitions m_repetitions;
    // Set by a timed tick's step, cleared by everything else that may change the field or the
    // step: the next entry stored is the step of the entry stored last.
    bool m_stepFollows = false;
    int m_lastStepAntiFrom = kFieldSize;  // the first anti column of that step
    int m_stretchAntiFrom = kFieldSize;   // the same for the steps of the stretch
    // The field the last step computed, kept when browsing first left it.
    PackedWorld m_endField;
    StatusLine m_endStatus;
    bool m_atEnd = false;    // the world shows the field the last step computed
    bool m_endKept = false;  // m_endField holds it
    int m_stops = 0;
    // The generation setting at creation, so a single step taken before any Start or OK does
    // not announce a limit of 0.
    int m_generationLimit = kCreationSettings.MaxGeneration;
};

}  // namespace life
