// What the pattern commands (Open, Save, the clipboard, a dropped file) need of the main window:
// the field, the view's position and size, the pattern name in the title, the settings and the
// generation shown. The main window implements it.
#pragma once

#include <string>

#include "core/caption.h"
#include "core/rules.h"
#include "core/shared_settings.h"
#include "core/world_grid.h"
#include "patterns/pattern_view.h"

namespace life {

class PatternCommandHost {
public:
    virtual ~PatternCommandHost() = default;

    virtual WorldGrid& World() = 0;
    virtual ViewMetrics CurrentViewMetrics() const = 0;
    // The first visible column and row (the column is always set before the row).
    virtual void SetLeftCol(int column) = 0;
    virtual void SetTopRow(int row) = 0;
    // Shows every change of the field at once.
    virtual void PresentNow() = 0;
    virtual void EnableAusgabe() = 0;

    // The pattern name and the form in which the title shows it, and showing another: the title
    // is written anew for the settings as they stand (core/caption.h).
    virtual const PatternTitle& Title() const = 0;
    virtual void ShowTitle(const PatternTitle& title) = 0;

    // The settings of the moment: the rule, the rule type and the parallel world.
    virtual const SharedSettings& CurrentSettings() const = 0;
    // A pattern file's rule taken over in the parameter dialog (rule type normal, its flags).
    virtual void AdoptPatternRule(const Rule& rule) = 0;
    // The number of the generation the field shows.
    virtual long long GenerationShown() const = 0;
    // Begins one undo step just before the field changes (an Open, a paste): after the dialogs
    // and boxes, so nothing that happens while they are open can settle the step early.
    virtual void RecordUndoStep() = 0;
    // The whole field is about to be replaced and shown (an Open): the view may get ready for
    // painting all it shows, so that the repaint that follows does not wait for its threads.
    virtual void ReplacingField() {}
};

}  // namespace life
