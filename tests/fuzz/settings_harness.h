// Drives the parameter dialog's loading of Life.ini and of the rule lists over raw file bytes,
// with every conversion and cascade of the real loader, and checks what must hold for any file:
// the number fields inside their ranges, the rule type 0 or 1, every flag 0 or 1, the timer
// interval a valid delay, and a refused file refused with a toolkit error. Message boxes the
// loading shows are closed as soon as they open. Needs a QApplication; works in a temporary
// folder of its own, which it makes the working directory.
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace life {
class ParameterDialogHost;
class TParameterDialog;
}  // namespace life

namespace life::fuzz {

class SettingsHarness {
public:
    SettingsHarness();
    ~SettingsHarness();
    SettingsHarness(const SettingsHarness&) = delete;
    SettingsHarness& operator=(const SettingsHarness&) = delete;

    // The bytes as Life.ini, beside small valid rule lists.
    void CheckIniBytes(std::string_view bytes);
    // The bytes as both rule lists, beside a valid Life.ini; afterwards every entry is picked
    // from its list as the user would pick it.
    void CheckRuleListBytes(std::string_view bytes);

private:
    // One dialog serves every input; a load of valid files before each one brings every
    // control back to the same state, so a finding reproduces from its input alone.
    TParameterDialog& resetDialog();
    void writeFile(const char* fileName, std::string_view bytes) const;
    std::string path(const char* fileName) const;
    life::SettingsFolders folders() const;

    QTemporaryDir m_folder;
    QString m_previousFolder;
    QTimer m_boxCloser;
    std::unique_ptr<ParameterDialogHost> m_host;
    std::unique_ptr<TParameterDialog> m_dialog;
};

}  // namespace life::fuzz
