#include "tests/fuzz/reader_harness.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "core/field_editing.h"
#include "core/rule_text.h"
#include "core/rules.h"
#include "core/snapshot.h"
#include "core/world_grid.h"
#include "patterns/cells_format.h"
#include "patterns/l_format.h"
#include "patterns/life_text_formats.h"
#include "patterns/macrocell_format.h"
#include "patterns/pattern_format.h"
#include "patterns/pattern_placement.h"
#include "patterns/rle_format.h"
#include "patterns/rule_notation.h"
#include "toolkit/errors.h"
#include "toolkit/text_blanks.h"
#include "toolkit/text_lines.h"

namespace life::fuzz {

namespace {

constexpr size_t kCanaryBytes = 4096;
constexpr uint8_t kCanary = 0xA5;

// The world between two stretches of known bytes, on the heap of its own, so a write just past
// the grid changes a canary and one further out trips the address sanitizer.
struct GuardedWorld {
    std::array<uint8_t, kCanaryBytes> before;
    WorldGrid world;
    std::array<uint8_t, kCanaryBytes> after;
};

std::unique_ptr<GuardedWorld> makeGuardedWorld(uint8_t fill) {
    auto guarded = std::make_unique<GuardedWorld>();
    guarded->before.fill(kCanary);
    guarded->after.fill(kCanary);
    std::fill_n(guarded->world.data(), kGridBytes, fill);
    return guarded;
}

void require(bool holds, const std::string& what) {
    if (!holds) throw InvariantBroken(what);
}

bool isBorder(int x, int y) {
    return x < 0 || y < 0 || x >= kFieldSize || y >= kFieldSize;
}

struct CellCensus {
    long long live = 0;
    long long liveOnBorder = 0;
};

void checkCanaries(const GuardedWorld& guarded) {
    require(std::all_of(guarded.before.begin(), guarded.before.end(),
                        [](uint8_t b) { return b == kCanary; }),
            "a byte before the grid was overwritten");
    require(std::all_of(guarded.after.begin(), guarded.after.end(),
                        [](uint8_t b) { return b == kCanary; }),
            "a byte after the grid was overwritten");
}

// Checks the canaries and that every byte of the grid is 0 or 1, and counts the live cells.
CellCensus checkGrid(const GuardedWorld& guarded) {
    checkCanaries(guarded);
    // Straight over the bytes: this runs for every input, so it must cost little.
    CellCensus census;
    const uint8_t* bytes = guarded.world.data();
    for (int i = 0; i < kGridBytes; ++i) {
        if (bytes[i] == kDead) continue;
        const int x = i / kGridSize - 1, y = i % kGridSize - 1;
        if (bytes[i] != kAlive)
            throw InvariantBroken("cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                  ") holds " + std::to_string(bytes[i]));
        ++census.live;
        if (isBorder(x, y)) ++census.liveOnBorder;
    }
    return census;
}

long long countOf(std::span<const std::string> lines, char wanted) {
    long long count = 0;
    for (const std::string& line : lines) count += std::count(line.begin(), line.end(), wanted);
    return count;
}

// A picture places one live cell for each capital O, each on a cell of its own, and reaches
// the border only when it is wider or taller than the field.
void checkPicture(const CellCensus& census, std::span<const std::string> picture, bool complete) {
    const long long letters = countOf(picture, 'O');
    if (complete)
        require(census.live == letters, "live cells " + std::to_string(census.live) +
                                            " differ from the picture's " +
                                            std::to_string(letters) + " O's");
    else
        require(census.live <= letters, "a failed picture set more cells than it holds O's");
    size_t width = 0;
    for (const std::string& line : picture) width = std::max(width, line.size());
    const bool fits = width <= kFieldSize && picture.size() <= kFieldSize;
    require(!fits || census.liveOnBorder == 0, "a picture that fits the field reached the border");
}

uint32_t littleEndianWord(std::string_view bytes, size_t word) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(bytes[word * 4 + static_cast<size_t>(i)]);
    return value;
}

}  // namespace

void CheckLifBytes(std::string_view bytes) {
    const PackedWorld snapshot = readSnapshotBytes(bytes);
    const size_t words = std::min<size_t>(bytes.size() / 4, kPackedWords);
    for (size_t i = 0; i < kPackedWords; ++i) {
        const uint32_t expected = i < words ? littleEndianWord(bytes, i) : 0;
        if (snapshot.words[i] != expected)
            throw InvariantBroken("word " + std::to_string(i) + " read wrongly");
    }
    // Leftovers of marked cells must not survive the unpacking either.
    auto guarded = makeGuardedWorld(kAliveMarked);
    UnpackWorld(guarded->world, snapshot);
    const CellCensus census = checkGrid(*guarded);
    require(census.liveOnBorder == 0, "unpacking set a border cell");
    PackedWorld again;
    PackWorld(guarded->world, again);
    require(again == snapshot, "unpacked field packs to another snapshot");
}

void CheckCellsBytes(std::string_view bytes) {
    auto guarded = makeGuardedWorld(kDeadMarked);
    ClearWorld(guarded->world);
    toolkit::TextLineCursor lines(bytes);
    try {
        skipCommentLines(lines);
    } catch (const toolkit::ToolkitError& error) {
        RequireErrorKind<toolkit::ListIndexError, toolkit::RangeError>(error);
        checkGrid(*guarded);
        return;
    }
    toolkit::TextLines picture;
    for (toolkit::TextLineCursor rest = lines; const auto line = rest.next();)
        picture.emplace_back(*line);
    bool complete = true;
    try {
        PlacePicture(guarded->world, lines);
    } catch (const toolkit::ToolkitError& error) {
        RequireErrorKind<toolkit::RangeError>(error);
        complete = false;
    }
    checkPicture(checkGrid(*guarded), picture, complete);
}

void CheckLBytes(std::string_view bytes) {
    auto guarded = makeGuardedWorld(kDeadMarked);
    ClearWorld(guarded->world);
    const toolkit::TextLines lines = toolkit::splitTextLines(bytes);
    long long messages = 0;
    const LMessageSink sink = [&messages](LMessage) { ++messages; };
    bool complete = true;
    TextPlacement placed;
    try {
        placed = readLLines(lines, guarded->world, sink);
    } catch (const toolkit::ToolkitError& error) {
        RequireErrorKind<toolkit::ListIndexError, toolkit::RangeError, toolkit::ConvertError,
                         toolkit::IntOverflowError>(error);
        complete = false;
    }
    const CellCensus census = checkGrid(*guarded);
    const long long runLetters = countOf(lines, 'b') + countOf(lines, 'o') + countOf(lines, '$');
    require(messages <= runLetters, "more messages than runs and row ends");
    if (lines.empty() || lines[0].empty()) {
        require(census.live == 0, "a file without a first line set cells");
        return;
    }
    if (lines[0][0] == '!') {
        require(messages == 0, "a text picture reported a run-length message");
        return;
    }
    LPosition start;
    try {
        start = parseLHeader(lines[0]);
    } catch (const toolkit::ToolkitError&) {
        require(!complete && census.live == 0, "a header that does not convert was decoded");
        return;
    }
    if (complete)
        require(placed == TextPlacement{.origin = {start.x, start.y}, .atHeader = true},
                "not placed at the header's place");
    const bool startsInField = !isBorder(start.x, start.y);
    require(!startsInField || census.liveOnBorder == 0,
            "a pattern placed inside the field reached the border");
}

namespace {

void checkPatternShape(const Pattern& pattern) {
    require(pattern.width >= 0 && pattern.height >= 0 && pattern.width <= kFieldSize &&
                pattern.height <= kFieldSize,
            "a pattern of " + std::to_string(pattern.width) + " x " +
                std::to_string(pattern.height) + " was accepted");
    const std::vector<PatternCell> cells = pattern.cells();
    require(cells.empty() == (pattern.width == 0 && pattern.height == 0),
            "the size does not match whether the pattern has cells");
    require(pattern.liveBits.size() == pattern.rowWords() * static_cast<size_t>(pattern.height),
            "the rows of bits do not match the size");
    bool left = false, top = false, right = false, bottom = false;
    for (size_t i = 0; i < cells.size(); ++i) {
        const PatternCell& cell = cells[i];
        require(cell.x >= 0 && cell.y >= 0 && cell.x < pattern.width && cell.y < pattern.height,
                "a cell lies outside the pattern's rectangle");
        if (i > 0) {
            const PatternCell& before = cells[i - 1];
            require(before.y < cell.y || (before.y == cell.y && before.x < cell.x),
                    "cells out of order or repeated");
        }
        left = left || cell.x == 0, top = top || cell.y == 0;
        right = right || cell.x == pattern.width - 1,
        bottom = bottom || cell.y == pattern.height - 1;
    }
    require(cells.empty() || (left && top && right && bottom),
            "the rectangle is larger than the cells need");
}

// Open sets the cells straight from the rows of bits, into a field whose other bytes keep
// their values: exactly the listed cells, nothing beyond the grid.
void checkSetFromBits(const Pattern& pattern, const Placement& placement) {
    auto opened = makeGuardedWorld(kDeadMarked);
    setPatternAlive(opened->world, pattern, placement.origin);
    for (const FieldCell& cell : placement.cells) {
        require(opened->world.cell(cell.col, cell.row) == kAlive, "a listed cell was not set");
        opened->world.setCell(cell.col, cell.row, kDeadMarked);
    }
    checkCanaries(*opened);
    const uint8_t* bytes = opened->world.data();
    require(std::all_of(bytes, bytes + kGridBytes, [](uint8_t b) { return b == kDeadMarked; }),
            "setting the rows of bits changed a cell the list does not hold");
}

// Places the pattern in a field, writes the field as RLE and reads that back.
void checkRoundTrip(const Pattern& pattern) {
    auto guarded = makeGuardedWorld(kDead);
    const Placement placement = placeCentred(pattern);
    for (const FieldCell& cell : placement.cells)
        guarded->world.setCell(cell.col, cell.row, kAlive);
    const CellCensus census = checkGrid(*guarded);
    require(census.liveOnBorder == 0, "a placed pattern reached the border");
    require(census.live == static_cast<long long>(pattern.liveCount()),
            "placing lost or doubled cells");
    checkSetFromBits(pattern, placement);
    RleHeading heading;
    heading.name = pattern.name;
    heading.rule = ruleNotationText(defaultRule());
    const Pattern again = readRle(toolkit::joinTextLines(rleLines(guarded->world, heading)));
    require(again.liveBits == pattern.liveBits && again.width == pattern.width &&
                again.height == pattern.height,
            "the pattern written as RLE reads back differently");
}

template <typename Reader>
void checkExchangeReader(std::string_view bytes, Reader&& read) {
    Pattern pattern;
    try {
        pattern = read(bytes);
    } catch (const toolkit::ToolkitError& error) {
        RequireErrorKind<PatternError>(error);
        return;
    }
    checkPatternShape(pattern);
    checkRoundTrip(pattern);
    // What the rule text says is only ever a verdict, never a failure.
    parseRuleNotation(pattern.rule);
}

}  // namespace

void CheckRleBytes(std::string_view bytes) {
    checkExchangeReader(bytes, readRle);
}

void CheckLifeTextBytes(std::string_view bytes) {
    checkExchangeReader(bytes, readPlaintext);
    checkExchangeReader(bytes, readLife105);
    checkExchangeReader(bytes, readLife106);
}

void CheckMacrocellBytes(std::string_view bytes) {
    checkExchangeReader(bytes, readMacrocell);
}

void CheckExchangeFileBytes(std::string_view bytes) {
    const DetectedFormat detected = detectPatternFormat(bytes, bytes.size(), "pattern.gz");
    require(!detected.gzipped || isExchangeFormat(detected.format) ||
                detected.format == PatternFormat::Unknown,
            "an own format was found inside gzip data");
    checkExchangeReader(
        bytes, [](std::string_view file) { return readExchangePattern(file, "pattern.gz"); });
}

void CheckRuleTexts(std::string_view bytes) {
    for (const std::string& line : toolkit::splitTextLines(bytes)) {
        Rule rule;
        rule.BirthFlags.fill(7);
        rule.DeathFlags.fill(7);
        bool parsed = true;
        try {
            ParseRule(rule, line);
        } catch (const toolkit::ToolkitError& error) {
            RequireErrorKind<toolkit::ConvertError>(error);
            parsed = false;
        }
        for (int n = 0; n <= kMaxCount; ++n)
            require(rule.BirthFlags[n] <= 1 && rule.DeathFlags[n] <= 1,
                    "a flag other than 0 or 1 after parsing \"" + line + "\"");
        if (!parsed) continue;
        Rule again;
        ParseRule(again, FormatRule(rule));
        require(again == rule, "\"" + line + "\" does not read back from its rule text");
    }
}

namespace {

// A rule read from any text: flags of 0 and 1 that say the counts its arrangements meet, no
// arrangements the flags say whole, a canonical notation that reads back as the same rule and
// writes itself, and an anti rule that turns back into the rule.
void checkReadRule(const RuleReading& reading, std::string_view text) {
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about a chain of + here.
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    if (reading.kind == RuleReading::Kind::Unreadable) {
        require(text.find(reading.unreadPart) != std::string_view::npos,
                "the part not read of " + quoted + " is not part of it");
        return;
    }
    if (reading.kind != RuleReading::Kind::Runnable) return;
    const Rule& rule = reading.rule;
    for (int n = 0; n <= kMaxCount; ++n)
        require(rule.BirthFlags[n] <= 1 && rule.DeathFlags[n] <= 1,
                "a flag other than 0 or 1 after reading " + quoted);
    require(ruleOfArrangements(arrangementsOf(rule)) == rule,
            quoted + " is not read in its one form");
    const std::string canonical = ruleNotationText(rule);
    const RuleReading back = readRuleNotation(canonical);
    require(back.kind == RuleReading::Kind::Runnable && back.rule == rule,
            quoted + " does not read back from its notation " + canonical);
    require(ruleNotationText(back.rule) == canonical, "the notation " + canonical + " changes");
    Rule anti = rule;
    RotateRule(anti);
    RotateRule(anti);
    require(anti == rule, "the anti rule of " + quoted + " does not turn back");
}

}  // namespace

void CheckRuleNotationBytes(std::string_view bytes) {
    checkReadRule(readRuleNotation(bytes), bytes);
    // A typed rule's part not read is one of the text with its blanks left out.
    std::string unblanked;
    for (char c : bytes)
        if (!toolkit::isBlank(c)) unblanked += c;
    checkReadRule(readTypedRule(bytes), unblanked);
    const RuleNotation notation = parseRuleNotation(bytes);
    if (notation.runnable)
        require(notation.rule == readRuleNotation(ruleNotationText(notation.rule)).rule,
                "a file's rule does not read back");
}

}  // namespace life::fuzz
