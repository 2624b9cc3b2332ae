// The parameter dialog's settings before its widgets exist. The program loads Life.ini and the
// rule lists at the main window's first activation, before its first frame; building the
// dialog's thirty-odd controls for that cost an eighth of the start. This record loads them
// as the dialog at its creation values loads them (TParameterDialog::LoadSettings): the same
// values, the same calls on the host in the same order, the same boxes, stopping at the same
// errors. What the dialog's controls would show of it (the rule text, the lists and their
// selection, the lists' colours) is kept with it, and the dialog takes all of it over when it
// is built (TParameterDialog's constructor that adopts a record).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/shared_settings.h"
#include "settings/settings_store.h"

namespace life {

class ParameterDialogHost;

class ParameterSettings {
public:
    explicit ParameterSettings(ParameterDialogHost& host) : m_host(host) {}

    const SharedSettings& Settings() const { return m_settings; }
    // As TParameterDialog::LoadSettings on a dialog at its creation values; once only, before
    // the dialog takes the record over. Raises what that raises, where it raises it.
    void LoadSettings(const SettingsFolders& folders);

    // What the dialog's controls show besides the values, as the load left it.
    struct Shown {
        std::optional<std::string> ruleText;  // the rule as "Version …" shows it, once shown
        bool rulesSelectionRemoved = false;   // the rule type's cascade ran
        std::optional<Color> listBackground;  // the lists' colours, once set
        std::optional<Color> listText;
        std::optional<std::vector<std::string>> versionen;  // each list, once read
        std::optional<std::vector<std::string>> antiVersionen;
        std::optional<std::string> selectedRule;  // the entry selected at the end of the load
    };
    const Shown& shown() const { return m_shown; }
    // The store, with its record of what the load reached, for the dialog to keep.
    SettingsStore takeStore() { return std::move(m_store); }

private:
    void applyLoadedValues(const SharedSettings& values);
    void setRegelart(int index);
    void regelartClick();
    void pwClick();
    void showRuleText();
    void hFarbenSelect();
    void pFarbenSelect();

    ParameterDialogHost& m_host;
    SharedSettings m_settings;
    SettingsStore m_store;
    Shown m_shown;
};

}  // namespace life
