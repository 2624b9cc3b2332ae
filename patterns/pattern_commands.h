// The Open and Save commands of the main window: their two file dialogs, the handling of the
// chosen names, the pattern name in the title and the dispatch to the three pattern formats.
// The format is always the one of the filter selected in the dialog, never the file's
// extension. Library target life_pattern_commands (Qt); the formats themselves are the Qt-free
// library life_patterns.
#pragma once

#include <QPointer>
#include <string>

#include "patterns/cells_format.h"
#include "patterns/pattern_host.h"
#include "patterns/pattern_paths.h"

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

    // True while Open is reading a file into the World. The run-length reader can stop in the
    // middle of a field to show a message box whose event loop lets timer ticks through; the
    // window's tick handler must do nothing while this is true, so a run never steps a
    // half-read field. Ticks resume once the Open has finished.
    bool ReadingPattern() const { return m_reading; }

    // The dialogs (object names "SaveDialog" and "OpenDialog"), for tests and tools.
    QFileDialog* SaveDialog() const;
    QFileDialog* OpenDialog() const;

private:
    void save();
    void load();
    bool runDialog(QFileDialog& dialog, const std::string& lastChosen);
    bool mayReplace(const std::string& target, const std::string& confirmed);
    ViewPosition readPattern(const std::string& path, PatternFormat format);

    QWidget* m_parent;
    PatternCommandHost& m_host;
    QPointer<QFileDialog> m_saveDialog;
    QPointer<QFileDialog> m_openDialog;
    std::string m_lastSaved;  // the names last chosen in each dialog, offered again
    std::string m_lastOpened;
    bool m_reading = false;
};

}  // namespace life
