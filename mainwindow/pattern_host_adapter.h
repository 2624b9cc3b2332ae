// What the pattern commands (Open, Save, the clipboard, a dropped file) need of the main window,
// done on its parts: the field, the grid's place and size, the view, the undo step, the title
// with the pattern name, the settings and the generation shown.
#pragma once

#include <functional>
#include <string>

#include "core/run_control.h"
#include "patterns/pattern_host.h"
#include "toolkit/draw_grid.h"

namespace life {

class FieldPresenter;
class UndoWiring;

class PatternHostAdapter final : public PatternCommandHost {
public:
    struct Parts {
        WorldGrid& world;
        toolkit::DrawGrid& grid;
        FieldPresenter& presenter;
        UndoWiring& undo;
        const RunControl& run;
        const PatternTitle& title;  // the window's own
        std::function<const SharedSettings&()> settings;
        std::function<void(const Rule&)> adoptRule;
        std::function<void(const PatternTitle&)> showTitle;
    };
    explicit PatternHostAdapter(Parts parts) : m_parts(std::move(parts)) {}

    WorldGrid& World() override { return m_parts.world; }
    ViewMetrics CurrentViewMetrics() const override;
    void SetLeftCol(int column) override;
    void SetTopRow(int row) override;
    void PresentNow() override;
    void EnableAusgabe() override;
    const PatternTitle& Title() const override { return m_parts.title; }
    void ShowTitle(const PatternTitle& title) override { m_parts.showTitle(title); }
    const SharedSettings& CurrentSettings() const override { return m_parts.settings(); }
    void AdoptPatternRule(const Rule& rule) override { m_parts.adoptRule(rule); }
    long long GenerationShown() const override;
    void RecordUndoStep() override;
    void ReplacingField() override;

private:
    Parts m_parts;
};

}  // namespace life
