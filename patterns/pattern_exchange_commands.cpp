// PatternFileCommands: the Life community's formats. A community file is read whole and its
// rule settled before the field changes; the clipboard holds patterns as RLE text.
#include <QClipboard>
#include <QGuiApplication>

#include "patterns/pattern_commands.h"
#include "patterns/pattern_file_size.h"
#include "patterns/pattern_placement.h"
#include "patterns/rule_notation.h"
#include "toolkit/guard.h"
#include "toolkit/message_box.h"
#include "toolkit/text_lines.h"

namespace life {

// The whole file is read and its rule settled before the field changes, so a refused file
// leaves the field as it was; the title then shows again what it showed before the command.
void PatternFileCommands::openExchange(const PatternFile& file, const DetectedFormat& format,
                                       const PatternTitle& before) {
    try {
        const std::string_view bytes = file.bytes();
        Pattern pattern = format.gzipped ? readExchangePattern(bytes, file.path())
                                         : readExchangeFormat(bytes, format.format);
        if (!settleRule(pattern)) {
            m_host.ShowTitle(before);
            return;
        }
        const FieldCell origin = centredOrigin(pattern.width, pattern.height);
        const ViewPosition view =
            viewCentredOn(origin, pattern.width, pattern.height, m_host.CurrentViewMetrics());
        WorldGrid& world = m_host.World();
        beginReplacingField();
        ClearWorld(world);
        setPatternAlive(world, pattern, origin);
        m_opened.Opened(pattern, world);
        showPatternName(file.path());
        const bool fitted =
            m_fitExchangePattern && pattern.width > 0 &&
            m_fitExchangePattern({origin.col, origin.row, origin.col + pattern.width - 1,
                                  origin.row + pattern.height - 1});
        showPlaced(fitted ? std::nullopt : std::optional(view));
        tellFileUsed(file.path());
        PatternBuilder::recycleBits(pattern);
    } catch (...) {
        m_host.ShowTitle(before);
        throw;
    }
}

// True when the pattern is to be placed: with its own rule taken over, with the rule set now,
// or because it names none. A foreign grid is only noted, as a warning: the pattern loads.
bool PatternFileCommands::settleRule(const Pattern& pattern) {
    if (pattern.rule.empty()) return true;
    const RuleNotation notation = parseRuleNotation(pattern.rule);
    if (!notation.gridMatches)
        toolkit::showWarning(QString::fromStdString(foreignGridText(notation.gridSuffix)),
                             m_parent);
    if (!notation.runnable)
        return toolkit::askYesNo(QString::fromStdString(unrunnableRuleText(pattern.rule)),
                                 m_parent);
    const Rule current = m_host.CurrentSettings().liveCellRule();
    if (notation.rule == current) return true;
    if (toolkit::askYesNo(QString::fromStdString(otherRuleText(notation.rule, current)), m_parent))
        m_host.AdoptPatternRule(notation.rule);
    return true;
}

void PatternFileCommands::CopyPattern() {
    toolkit::guarded([this] { copyRle(m_host.World()); });
}

void PatternFileCommands::copyCells(const CellBlock& cells) {
    toolkit::guarded([&] {
        WorldGrid alone;
        writeCells(alone, cells, {0, 0});
        copyRle(alone);
    });
}

void PatternFileCommands::copyRle(const WorldGrid& world) {
    const toolkit::TextLines lines = rleLines(world, rleHeading(m_host.Title().patternName));
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
}

void PatternFileCommands::PastePattern(FieldCell centre) {
    toolkit::guarded([&] {
        const std::optional<Pattern> pattern = PastedPattern();
        if (!pattern || !settleRule(*pattern)) return;
        m_host.RecordUndoStep();
        setCellsAlive(m_host.World(), cellsCentredOn(*pattern, centre));
        m_host.PresentNow();
        m_host.EnableAusgabe();
    });
}

std::optional<Pattern> PatternFileCommands::PastedPattern() {
    std::optional<Pattern> pattern = clipboardPattern();
    if (!pattern)
        toolkit::showErrorBox(QStringLiteral("Die Zwischenablage enthält kein Muster."), m_parent);
    return pattern;
}

// The text formats only: a clipboard holds text, never a bit image or a compressed file. Text
// above the limit of pattern files, and a pattern too large for the field, raise the errors a
// file would; any other text that is no pattern gives none.
std::optional<Pattern> PatternFileCommands::clipboardPattern() const {
    const QString clipboard = QGuiApplication::clipboard()->text();
    // Each UTF-16 unit is at least one byte of UTF-8.
    if (static_cast<uint64_t>(clipboard.size()) > kMaxPatternFileBytes)
        throw PatternFileTooLargeError(static_cast<uint64_t>(clipboard.size()));
    const std::string text = clipboard.toStdString();
    if (text.size() > kMaxPatternFileBytes) throw PatternFileTooLargeError(text.size());
    const DetectedFormat detected = detectPatternFormat(text, text.size(), std::string_view());
    const PatternFormat format = detected.format;
    const bool textFormat = format == PatternFormat::Rle || format == PatternFormat::Plaintext ||
                            format == PatternFormat::Life105 || format == PatternFormat::Life106;
    if (detected.gzipped || !textFormat) return std::nullopt;
    try {
        return readExchangeFormat(text, format);
    } catch (const PatternError& error) {
        if (error.isTooLarge()) throw;
        return std::nullopt;
    }
}

}  // namespace life
