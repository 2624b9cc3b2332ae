#include "mainwindow/field_diff.h"

#include <algorithm>
#include <cstring>

namespace life {

namespace {

toolkit::IndexSpan inField(toolkit::IndexSpan span) {
    return {std::max(span.first, 0), std::min(span.last, kFieldSize - 1)};
}

}  // namespace

// Whole columns are compared first (a column is contiguous in the grid); only the columns that
// differ are then read across, and only between the first and the last row that differs in
// any of them, so a glider in an empty field costs a few hundred column compares.
void ChangedCells(const WorldGrid& now, const WorldGrid& painted, toolkit::IndexSpan cols,
                  toolkit::IndexSpan rows, std::vector<toolkit::CellCoord>& changed) {
    changed.clear();
    cols = inField(cols);
    rows = inField(rows);
    if (cols.empty() || rows.empty()) return;
    const size_t length = static_cast<size_t>(rows.last - rows.first + 1);
    std::vector<int> dirtyCols;
    int top = rows.last + 1;
    int bottom = rows.first - 1;
    for (int col = cols.first; col <= cols.last; ++col) {
        const uint8_t* a = now.column(col) + rows.first + 1;  // index 0 is row -1
        const uint8_t* b = painted.column(col) + rows.first + 1;
        if (std::memcmp(a, b, length) == 0) continue;
        dirtyCols.push_back(col);
        int first = 0;
        while (a[first] == b[first]) ++first;
        int last = static_cast<int>(length) - 1;
        while (a[last] == b[last]) --last;
        top = std::min(top, rows.first + first);
        bottom = std::max(bottom, rows.first + last);
    }
    for (int row = top; row <= bottom; ++row)
        for (int col : dirtyCols)
            if (now.at(col, row) != painted.at(col, row)) changed.push_back({col, row});
}

}  // namespace life
