// The steps follow TParameterDialog::LoadSettings (settings/settings_files.cpp) and the cascades
// of the controls it sets (toolkit/controls.h): a number is brought into its field's range and
// reports a change only when its text changes, a tick or a radio index only when it differs, a
// colour box keeps its entry for a colour it does not list (the window colour's box takes any),
// and selecting an entry reports nothing. The tests load the same files both ways and compare.
#include "settings/parameter_settings.h"

#include <QString>
#include <algorithm>

#include "core/rule_text.h"
#include "settings/colour_entries.h"
#include "settings/parameter_host.h"
#include "toolkit/errors.h"
#include "toolkit/message_box.h"

namespace life {

namespace {

bool isStandardColour(Color color) {
    const std::vector<toolkit::ColorEntry> entries = standardColorEntries();
    return std::any_of(entries.begin(), entries.end(),
                       [color](const toolkit::ColorEntry& entry) { return entry.color == color; });
}

}  // namespace

void ParameterSettings::LoadSettings(const SettingsFolders& folders) {
    const std::optional<SharedSettings> values = m_store.LoadValues(folders);
    if (!values) {
        toolkit::showErrorBox(QStringLiteral("Keine ini-Datei gefunden!"));
        return;
    }
    applyLoadedValues(*values);
    m_store.LoadFlags(m_settings.rule);
    m_store.LoadArrangements(m_settings.rule);
    m_host.UpdateCaption();
    showRuleText();
    const std::string shownRule = ruleText(m_settings.rule);
    hFarbenSelect();
    pFarbenSelect();
    m_host.SetWindowColor(m_settings.LifeColor);
    pwClick();
    m_host.ApplyParameterOk();
    if (m_settings.HFarben == m_settings.PFarben)
        toolkit::messageDlg(QStringLiteral("Du Blindfisch siehst doch NICHTS!!!"),
                            toolkit::MessageType::Error, {toolkit::MessageButton::Retry});
    m_shown.versionen = m_store.LoadRuleList(RuleList::Versionen, folders);
    m_shown.antiVersionen = m_store.LoadRuleList(RuleList::AntiVersionen, folders);
    m_shown.selectedRule = shownRule;
}

void ParameterSettings::applyLoadedValues(const SharedSettings& values) {
    m_settings.MaxGeneration = std::clamp(values.MaxGeneration, kMinGenerations, kMaxGenerations);
    const int delay = std::clamp(values.Verz, kMinDelay, kMaxDelay);
    if (delay != m_settings.Verz) {
        m_settings.Verz = delay;
        m_host.SetTimerInterval(m_settings.delay());
    }
    if (isStandardColour(values.HFarben)) m_settings.HFarben = values.HFarben;
    if (isStandardColour(values.PFarben)) m_settings.PFarben = values.PFarben;
    m_settings.LifeColor = values.LifeColor;
    m_settings.Automatisch = values.Automatisch;
    m_settings.Einzeln = values.Einzeln;
    m_settings.GBreite = std::clamp(values.GBreite, kMinCellWidth, kMaxCellWidth);
    setRegelart(values.Regelart);
    if (values.PW != m_settings.PW) {
        m_settings.PW = values.PW;
        pwClick();
    }
}

void ParameterSettings::setRegelart(int index) {
    if (index < -1 || index > 1) throw toolkit::ListIndexError(index);
    if (index == m_settings.Regelart) return;
    m_settings.Regelart = index;
    regelartClick();
}

void ParameterSettings::regelartClick() {
    m_shown.rulesSelectionRemoved = true;
    RotateRule(m_settings.rule);
    showRuleText();
    hFarbenSelect();
    pFarbenSelect();
    m_host.PresentNow();
}

void ParameterSettings::pwClick() {
    if (m_settings.PW) setRegelart(0);
    m_host.PresentNow();
}

void ParameterSettings::showRuleText() {
    m_shown.ruleText = ruleText(m_settings.rule);
}

void ParameterSettings::hFarbenSelect() {
    m_host.SetBackgroundColor(m_settings.HFarben);
    m_shown.listBackground = m_settings.HFarben;
}

void ParameterSettings::pFarbenSelect() {
    m_host.SetCellColor(m_settings.PFarben);
    m_shown.listText = m_settings.PFarben;
}

}  // namespace life
