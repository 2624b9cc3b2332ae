// The settings loaded at the start without the dialog, and the dialog built afterwards, against
// the dialog built first and loading them itself: the same calls on the host in the same order,
// the same boxes and errors, the same controls, and the same files written at the end.
#include "settings/parameter_settings.h"

#include <QDir>
#include <QLabel>
#include <optional>
#include <sstream>

#include "tests/settings/dialog_fixture.h"
#include "toolkit/controls.h"
#include "toolkit/save_file.h"

namespace {

const std::string kSurviveKey =
    "\xDC"
    "berleben";

struct LoadCase {
    const char* name;
    std::optional<std::string> ini;                       // below "[Startwerte]"; none: no Life.ini
    std::optional<std::string> versionen, antiVersionen;  // none: the list file is missing
    const char* answer;                                   // the button of the box it shows
};

const LoadCase kCases[] = {
    {"NoIni", std::nullopt, "3 / 23\r\n", "", "OK"},
    {"EveryKey",
     "Generationen=300\r\nVerz\xF6gerung=40\r\nHintergrundfarbe=0\r\nPixelfarbe=16777215\r\n"
     "Life-Hintergrundfarbe=-16777201\r\nAutomatisch=1\r\nEinzelschritt=1\r\nGitterbreite=6\r\n"
     "Regelart=1\r\nParallelwelt=0\r\nGeburt=111110011\r\n" +
         kSurviveKey + "=000001000\r\n",
     "36 / 23\n3 / 23\r 3 / 23\r\n\r\n", "0123478 / 01234678\r\n", nullptr},
    {"ParallelWorld",
     "Regelart=1\r\nParallelwelt=1\r\nGeburt=001000000\r\n" + kSurviveKey + "=110111111\r\n",
     "3 / 23\r\n", "", nullptr},
    {"NumbersOutOfRangeAndAnUnlistedColour",
     "Generationen=-5\r\nVerz\xF6gerung=999999\r\nGitterbreite=0\r\nHintergrundfarbe=123\r\n"
     "Life-Hintergrundfarbe=4242\r\n",
     "3 / 23\r\n", "", nullptr},
    {"EqualColours", "Hintergrundfarbe=255\r\nPixelfarbe=255\r\n", "3 / 23\r\n", "",
     "&Wiederholen"},
    {"BadFlagsAfterTheRuleType", "Regelart=1\r\nGeburt=0001\r\n", "3 / 23\r\n", "3 / 23\r\n",
     nullptr},
    {"RuleBeyondTheFlags", "Geburt=001000000\r\n" + kSurviveKey + "=011000000\r\nRegel=B2e/S12\r\n",
     "3 / 23\r\n", "", nullptr},
    {"MissingAntiList", "", "3 / 23\r\n", std::nullopt, nullptr},
};

// Everything the dialog shows and holds, as text.
std::string describe(life::TParameterDialog& dialog) {
    std::ostringstream out;
    const life::SharedSettings& s = dialog.Settings();
    out << "Verz " << s.Verz << " MaxGeneration " << s.MaxGeneration << " GBreite " << s.GBreite
        << " Einzeln " << s.Einzeln << " Automatisch " << s.Automatisch << " PW " << s.PW
        << " Regelart " << s.Regelart << " colours " << s.HFarben << ' ' << s.PFarben << ' '
        << s.LifeColor << " rule " << dialog.FormatRule() << " arrangements "
        << s.rule.arrangements.has_value() << '\n';
    out << "LabelV " << dialog.LabelV().text().toStdString() << " enabled "
        << dialog.LabelV().isEnabled() << " heading " << dialog.Ueberschrift().text().toStdString()
        << " Regelart enabled " << dialog.Regelart().widget().isEnabled() << '\n';
    for (toolkit::SortedComboBox* list : {&dialog.Versionen(), &dialog.AntiVersionen()}) {
        out << "list";
        for (const std::string& entry : list->Items()) out << " [" << entry << ']';
        const QPalette palette = list->widget().palette();
        out << " selected " << list->ItemIndex() << " enabled " << list->widget().isEnabled()
            << " colours " << palette.color(QPalette::Active, QPalette::Base).name().toStdString()
            << ' ' << palette.color(QPalette::Active, QPalette::Text).name().toStdString() << '\n';
    }
    for (toolkit::ColorBox* box : {&dialog.HFarben(), &dialog.PFarben(), &dialog.LifeColor()})
        out << "colour box " << box->ItemIndex() << ' ' << box->Selected() << '\n';
    return out.str();
}

struct Outcome {
    std::vector<std::string> calls;
    std::string error;
    std::vector<std::string> boxes;
    std::string shown;
    std::string saved;
};

}  // namespace

class ParameterSettingsLoad : public DialogTest, public ::testing::WithParamInterface<LoadCase> {
protected:
    void writeCase() {
        const LoadCase& c = GetParam();
        QDir(folder.path()).remove("Life.ini");
        QDir(folder.path()).remove("Versionen.txt");
        QDir(folder.path()).remove("Anti-Versionen.txt");
        if (c.ini) writeFile("Life.ini", "[Startwerte]\r\n" + *c.ini);
        if (c.versionen) writeFile("Versionen.txt", *c.versionen);
        if (c.antiVersionen) writeFile("Anti-Versionen.txt", *c.antiVersionen);
    }
    template <class Load>
    void loadInto(Outcome& outcome, Load load) {
        writeCase();
        const size_t boxesBefore = answerer.seen().size();
        if (GetParam().answer) answerer.answer(GetParam().answer);
        try {
            load();
        } catch (const std::exception& error) {
            outcome.error = error.what();
        }
        for (size_t i = boxesBefore; i < answerer.seen().size(); ++i)
            outcome.boxes.push_back(answerer.seen()[i].text.toStdString());
    }
    void saveFrom(life::TParameterDialog& shown, Outcome& outcome) {
        outcome.shown = describe(shown);
        writeCase();
        try {
            shown.SaveSettings(folders());
        } catch (const std::exception& error) {
            outcome.saved = std::string("error ") + error.what();
        }
        for (const char* file : {"Life.ini", "Versionen.txt", "Anti-Versionen.txt"})
            outcome.saved +=
                std::string(file) + ": " +
                (QFile::exists(QString::fromStdString(path(file))) ? readFile(file) : "none") +
                '\n';
    }
};

TEST_P(ParameterSettingsLoad, GivesWhatTheDialogLoadingItselfGives) {
    Outcome byDialog;
    RecordingHost dialogHost;
    life::TParameterDialog first(dialogHost);
    loadInto(byDialog, [&] { first.LoadSettings(folders()); });
    byDialog.calls = dialogHost.calls;
    saveFrom(first, byDialog);

    Outcome atStart;
    RecordingHost startHost;
    life::ParameterSettings settings(startHost);
    loadInto(atStart, [&] { settings.LoadSettings(folders()); });
    atStart.calls = startHost.calls;
    life::TParameterDialog built(startHost, settings);
    EXPECT_EQ(startHost.calls, atStart.calls) << "building the dialog called the host";
    saveFrom(built, atStart);

    EXPECT_EQ(atStart.calls, byDialog.calls);
    EXPECT_EQ(atStart.error, byDialog.error);
    EXPECT_EQ(atStart.boxes, byDialog.boxes);
    EXPECT_EQ(atStart.shown, byDialog.shown);
    EXPECT_EQ(atStart.saved, byDialog.saved);
}

INSTANTIATE_TEST_SUITE_P(Files, ParameterSettingsLoad, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LoadCase>& row) {
                             return std::string(row.param.name);
                         });
