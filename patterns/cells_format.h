// The cells text format (.cells): two comment lines ("! Name= " and the pattern's name, then
// "!"), then one line per row of the rectangle that holds the live cells, "O" for a live cell
// and "." for any other. Reading skips the leading "!" lines and places the picture in the
// middle of the field, whatever its place was when saved. Text lines follow toolkit/text_lines.h
// (CR LF written; CR, LF, CR LF read; NUL ends the text). Qt-free.
#pragma once

#include <span>
#include <string>

#include "core/world_grid.h"
#include "patterns/pattern_host.h"
#include "toolkit/text_lines.h"

namespace life {

// The lines of the file. A field without live cells gives the two comment lines and one "."
// line, which reads back as an empty field.
toolkit::TextLines CellsFileLines(const WorldGrid& world, const std::string& name);
// Raises toolkit::FileCreateError; an existing file is replaced only once the new one is whole.
void WriteCellsFile(const std::string& fileName, const WorldGrid& world, const std::string& name);

// Places the picture in the middle of the world (PlacePictureCentred, core/field_editing.h) and
// returns the view position that centres it (ViewCentredOn, patterns/pattern_placement.h).
// Raises toolkit::RangeError as PlacePictureCentred does.
ViewPosition PlacePicture(WorldGrid& world, std::span<const std::string> picture,
                          const ViewMetrics& view);

// Index of the first line after the leading comment lines. Raises toolkit::ListIndexError when
// no line is left and toolkit::RangeError when that line is empty.
size_t SkipCommentLines(const toolkit::TextLines& lines);

// Clears the world (before reading, so a failure leaves it cleared or partly filled), reads the
// file and places its picture. Raises the file, list-index and range errors above.
ViewPosition ReadCellsFile(const std::string& fileName, WorldGrid& world, const ViewMetrics& view);

}  // namespace life
