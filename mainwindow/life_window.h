// The main window TLife (object name "Life"): the field in the owner-drawn grid Ausgabe, the
// status line LabelA, the scroll position in EditX/EditY, the main menu and the run timer
// LifeBewegung. It owns the field (World, WorldBackup) and the run-control model, drives the
// model on every menu command and tick and mirrors the model's state afterwards (menu enabling,
// timer, status line, repaint). It is the host of the parameter dialog and of the Open and Save
// commands.
//
// Layout: the client area (the central widget) is 852 x 582 at creation; the grid keeps a
// margin of 52 pixels in width and 48 in height of the client area, which with the usual frame
// of 8 x 52 pixels (borders, title and menu bar) is the 60 x 100 of the window's outer size.
// The client area never gets smaller than 512 x 148, an outer size of 520 x 200.
//
// Every entry from Qt (menu choices, ticks, mouse, keys, resize, activation, close) runs behind
// toolkit::guarded.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QRgb>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/caption.h"
#include "core/field_editing.h"
#include "core/run_control.h"
#include "core/shared_settings.h"
#include "core/world_grid.h"
#include "mainwindow/field_presenter.h"
#include "mainwindow/mouse_editor.h"
#include "patterns/pattern_host.h"
#include "settings/parameter_host.h"
#include "settings/settings_store.h"
#include "toolkit/draw_grid.h"
#include "toolkit/guard.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QDialog;
class QWheelEvent;
class QDragEnterEvent;
class QDropEvent;

namespace life {

class LifeStatusBar;
class PastePreview;
class AnalysisWiring;
class GenerationJump;
class PatternFileCommands;
class RecentFilesMenu;
class RunExport;
class SelectionEditor;
class UndoWiring;
class ViewZoom;
class TParameterDialog;
class ParameterSettings;

class TLife : public QMainWindow {
    Q_OBJECT
public:
    explicit TLife(QWidget* parent = nullptr);
    ~TLife() override;

    // The windows created after this one at start-up; the Parameter, Rules and Info commands
    // show them modally. Before they are linked the settings are the defaults at creation. The
    // program hands them over as functions that build each on first use; any may be empty.
    // The settings become the dialog's once it is built (its controls start with the values
    // at creation, as the defaults do): the first frame is painted before, with the defaults.
    using BoxSource = std::function<QDialog*()>;
    using ParameterDialogSource = std::function<TParameterDialog*()>;
    void LinkWindows(ParameterDialogSource parameterDialog, BoxSource regelnBox, BoxSource infoBox);
    // A dialog that exists already: its settings are read from now on.
    void LinkWindows(TParameterDialog* parameterDialog, BoxSource regelnBox, BoxSource infoBox);
    // The settings read, and loaded at the first activation, while the linked dialog is not
    // built yet (settings/parameter_settings.h); the dialog takes them over when it is.
    void LinkStartSettings(ParameterSettings* settings);
    // The linked dialog was built (by whoever asked for it first): its settings are read from
    // now on, and the loading at the first activation is its own.
    void ParameterDialogBuilt(TParameterDialog& dialog);

    // The settings read at every use: the parameter dialog's once linked, before that the
    // defaults at creation. Tests and tools may point the window at a record of their own.
    const SharedSettings& Settings() const { return *m_settings; }
    void UseSettings(const SharedSettings* settings) {
        m_settings = settings ? settings : &m_defaults;
    }
    RunControl& Run() { return m_run; }
    const std::string& PatternName() const { return m_title.patternName; }
    // Rebuilds the title from the settings and the pattern name.
    void UpdateCaption();
    // The title for the pattern name in the form given (core/caption.h).
    void ShowTitle(const PatternTitle& title);
    bool GridLinesOn() const { return m_gridLinesOn; }
    bool Closing() const { return m_closing; }

    // The controls, named as their objects.
    toolkit::DrawGrid& Ausgabe() const { return *m_ausgabe; }
    QLabel& LabelA() const { return *m_labelA; }
    QLineEdit& EditX() const { return *m_editX; }
    QLineEdit& EditY() const { return *m_editY; }
    QTimer& LifeBewegung() const { return *m_lifeBewegung; }
    QAction* MenuItem(const char* name) const;
    // The rooms of the edit commands, for tests and tools.
    SelectionEditor& Selection() const { return *m_selection; }
    PastePreview& FloatingPaste() const { return *m_paste; }
    RunExport& Export() const { return *m_export; }
    // The analysis of the run and its window (made when first shown).
    AnalysisWiring& Analysis() const { return *m_analysis; }

    // Menu handlers.
    void LadenClick();
    void SpeichernClick();
    void NeuClick();
    void QuitClick();
    void BeendenClick();
    void ZufallClick();
    void GitterAnAusClick();
    void ParameterClick();
    // "Regel eingeben…": the rule typed as text (TRegelEingabe), taken over by the parameter
    // dialog.
    void RegelEingebenClick();
    void StartClick();
    // A timed run whose generations follow each other as fast as they are computed.
    void SchnelllaufClick();
    void RegelnClick();
    void InfoClick();
    void BackClick();
    void VorwaertsClick();
    void EinzelschrittClick();
    void LifeBewegungTimer();
    void RueckgaengigClick();
    void WiederholenClick();
    void VergroessernClick();
    void VerkleinernClick();
    void EinpassenClick();
    void AusschneidenClick();
    void KopierenClick();
    void EinfuegenClick();
    // A timed run or a run at full speed stops at once, without a box; Weiter goes on with it.
    void AnhaltenClick();
    void WeiterClick();
    // The delay steps through 1, 2, 5, ..., 1000 ms; it is the dialog's "Verzögerung".
    void SchnellerClick();
    void LangsamerClick();
    void MusterinfoClick();
    void TastenkuerzelClick();
    void ZufaelligFuellenClick();
    // Opens a pattern file as Open does under the filter "Alle Musterdateien": a dropped file,
    // the file named on the command line.
    void OpenPatternFile(const std::string& path);
    // The file named on the command line, opened once the settings are loaded, so its rule is
    // compared with the loaded one.
    void OpenAtStart(const std::string& path);

    // Zoom, fit and the keys that scroll the view.
    ViewZoom& Zoom() { return *m_zoom; }

    // Grid handlers.
    void AusgabeTopLeftChanged();

    // Window handlers.
    void FormActivate();
    void FormResize();
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void CentreParallelView();
    // Where the settings live, by the layout the program runs in (settings/settings_places.h):
    // installed, the user's configuration folder; otherwise Life.ini in the executable's
    // folder and the rule lists in the working folder. The one place that decides it.
    static SettingsFolders SettingsFoldersInUse();

    // The field, and the window's parts as the parameter dialog and the pattern commands use
    // them.
    WorldGrid& World() { return m_world; }
    ParameterDialogHost& ParameterHost() { return *m_parameterHost; }
    PatternCommandHost& PatternHost() { return *m_patternHost; }
    // Shows every change of the field at once.
    void PresentNow();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static constexpr int kNoImage = -1;  // a menu item without a picture

    void FormCreate();
    void createControls();
    void createMenu();
    QAction* addItem(QMenu* menu, const char* name, const char* caption, int image,
                     void (TLife::*handler)());
    QAction* addItem(QMenu* menu, const char* name, const char* caption, int image,
                     std::function<void()> handler);
    void wireGrid();
    std::vector<QObject*> previewedControls() const;
    // How soon the view, the status line and the title show a command's result.
    enum class Presentation {
        AtOnce,
        // Within a frame: the ticks of a run that goes on.
        Paced,
    };
    void MirrorRunState(Presentation presentation = Presentation::AtOnce);
    // Mirrors the model when it goes out of scope, also when a command fails half-way.
    struct MirrorOnExit {
        TLife& window;
        Presentation presentation = Presentation::AtOnce;
        ~MirrorOnExit() { window.MirrorRunState(presentation); }
    };
    // The model is mirrored also when the command fails half-way, so the window always shows
    // the state the model is really in.
    template <class Command>
    void runCommand(Command&& command, Presentation presentation = Presentation::AtOnce) {
        toolkit::guarded([&] {
            MirrorOnExit mirror{*this, presentation};
            command();
        });
    }
    void runTicks();
    void FormCloseQuery(QCloseEvent* event);
    void setImage(QAction* item, int index);
    void createUndoItems(QMenu* menu);
    void createHosts();
    // A pattern file's rule taken over in the parameter dialog (rule type normal, its flags).
    void adoptPatternRule(const Rule& rule);
    void createZoomItems(QMenu* optionen);
    void createClipboardItems(QMenu* menu);
    void createRecentFilesItem(QMenu* datei);
    void createPatternInfoItem(QMenu* datei);
    void createSpeedItems(QMenu* optionen);
    void createCollectionMenu();
    void createPauseItems();
    void createShortcutItem(QMenu* hilfe);
    void createStatusBar();
    void wirePatternCommands();
    void LoadRecentFiles();
    void SetDelay(int milliseconds);
    void createExportItems(QMenu* datei);
    void createEditMenu(QMenu* bearbeiten);
    QAction* addSelectionEdit(QMenu* menu, const char* name, const char* caption,
                              std::function<void()> change);
    void updateSelectionItems();
    EditHooks editHooks();
    void wireEditRooms();
    bool editRoomsTake(QObject* watched, QEvent* event);
    // The analysis window's item and the commands that jump through the history.
    void createAnalysisRooms(QMenu* optionen);
    FieldCell visibleCentre() const;
    // A zoom's cell width taken into the setting the window reads.
    void keepCellWidth(int width);

    WorldGrid m_world;
    RunControl m_run{m_world};
    SharedSettings m_defaults;
    const SharedSettings* m_settings = &m_defaults;
    // The linked dialog, built by its first use; null when none is linked.
    TParameterDialog* parameterDialog();
    ParameterDialogSource m_parameterDialog;
    bool m_dialogSettingsInUse = false;
    ParameterSettings* m_startSettings = nullptr;
    BoxSource m_regelnBox;
    BoxSource m_infoBox;
    std::unique_ptr<PatternFileCommands> m_patterns;
    std::mt19937 m_random;

    bool m_gridLinesOn = true;
    bool m_closing = false;
    bool m_activated = false;
    PatternTitle m_title;     // what the title shows of the pattern
    std::string m_startFile;  // named on the command line; opened after the settings
    // The items that mirror the run state after every command and tick.
    struct {
        QAction* start = nullptr;
        QAction* schnelllauf = nullptr;
        QAction* einzelschritt = nullptr;
        QAction* back = nullptr;
        QAction* vorwaerts = nullptr;
        QAction* anhalten = nullptr;
        QAction* weiter = nullptr;
    } m_runItems;

    toolkit::DrawGrid* m_ausgabe = nullptr;
    QLabel* m_labelA = nullptr;
    QLabel* m_labelX = nullptr;
    QLabel* m_labelY = nullptr;
    QLineEdit* m_editX = nullptr;
    QLineEdit* m_editY = nullptr;
    QTimer* m_lifeBewegung = nullptr;
    // Made once the controls they work on stand.
    std::unique_ptr<FieldPresenter> m_presenter;
    std::unique_ptr<MouseEditor> m_mouse;
    std::unique_ptr<ViewZoom> m_zoom;
    std::unique_ptr<UndoWiring> m_undo;
    std::unique_ptr<ParameterDialogHost> m_parameterHost;
    std::unique_ptr<PatternCommandHost> m_patternHost;
    RecentFilesMenu* m_recentFiles = nullptr;  // a child of the menu "Datei"
    LifeStatusBar* m_statusBar = nullptr;
    std::unique_ptr<SelectionEditor> m_selection;
    std::unique_ptr<PastePreview> m_paste;
    std::unique_ptr<RunExport> m_export;
    std::vector<QAction*> m_selectionItems;  // enabled while there is a selection
    int m_fillPercent = 50;                  // the density last chosen for a random fill
    std::unique_ptr<GenerationJump> m_jump;
    std::unique_ptr<AnalysisWiring> m_analysis;
};

}  // namespace life
