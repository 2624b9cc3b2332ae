#include "mainwindow/pattern_host_adapter.h"

#include <algorithm>

#include "mainwindow/field_presenter.h"
#include "mainwindow/undo_wiring.h"

namespace life {

ViewMetrics PatternHostAdapter::CurrentViewMetrics() const {
    const toolkit::DrawGrid& grid = m_parts.grid;
    return {grid.width(), grid.height(), grid.defaultColWidth(), grid.defaultRowHeight()};
}

void PatternHostAdapter::SetLeftCol(int column) {
    m_parts.grid.setLeftCol(column);
}

void PatternHostAdapter::SetTopRow(int row) {
    m_parts.grid.setTopRow(row);
}

// Every change of the field ends here and shows at once, painting only the cells it changed.
void PatternHostAdapter::PresentNow() {
    m_parts.presenter.PresentNow();
}

void PatternHostAdapter::EnableAusgabe() {
    m_parts.grid.setEnabled(true);
}

long long PatternHostAdapter::GenerationShown() const {
    return std::max(m_parts.run.ShownGeneration(), 0);
}

void PatternHostAdapter::RecordUndoStep() {
    m_parts.undo.BeginHandEdit();
}

void PatternHostAdapter::ReplacingField() {
    m_parts.presenter.ReplacingField();
}

}  // namespace life
