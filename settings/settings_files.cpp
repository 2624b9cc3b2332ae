// The parameter dialog's files: Life.ini beside the executable and the two rule lists in the
// working directory.

#include <QDir>
#include <algorithm>
#include <filesystem>

#include "settings/parameter_dialog.h"
#include "settings/parameter_host.h"
#include "toolkit/checked.h"
#include "toolkit/controls.h"
#include "toolkit/errors.h"
#include "toolkit/ini_file.h"
#include "toolkit/message_box.h"
#include "toolkit/text_lines.h"

namespace life {

namespace {

const char* const kSection = "Startwerte";
const char* const kGenerationen = "Generationen";
const char* const kVerzoegerung = "Verz\xF6gerung";
const char* const kHintergrundfarbe = "Hintergrundfarbe";
const char* const kPixelfarbe = "Pixelfarbe";
const char* const kLifeHintergrundfarbe = "Life-Hintergrundfarbe";
const char* const kAutomatisch = "Automatisch";
const char* const kEinzelschritt = "Einzelschritt";
const char* const kGitterbreite = "Gitterbreite";
const char* const kRegelart = "Regelart";
const char* const kParallelwelt = "Parallelwelt";
const char* const kGeburt = "Geburt";
const char* const kUeberleben =
    "\xDC"
    "berleben";

const char* const kVersionenFile = "Versionen.txt";
const char* const kAntiVersionenFile = "Anti-Versionen.txt";

std::string flagDigits(const RuleFlags& flags) {
    std::string digits;
    for (uint8_t flag : flags) digits += toolkit::intToStr(flag);
    return digits;
}

std::string joinPath(const std::string& folder, const char* fileName) {
    return (std::filesystem::path(folder) / fileName).string();
}

// The entries of stored that a list never read in this run must keep, with the entries the
// run added that stored does not hold yet.
std::vector<std::string> mergedWithStored(std::vector<std::string> stored,
                                          const std::vector<std::string>& added) {
    for (const std::string& entry : added)
        if (std::find(stored.begin(), stored.end(), entry) == stored.end()) stored.push_back(entry);
    std::stable_sort(stored.begin(), stored.end());
    return stored;
}

}  // namespace

void TParameterDialog::setFlag(RuleFlags& flags, int index, char digit) {
    // Any digit but 0 sets the flag: the program itself writes only 0 and 1.
    const int value = toolkit::strToInt(std::string(1, digit));
    flags[static_cast<size_t>(index)] = value == 0 ? 0 : 1;
}

void TParameterDialog::LoadSettings(const std::string& iniPath) {
    const toolkit::IniFile ini = toolkit::IniFile::load(iniPath);
    if (!ini.exists()) {
        toolkit::showErrorBox(QStringLiteral("Keine ini-Datei gefunden!"), boxParent());
        return;
    }
    loadIniValues(ini);
    m_host.UpdateCaption();
    ShowRuleText();
    const std::string shownRule = FormatRule();
    HFarbenSelect();
    PFarbenSelect();
    applyWindowColorOfLifeColor();
    PWClick();
    ButtonOkClick();
    loadRuleLists();
    SelectRuleEntry(Regelart().ItemIndex() == 0 ? Versionen() : AntiVersionen(), shownRule);
}

void TParameterDialog::loadIniValues(const toolkit::IniFile& ini) {
    m_maxGeneration->SetValue(ini.readInteger(kSection, kGenerationen, 100));
    m_verz->SetValue(ini.readInteger(kSection, kVerzoegerung, 500));
    m_hFarben->SetSelected(static_cast<Color>(ini.readInteger(kSection, kHintergrundfarbe, 14)));
    m_pFarben->SetSelected(static_cast<Color>(ini.readInteger(kSection, kPixelfarbe, 13)));
    m_lifeColor->SetSelected(
        static_cast<Color>(ini.readInteger(kSection, kLifeHintergrundfarbe, 2)));
    m_automatisch->SetChecked(ini.readBool(kSection, kAutomatisch, false));
    m_einzeln->SetChecked(ini.readBool(kSection, kEinzelschritt, false));
    m_gBreite->SetValue(ini.readInteger(kSection, kGitterbreite, 12));
    m_regelart->SetItemIndex(ini.readInteger(kSection, kRegelart, 0) == 1 ? 1 : 0);
    m_pw->SetChecked(ini.readBool(kSection, kParallelwelt, false));
    const struct {
        const char* key;
        const char* fallback;
        RuleFlags& flags;
    } rows[] = {{kGeburt, "000100000", m_settings.rule.BirthFlags},
                {kUeberleben, "110011111", m_settings.rule.DeathFlags}};
    for (const auto& row : rows) {
        const std::string digits = ini.readString(kSection, row.key).value_or(row.fallback);
        for (int i = 0; i <= kMaxCount; ++i) {
            toolkit::checkRange(i, 0, static_cast<long long>(digits.size()) - 1);
            setFlag(row.flags, i, digits[static_cast<size_t>(i)]);
        }
    }
}

void TParameterDialog::loadRuleLists() {
    const struct {
        toolkit::SortedComboBox& list;
        const char* fileName;
        ListFileState& state;
    } lists[] = {{*m_versionen, kVersionenFile, m_versionenFile},
                 {*m_antiVersionen, kAntiVersionenFile, m_antiVersionenFile}};
    for (const auto& entry : lists) {
        entry.list.SetItems(toolkit::loadTextLines(entry.fileName));
        entry.list.SetItemIndex(0);
        entry.state = {true, currentFolderPath()};
    }
}

std::string TParameterDialog::currentFolderPath() {
    return QDir::currentPath().toStdString();
}

void TParameterDialog::SaveSettings(const std::string& iniPath) {
    toolkit::IniFile ini = toolkit::IniFile::load(iniPath);
    ini.writeInteger(kSection, kGenerationen, m_settings.generations());
    ini.writeInteger(kSection, kVerzoegerung, m_settings.delay());
    ini.writeInteger(kSection, kHintergrundfarbe, static_cast<int32_t>(m_hFarben->Selected()));
    ini.writeInteger(kSection, kPixelfarbe, static_cast<int32_t>(m_pFarben->Selected()));
    ini.writeInteger(kSection, kLifeHintergrundfarbe,
                     static_cast<int32_t>(m_lifeColor->Selected()));
    ini.writeBool(kSection, kAutomatisch, m_automatisch->Checked());
    ini.writeBool(kSection, kEinzelschritt, m_einzeln->Checked());
    ini.writeInteger(kSection, kGitterbreite, m_settings.cellWidth());
    ini.writeInteger(kSection, kRegelart, m_regelart->ItemIndex());
    ini.writeBool(kSection, kParallelwelt, m_pw->Checked());
    ini.writeString(kSection, kGeburt, flagDigits(m_settings.rule.BirthFlags));
    ini.writeString(kSection, kUeberleben, flagDigits(m_settings.rule.DeathFlags));
    ini.save(iniPath);
    saveRuleList(*m_versionen, kVersionenFile, m_versionenFile);
    saveRuleList(*m_antiVersionen, kAntiVersionenFile, m_antiVersionenFile);
}

void TParameterDialog::saveRuleList(const toolkit::SortedComboBox& list, const char* fileName,
                                    const ListFileState& state) {
    if (state.loaded) {
        toolkit::saveTextLines(joinPath(state.folder, fileName), list.Items());
        return;
    }
    // Never read in this run: what the file holds must survive, so the run's entries join it.
    const std::string path = joinPath(currentFolderPath(), fileName);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        toolkit::saveTextLines(path, list.Items());
        return;
    }
    toolkit::saveTextLines(path, mergedWithStored(toolkit::loadTextLines(path), list.Items()));
}

bool TParameterDialog::SaveAtClosing(const std::string& iniPath) {
    try {
        SaveSettings(iniPath);
        return true;
    } catch (const std::bad_alloc&) {
        toolkit::showErrorBox(QString::fromUtf8(toolkit::OutOfMemoryError().what()), boxParent());
    } catch (const std::exception& error) {
        toolkit::showErrorBox(QString::fromUtf8(error.what()), boxParent());
    }
    return toolkit::askYesNo(QStringLiteral("Willst du dein Life ohne Speichern beenden?"),
                             boxParent());
}

}  // namespace life
