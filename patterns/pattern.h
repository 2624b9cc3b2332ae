// A pattern read from one of the Life community's exchange formats: its live cells relative to
// the smallest rectangle holding them (x to the right, y downwards, both from 0), the
// rectangle's width and height, and what the file said about itself (its rule, name, author
// and comment lines). An exchange reader turns
// bytes into a Pattern or raises PatternError; it never touches a world. Qt-free.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_layout.h"
#include "toolkit/errors.h"

namespace life {

// The most that a compressed or quadtree file may expand to in memory before it is refused.
constexpr size_t kMaxExpandedBytes = size_t{64} << 20;

struct PatternCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const PatternCell&, const PatternCell&) = default;
};

struct Pattern {
    int width = 0;  // 0 x 0 for a pattern without live cells
    int height = 0;
    // The live cells as rows of bits, the form the readers build them in and Open sets them
    // into the field from: row y is rowWords() words from liveBits[y * rowWords()], cell x its
    // bit x % 64 of word x / 64; the bits right of the width are 0.
    std::vector<uint64_t> liveBits;
    std::string rule;  // the rule text as the file wrote it; empty when it named none
    std::string name;
    std::string author;  // several authors joined by ", "
    std::vector<std::string> comments;

    size_t rowWords() const { return (static_cast<size_t>(width) + 63) / 64; }
    const uint64_t* row(int y) const {
        return liveBits.data() + static_cast<size_t>(y) * rowWords();
    }
    bool alive(int x, int y) const { return (row(y)[x / 64] >> (x % 64)) & 1; }
    size_t liveCount() const;
    // Each live cell once, row by row, left to right; made anew at every call.
    std::vector<PatternCell> cells() const;
    // The given size with the given cells alive, each within it, for a pattern made by hand.
    void setCells(int newWidth, int newHeight, std::span<const PatternCell> live);
};

// Every reader refuses a file with one of these texts (German, UTF-8), shown as they are.
class PatternError : public toolkit::ToolkitError {
public:
    using toolkit::ToolkitError::ToolkitError;

    // "Zeile 3: unerwartetes Zeichen '%'. Das Muster wurde nicht geladen."
    static PatternError AtLine(long long line, const std::string& what);
    // "Das Muster ist 500 × 3 Zellen groß; das Feld hat 400 × 400 Zellen. Es wurde nicht
    // geladen."
    static PatternError TooLarge(long long width, long long height);
    // Whether the error is the one of TooLarge: the pattern would not fit the field.
    bool isTooLarge() const { return m_tooLarge; }
    // Any other reason, followed by " Das Muster wurde nicht geladen."
    static PatternError Refused(const std::string& reason);
    // A file of cells with more states than dead and alive (Generations, WireWorld, ...): "Die
    // Regel 345/3/6 kann dieses Programm nicht ausführen. Das Muster wurde nicht geladen.", or
    // "Das Muster hat mehr als zwei Zustände. ..." when the file names no rule.
    static PatternError MoreStates(const std::string& rule);

private:
    bool m_tooLarge = false;
};

// The text with its control bytes written as \x07 and the like, for a box.
std::string printableText(std::string_view text);

// Adds an author to those the pattern names already.
void addAuthor(Pattern& pattern, std::string_view author);

// "unerwartetes Zeichen '%'", or with the code of a byte that does not print, such as
// "unerwartetes Zeichen (Code 0x07)".
std::string unexpectedCharacter(char c);

// Collects live cells at any 64-bit place, in any order and with repeats, and makes the
// Pattern of them. Cells are kept only while they fit the field; once their span passes it,
// only the span is followed further, so that the refusal can name the whole size while the
// memory stays bounded by the field.
class PatternBuilder {
public:
    // The cells as bits, row by row, in a window of twice the field's size less one around the
    // first cell, which holds every cell of a pattern that fits: a run and its repeats cost a
    // few word writes, and the memory is the same small block whatever the file holds.
    static constexpr int64_t kWindowSize = 2 * int64_t{kFieldSize} - 1;
    static constexpr int64_t kRowWords = (kWindowSize + 63) / 64;

    void addRun(int64_t x, int64_t y, int64_t length);
    void addCell(int64_t x, int64_t y) { addRun(x, y, 1); }

    // Row y of the window, for a reader that sets the runs of a row itself, as bits of words,
    // where the window's column of x is columnOfZero + x (0 ... kWindowSize - 1 lie in it).
    // words is null while there is no window: before the first cell given to addRun, once the
    // span has passed the field, and for a row outside it. The span of cells set here is
    // taken from the bits when it is needed.
    struct WindowRow {
        uint64_t* words = nullptr;
        int64_t columnOfZero = 0;
    };
    WindowRow windowRow(int64_t y);

    // Once, at the end. Raises PatternError::TooLarge when the live cells span more than the
    // field.
    Pattern finish();

    // Takes the memory of a pattern's bits that are needed no more (an Open's, once they are
    // set into the field) for the window of the next builder on this thread, so that the
    // window costs no fresh pages (about 25 µs for its 83 kB on a virtual machine). The
    // pattern is left without cells, 0 x 0.
    static void recycleBits(Pattern& pattern);

private:
    bool fitsField() const;
    void setBits(int64_t column, int64_t row, int64_t length);
    void includeWindowBits();
    void moveCellsInto(Pattern& pattern);

    std::vector<uint64_t> m_bits;
    int64_t m_firstX = 0, m_firstY = 0;
    // The window's rows that windowRow gave out, whose bits the span does not hold yet.
    int64_t m_givenFrom = kWindowSize, m_givenTo = -1;
    bool m_any = false;
    int64_t m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
};

}  // namespace life
