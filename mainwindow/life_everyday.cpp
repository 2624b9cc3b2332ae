// TLife: the items of everyday use: pausing a run and going on with it, the speed keys, the
// pattern information, the recent files, the pattern collection, the keys at a glance and the
// status bar below the view. The rooms that do the work stand in files of their own; here they
// are wired to the window.
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "core/delay_steps.h"
#include "mainwindow/collection_menu.h"
#include "mainwindow/info_boxes.h"
#include "mainwindow/life_status_bar.h"
#include "mainwindow/life_window.h"
#include "mainwindow/recent_files_menu.h"
#include "mainwindow/view_zoom.h"
#include "patterns/pattern_commands.h"
#include "settings/parameter_dialog.h"
#include "settings/settings_places.h"
#include "toolkit/controls.h"
#include "toolkit/guard.h"

namespace life {

void TLife::createRecentFilesItem(QMenu* datei) {
    m_recentFiles = new RecentFilesMenu(*datei, *this,
                                        [this](const std::string& path) { OpenPatternFile(path); });
}

void TLife::createPatternInfoItem(QMenu* datei) {
    addItem(datei, "Musterinfo", "Muster&info…", kNoImage, &TLife::MusterinfoClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
}

// Plus and Minus, on the number pad too; with Strg they zoom.
void TLife::createSpeedItems(QMenu* optionen) {
    addItem(optionen, "Schneller", "&Schneller", kNoImage, &TLife::SchnellerClick)
        ->setShortcuts(
            {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)});
    addItem(optionen, "Langsamer", "&Langsamer", kNoImage, &TLife::LangsamerClick)
        ->setShortcuts(
            {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)});
}

void TLife::createCollectionMenu() {
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    new CollectionMenu(*menuBar(), nullptr, collectionFolder(program),
                       [this](const std::string& path) { OpenPatternFile(path); });
}

// Only the one of the two that can act is enabled, so the key means that one.
void TLife::createPauseItems() {
    const QList<QKeySequence> keys{QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Pause)};
    m_runItems.anhalten =
        addItem(nullptr, "Anhalten", "&Anhalten", kNoImage, &TLife::AnhaltenClick);
    m_runItems.anhalten->setShortcuts(keys);
    m_runItems.weiter = addItem(nullptr, "Weiter", "&Weiter", kNoImage, &TLife::WeiterClick);
    m_runItems.weiter->setShortcuts(keys);
}

void TLife::createShortcutItem(QMenu* hilfe) {
    addItem(hilfe, "Tastenkuerzel", "&Tastenkürzel", kNoImage, &TLife::TastenkuerzelClick);
}

void TLife::createStatusBar() {
    m_statusBar = new LifeStatusBar(this, *m_ausgabe, [this] {
        return LifeStatusBar::State{countLiveCells(m_world), m_ausgabe->defaultColWidth(),
                                    Settings().delay(), m_run.FullSpeed()};
    });
    setStatusBar(m_statusBar);
}

// The commands tell which files were opened or saved, and where a community file's pattern
// went.
void TLife::wirePatternCommands() {
    m_patterns->OnFileUsed([this](const std::string& path) {
        m_recentFiles->FileUsed(
            QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
    });
    m_patterns->OnFitExchangePattern(
        [this](const CellRect& cells) { return m_zoom->FitOnOpening(cells); });
}

void TLife::LoadRecentFiles() {
    m_recentFiles->Load(SettingsFoldersInUse());
}

void TLife::AnhaltenClick() {
    runCommand([this] { m_run.PauseClick(); });
}

void TLife::WeiterClick() {
    runCommand([this] { m_run.ResumeClick(); });
}

void TLife::SchnellerClick() {
    runCommand([this] { SetDelay(fasterDelay(Settings().delay())); });
}

void TLife::LangsamerClick() {
    runCommand([this] { SetDelay(slowerDelay(Settings().delay())); });
}

// The dialog's "Verzögerung" holds the delay: its change sets the timer at once, and the dialog
// stores it at closing. Nothing else of the dialog's OK runs.
void TLife::SetDelay(int milliseconds) {
    if (m_parameterDialog) {
        parameterDialog()->Verz().SetValue(milliseconds);
        return;
    }
    if (m_settings == &m_defaults) m_defaults.Verz = milliseconds;
    m_parameterHost->SetTimerInterval(milliseconds);
}

void TLife::MusterinfoClick() {
    toolkit::guarded([this] {
        const OpenedPattern& opened = m_patterns->Opened();
        showPatternInfo(this, opened.Info(), opened.Known());
    });
}

void TLife::TastenkuerzelClick() {
    toolkit::guarded([this] { showShortcutOverview(this, *menuBar()); });
}

}  // namespace life
