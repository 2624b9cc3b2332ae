// The pattern commands of the main window: Open and Save with their two file dialogs, the
// handling of the chosen names, the pattern name in the title and the dispatch to the pattern
// formats; opening a file named otherwise (dropped, on the command line); copying and pasting
// through the clipboard. The format is the one of the filter selected in the dialog, never the
// file's extension; under the filter "Alle Musterdateien", and for a community format found
// under one of the own filters once the user agrees, the content decides
// (detectPatternFormat). Library target life_pattern_commands (Qt); the formats themselves are
// the Qt-free library life_patterns.
#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/field_editing.h"
#include "core/field_selection.h"
#include "core/snapshot.h"
#include "patterns/cells_format.h"
#include "patterns/pattern.h"
#include "patterns/pattern_file.h"
#include "patterns/pattern_format.h"
#include "patterns/pattern_host.h"
#include "patterns/pattern_info.h"
#include "patterns/pattern_paths.h"
#include "patterns/rle_format.h"

class QFileDialog;
class QWidget;

namespace life {

class PatternFileCommands {
public:
    // The dialogs and message boxes are children of parent; host is the main window.
    PatternFileCommands(QWidget* parent, PatternCommandHost& host);
    ~PatternFileCommands();
    PatternFileCommands(const PatternFileCommands&) = delete;
    PatternFileCommands& operator=(const PatternFileCommands&) = delete;

    // Handlers of the menu items Speichern and Laden. Each shows its own failures in the
    // toolkit's error box and never throws; a timed run goes on while their dialogs are open.
    void SpeichernClick();
    void LadenClick();
    // Opens the file as Open does under the filter "Alle Musterdateien", with the same boxes.
    void OpenPatternFile(const std::string& path);
    // "Muster kopieren": the live cells on the clipboard as RLE text with the rule.
    void CopyPattern();
    // The selected cells on the clipboard as Copy puts the field there.
    void copyCells(const CellBlock& cells);
    // "Muster einfügen": the clipboard's pattern added to the field, centred on the given cell
    // (the middle of the visible part of the view).
    void PastePattern(FieldCell centre);
    // The two halves of a paste, for one that floats before it is put down: the clipboard's
    // pattern (nothing, after the error box, when it holds none), and whether the pattern may
    // be pasted once its rule is settled with the user.
    std::optional<Pattern> PastedPattern();
    bool AcceptRuleOf(const Pattern& pattern) { return settleRule(pattern); }

    // True while Open is reading a file into the World. The run-length reader can stop in the
    // middle of a field to show a message box whose event loop lets timer ticks through; the
    // window's tick handler must do nothing while this is true, so a run never steps a
    // half-read field. Ticks resume once the Open has finished.
    bool ReadingPattern() const { return m_reading; }

    // What the community file last opened said about itself, kept until a file of another
    // kind is opened or the field is cleared by New (ForgetOpenedPattern).
    const OpenedPattern& Opened() const { return m_opened; }
    void ForgetOpenedPattern() { m_opened.Forget(); }

    // Told of every pattern file opened or saved, once it has been read or written whole.
    void OnFileUsed(std::function<void(const std::string& path)> told) {
        m_fileUsed = std::move(told);
    }
    // Asked where a community file's pattern was placed, once it is in the field and before
    // the view shows it: fit returns true when it has placed the view for it itself (fitted at
    // a smaller cell width), and Open then shows it so instead of centring it at the width the
    // view has. So the view is painted once, as it is left.
    void OnFitExchangePattern(std::function<bool(const CellRect& cells)> fit) {
        m_fitExchangePattern = std::move(fit);
    }

    // The dialogs (object names "SaveDialog" and "OpenDialog"), built on first use, also for
    // tests and tools.
    QFileDialog* SaveDialog() const;
    QFileDialog* OpenDialog() const;

private:
    // How a chosen file is read: by the reader of one of the own formats, or as the community
    // format found in it.
    struct ReadAs {
        FileFilter own = FileFilter::Lif;
        std::optional<DetectedFormat> exchange;
    };

    void save();
    void writePattern(const std::string& target, FileFilter filter, const PackedWorld& packed,
                      const std::string& base);
    RleHeading rleHeading(const std::string& name) const;
    bool runDialog(QFileDialog& dialog, const std::string& lastChosen);
    bool mayReplace(const std::string& target, const std::string& confirmed);

    void load();
    void clearTitle();
    void showPatternName(const std::string& path);
    // before is the title from before the command, shown again when the file is refused.
    void openChosen(const std::string& path, FileFilter filter, const PatternTitle& before);
    ReadAs readAsFor(const PatternFile& file, FileFilter filter);
    bool askForeignFormat(const DetectedFormat& detected);
    void openOwn(const PatternFile& file, FileFilter filter);
    ViewPosition readPattern(const PatternFile& file, FileFilter filter);
    void beginReplacingField();
    void openExchange(const PatternFile& file, const DetectedFormat& format,
                      const PatternTitle& before);
    void showPlaced(const std::optional<ViewPosition>& view);
    bool settleRule(const Pattern& pattern);
    std::optional<Pattern> clipboardPattern() const;
    void copyRle(const WorldGrid& world);

    QWidget* m_parent;
    PatternCommandHost& m_host;
    QString m_startFolder;  // the folder current at the start, where the dialogs open first
    mutable QPointer<QFileDialog> m_saveDialog;
    mutable QPointer<QFileDialog> m_openDialog;
    std::string m_lastSaved;  // the names last chosen in each dialog, offered again
    std::string m_lastOpened;
    bool m_reading = false;
    OpenedPattern m_opened;
    std::function<void(const std::string&)> m_fileUsed;
    std::function<bool(const CellRect&)> m_fitExchangePattern;
    void tellFileUsed(const std::string& path) const {
        if (m_fileUsed) m_fileUsed(path);
    }
};

}  // namespace life
