#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <utility>

namespace life {

namespace {

const char* const kUsage =
    "Aufruf: life [Optionen] [Musterdatei]\n"
    "\n"
    "Ein Simulator für zweiwertige zelluläre Automaten der Life-Familie.\n"
    "Eine Musterdatei (RLE, Plaintext, Life 1.05/1.06, Macrocell, auch gzip-komprimiert,\n"
    "oder eines der eigenen Formate) wird nach dem Start geöffnet.\n"
    "\n"
    "Optionen:\n"
    "  -h, --help     diese Hilfe zeigen und beenden\n"
    "  --version      die Version zeigen und beenden\n"
    "\n"
    "Dazu versteht das Programm die Optionen von Qt, zum Beispiel -platform und -style.\n";

// Qt's options that take the next word as their value, and those that stand alone.
constexpr std::array<std::string_view, 13> kQtOptionsWithValue = {
    "-platform",    "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon", "-qwindowtitle",       "-session",       "-style",  "-stylesheet",
    "-display",     "-geometry",           "-title"};
constexpr std::array<std::string_view, 6> kQtFlags = {"-reverse", "-widgetcount", "-nograb",
                                                      "-dograb",  "-sync",        "-qmljsdebugger"};

template <size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Qt reads its options with one dash or two, and with the value after "=" or as the next word.
std::string_view qtOptionName(std::string_view argument) {
    if (argument.starts_with("--")) argument.remove_prefix(1);
    return argument.substr(0, argument.find('='));
}

CommandLineOutcome endWith(int exitCode, std::string output, std::string error) {
    return {false, exitCode, std::move(output), std::move(error), {}};
}

}  // namespace

CommandLineOutcome readCommandLine(const std::vector<std::string>& arguments,
                                   std::string_view version) {
    CommandLineOutcome outcome;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help") return endWith(0, kUsage, {});
        if (argument == "--version") return endWith(0, "life " + std::string(version) + "\n", {});
        if (argument.size() < 2 || argument[0] != '-') {
            if (!outcome.patternFile.empty())
                return endWith(
                    2, {},
                    "life: nur eine Musterdatei kann geöffnet werden\n\n" + std::string(kUsage));
            outcome.patternFile = argument;
            continue;
        }
        const std::string_view name = qtOptionName(argument);
        if (among(kQtFlags, name)) continue;
        if (among(kQtOptionsWithValue, name)) {
            if (argument.find('=') == std::string::npos) ++i;
            continue;
        }
        return endWith(2, {}, "life: unbekannte Option \"" + argument + "\"\n\n" + kUsage);
    }
    return outcome;
}

}  // namespace life
