#include "patterns/cells_format.h"

#include <algorithm>
#include <climits>

#include "toolkit/checked.h"

namespace life {

toolkit::TextLines CellsFileLines(const WorldGrid& world, const std::string& name) {
    toolkit::TextLines lines{"! Name= " + name, "!"};
    int left = -1, top = -1, right = -1, bottom = -1;
    FindPatternBounds(world, left, top, right, bottom);
    if (left < 0) {
        lines.emplace_back(".");
        return lines;
    }
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        row.reserve(static_cast<size_t>(right - left + 1));
        for (int x = left; x <= right; ++x) row += world.at(x, y) == kAlive ? 'O' : '.';
        lines.push_back(std::move(row));
    }
    return lines;
}

void WriteCellsFile(const std::string& fileName, const WorldGrid& world, const std::string& name) {
    toolkit::saveTextLines(fileName, CellsFileLines(world, name));
}

namespace {

int sizeToInt(size_t size) {
    if (size > static_cast<size_t>(INT_MAX)) throw toolkit::IntOverflowError();
    return static_cast<int>(size);
}

int longestLength(std::span<const std::string> picture) {
    size_t longest = 0;
    for (const std::string& line : picture) longest = std::max(longest, line.size());
    return sizeToInt(longest);
}

}  // namespace

ViewPosition PlacePicture(WorldGrid& world, std::span<const std::string> picture,
                          const ViewMetrics& view) {
    using toolkit::checkedDiv;
    using toolkit::checkedSub;
    const int height = sizeToInt(picture.size());
    const int width = longestLength(picture);
    // The column offset subtracts the width, the row offset the height less one: a picture of
    // even width sits one column further left than one of even height sits up.
    const int cx = checkedDiv(checkedSub(399, width), 2);
    const int cy = checkedDiv(checkedSub(400, height), 2);
    for (int r = 0; r < height; ++r) {
        const std::string& line = picture[static_cast<size_t>(r)];
        for (size_t c = 0; c < line.size(); ++c)
            if (line[c] == 'O')
                world.setCell(toolkit::checkedAdd(cx, sizeToInt(c)), cy + r, kAlive);
    }
    const int visibleCols = checkedDiv(checkedSub(view.gridWidth, 20), view.columnWidth);
    const int visibleRows = checkedDiv(checkedSub(view.gridHeight, 20), view.rowHeight);
    return {checkedSub(cx, checkedDiv(checkedSub(visibleCols, width), 2)),
            checkedSub(cy, checkedDiv(checkedSub(visibleRows, height - 1), 2))};
}

size_t SkipCommentLines(const toolkit::TextLines& lines) {
    size_t first = 0;
    for (;;) {
        // The comments are dropped one by one from the front, so the line read is always the
        // list's first.
        if (first >= lines.size()) throw toolkit::ListIndexError(0);
        if (lines[first].empty()) throw toolkit::RangeError();
        if (lines[first][0] != '!') return first;
        ++first;
    }
}

ViewPosition ReadCellsFile(const std::string& fileName, WorldGrid& world, const ViewMetrics& view) {
    ClearWorld(world);
    const toolkit::TextLines lines = toolkit::loadTextLines(fileName);
    const size_t first = SkipCommentLines(lines);
    return PlacePicture(world, std::span(lines).subspan(first), view);
}

}  // namespace life
