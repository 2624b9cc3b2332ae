// The parameter dialog: the one place where the user edits the rule and the run and display
// settings. Its controls hold the settings; the dialog keeps the SharedSettings record current
// at every change, so the core and the main window read the values of the moment. It loads
// and saves Life.ini and the two rule lists through its settings store, in the folders the
// main window hands over.
//
// Every handler is a direct call; a toolkit error raised inside one abandons it and every
// handler that called it. Entries from Qt (clicks, picks, typing, showing) go through
// toolkit::guarded; callers of the public operations that raise guard them themselves.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules.h"
#include "core/shared_settings.h"
#include "settings/settings_store.h"

class QLabel;
class QPainter;
class QPushButton;
class QRect;

namespace toolkit {
class CheckBox;
class ColorBox;
class DrawGrid;
class RadioGroup;
class SortedComboBox;
class SpinEdit;
}  // namespace toolkit

namespace life {

class ParameterDialogHost;
class ParameterSettings;

class TParameterDialog : public QDialog {
    Q_OBJECT
public:
    // host: the main window, which carries out the effects beyond the dialog.
    explicit TParameterDialog(ParameterDialogHost& host, QWidget* parent = nullptr);
    // The dialog built after its settings were loaded without it: it takes over the record's
    // values, its store and what its controls would show, calling nothing on the host.
    TParameterDialog(ParameterDialogHost& host, ParameterSettings& loaded,
                     QWidget* parent = nullptr);
    ~TParameterDialog() override;

    // The settings as the controls hold them right now (numbers raw; readers clamp).
    const SharedSettings& Settings() const { return m_settings; }
    const RuleFlags& BirthFlags() const { return m_settings.rule.BirthFlags; }
    const RuleFlags& DeathFlags() const { return m_settings.rule.DeathFlags; }

    std::string FormatRule() const;
    void ParseRule(std::string_view text);
    void RotateRule();
    void ShowRuleText();
    // Selects the last entry of list equal to text; none equal: the selection stays.
    void SelectRuleEntry(toolkit::SortedComboBox& list, const std::string& text);

    // A pattern's or a typed rule taken over: the rule type becomes normal and the rule that one,
    // then the title, the rule text and the list entry follow as when the settings are loaded.
    // Nothing of OK runs: interval, limit, cell size and single-step mode stay as they are.
    void AdoptRule(const Rule& rule);
    // The main window's first activation: reads Life.ini and then the rule lists from the
    // folders given, applying every value with its cascades. A missing file shows "Keine
    // ini-Datei gefunden!" and loads nothing. Raises toolkit errors (a bad flag key, a missing
    // list) after the steps before them took effect.
    void LoadSettings(const SettingsFolders& folders);
    // Writes Life.ini (keeping its other keys and sections) and the rule lists. What the load
    // did not reach keeps its stored content (SettingsStore). Raises
    // FileOpenError/FileCreateError; what was written before stays written.
    void SaveSettings(const SettingsFolders& folders);
    // SaveSettings for the end of the program: on a failure shows the error box and asks
    // whether to end without saving. True when the program may end.
    bool SaveAtClosing(const SettingsFolders& folders);

    // Handlers.
    void RegelnDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void RegelnSelectCell(int col, int row);
    void RegelartClick();
    void PWClick();
    void VersionenChange(toolkit::SortedComboBox* sender);
    void LabelVClick();
    void HFarbenSelect();
    void PFarbenSelect();
    void LifeColorSelect();
    void VerzChange();
    void MaxGenerationChange();
    void GBreiteChange();
    void FormActivate();
    void AbbruchClick();
    void ButtonCloseClick();
    void ButtonResetClick();
    void ButtonOkClick();

    // The controls, named as their objects.
    toolkit::RadioGroup& Regelart() const { return *m_regelart; }
    toolkit::CheckBox& PW() const { return *m_pw; }
    toolkit::CheckBox& Automatisch() const { return *m_automatisch; }
    toolkit::CheckBox& Einzeln() const { return *m_einzeln; }
    toolkit::SpinEdit& Verz() const { return *m_verz; }
    toolkit::SpinEdit& MaxGeneration() const { return *m_maxGeneration; }
    toolkit::SpinEdit& GBreite() const { return *m_gBreite; }
    toolkit::ColorBox& HFarben() const { return *m_hFarben; }
    toolkit::ColorBox& PFarben() const { return *m_pFarben; }
    toolkit::ColorBox& LifeColor() const { return *m_lifeColor; }
    toolkit::SortedComboBox& Versionen() const { return *m_versionen; }
    toolkit::SortedComboBox& AntiVersionen() const { return *m_antiVersionen; }
    QLabel& LabelV() const { return *m_labelV; }
    QLabel& Ueberschrift() const { return *m_ueberschrift; }

public slots:
    // Esc and the window system's close request do nothing: the dialog is left through OK
    // or "Schließen" only.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Snapshot {
        RuleFlags birthFlags{};
        RuleFlags deathFlags{};
        std::optional<ArrangementRule> arrangements;  // of a rule beyond the flags
        int32_t regelart = 0;
        int32_t verz = 0, maxGeneration = 0, gBreite = 0;
        int32_t hFarben = -1, pFarben = -1, lifeColor = -1;
        int32_t versionen = -1, antiVersionen = -1;
        bool pw = false, automatisch = false, einzeln = false;
    };

    TParameterDialog(ParameterDialogHost& host, ParameterSettings* loaded, QWidget* parent);
    void adoptValues(ParameterSettings& loaded);
    void adoptShown(const ParameterSettings& loaded);
    void showRule(const std::string& text);
    void showListBackground(Color color);
    void showListText(Color color);
    void enableRuleChoice(bool enabled);
    void createControls();
    void createRulesGrid();
    void createListsAndColours();
    void createNumberFields();
    void createButtons();
    void wireHandlers();
    void syncSettings();
    void restoreSnapshot();
    void applyWindowColorOfLifeColor();
    void applyLoadedValues(const SharedSettings& values);
    void loadRuleLists(const SettingsFolders& folders);
    void repaintRules();
    // Message boxes sit over the dialog while it is shown, otherwise over the active window.
    QWidget* boxParent();

    ParameterDialogHost& m_host;
    SharedSettings m_settings;
    Snapshot m_openingSnapshot;
    SettingsStore m_store;

    QLabel* m_ueberschrift = nullptr;
    toolkit::DrawGrid* m_regeln = nullptr;
    QLabel* m_labelV = nullptr;
    std::unique_ptr<toolkit::RadioGroup> m_regelart;
    std::unique_ptr<toolkit::SortedComboBox> m_versionen;
    std::unique_ptr<toolkit::SortedComboBox> m_antiVersionen;
    std::unique_ptr<toolkit::SpinEdit> m_verz;
    std::unique_ptr<toolkit::SpinEdit> m_maxGeneration;
    std::unique_ptr<toolkit::SpinEdit> m_gBreite;
    std::unique_ptr<toolkit::ColorBox> m_hFarben;
    std::unique_ptr<toolkit::ColorBox> m_pFarben;
    std::unique_ptr<toolkit::ColorBox> m_lifeColor;
    std::unique_ptr<toolkit::CheckBox> m_pw;
    std::unique_ptr<toolkit::CheckBox> m_automatisch;
    std::unique_ptr<toolkit::CheckBox> m_einzeln;
    QPushButton* m_buttonClose = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_buttonReset = nullptr;
    QPushButton* m_buttonOk = nullptr;
};

}  // namespace life
