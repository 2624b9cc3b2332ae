// The program as a user meets it: its five windows built by the same function main() uses, a
// working folder of its own (where the rule lists live) and Life.ini beside the executable,
// removed before and after each test so every test starts without one. The user acts through
// the named menu items and controls; modal boxes and dialogs are answered by a ModalAnswerer,
// and a box that nobody answers fails the test and is closed, so no test waits for ever.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "mainwindow/application_windows.h"
#include "tests/support/modal_answerer.h"

class QWidget;

// Test failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace toolkit {
class SpinEdit;
}

namespace life {
class TLife;
class TParameterDialog;
class WorldGrid;
}  // namespace life

namespace e2e {

using Cells = std::set<std::pair<int, int>>;

// The live cells (state 1) of the field.
Cells liveCells(const life::WorldGrid& world);
Cells shifted(const Cells& cells, int dx, int dy);

std::string fileBytes(const QString& path);

// Fails the running test and closes a modal window that stays open with no answer queued, so
// a command that shows an unexpected box ends instead of hanging.
class UnansweredModalGuard : public QObject {
public:
    explicit UnansweredModalGuard(const ModalAnswerer& answerer);

private:
    void poll();

    const ModalAnswerer& m_answerer;
    QTimer m_timer;
    QWidget* m_waiting = nullptr;
    int m_polls = 0;
};

class ProgramSession : public ::testing::Test {
protected:
    ProgramSession();
    ~ProgramSession() override;

    // Builds the windows as main() does and shows the main window; its first activation loads
    // the settings. Without Life.ini the caller queues the answer to the box first. A pattern
    // file is opened as one named on the command line.
    void startProgram(const std::string& patternFile = {});
    // Waits until the loading at the first activation has run (the boxes it shows answered).
    bool waitForLoading();
    // Ends the program through Datei/Beenden with both questions answered "Ja"/"OK".
    bool endProgram();

    life::TLife& window() const;
    life::TParameterDialog& dialog() const;

    // The menu item of that object name, chosen as a user would: it must be enabled.
    void choose(const char* item);
    bool enabled(const char* item) const;
    QString status() const;

    // Answers the next modal window, which must be the parameter dialog: runs edit on it, then
    // presses its OK button.
    void inParameterDialog(std::function<void(life::TParameterDialog&)> edit);
    // Answers the next modal window, which must be a file dialog: selects the filter (0 lif,
    // 1 cells, 2 l, 3 rle, 4 all pattern files), types the path and accepts.
    void inFileDialog(int filter, const QString& path);

    // Folder paths and files of the working folder.
    QString workPath(const QString& name) const;
    void writeWorkFile(const QString& name, const std::string& bytes) const;
    QString iniPath() const;

    ModalAnswerer answerer;

private:
    QTemporaryDir m_folder;
    QString m_previousFolder;
    std::unique_ptr<life::ApplicationWindows> m_windows;
    QString m_creationTitle;
    size_t m_boxesAtStart = 0;
    UnansweredModalGuard m_guard{answerer};
};

// User input in the parameter dialog's controls.
void typeInto(toolkit::SpinEdit& field, const QString& text);
void clickRuleCell(life::TParameterDialog& dialog, int col, int row);

}  // namespace e2e
