// What the Open and Save commands need of the main window: the field, the view's position and
// size, the title and the pattern name. The main window implements it.
#pragma once

#include <string>

#include "core/world_grid.h"

namespace life {

// The grid view's size and cell size in pixels, for centring the view on a placed pattern.
struct ViewMetrics {
    int gridWidth = 800;
    int gridHeight = 534;
    int columnWidth = 12;
    int rowHeight = 12;
};

class PatternCommandHost {
public:
    virtual ~PatternCommandHost() = default;

    virtual WorldGrid& World() = 0;
    virtual ViewMetrics CurrentViewMetrics() const = 0;
    // The first visible column and row (the column is always set before the row).
    virtual void SetLeftCol(int column) = 0;
    virtual void SetTopRow(int row) = 0;
    virtual void RefreshView() = 0;
    virtual void EnableAusgabe() = 0;

    virtual void SetPatternName(const std::string& name) = 0;
    // Rebuilds the title from the settings and the pattern name.
    virtual void UpdateCaption() = 0;
    // Appends text to the title as it stands.
    virtual void AppendToCaption(const std::string& text) = 0;
};

}  // namespace life
