#include "places/settings_places.h"

#include <unistd.h>

#include <system_error>

namespace life {

namespace fs = std::filesystem;

namespace {

const char* const kIniFile = "Life.ini";
const char* const kListFiles[] = {"Versionen.txt", "Anti-Versionen.txt"};

fs::path configHome(const ConfigEnvironment& environment) {
    const fs::path xdg = environment.xdgConfigHome;
    if (xdg.is_absolute()) return xdg;
    const fs::path home = environment.home;
    if (home.is_absolute()) return home / ".config";
    return {};
}

// Copies through a temporary name in the target folder, so an interrupted copy never leaves a
// part of the file under its own name.
bool copyWhole(const fs::path& from, const fs::path& to) {
    const fs::path partial = to.string() + ".part-" + std::to_string(getpid());
    std::error_code error;
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, to, error);
    if (error) fs::remove(partial, error);
    return fs::exists(to, error);
}

bool copyIfMissing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    return fs::exists(to, error) || copyWhole(from, to);
}

}  // namespace

ProgramLayout layoutOf(const fs::path& programFolder) {
    std::error_code error;
    const bool installed = fs::is_directory(programFolder / ".." / "share" / "life", error);
    return installed ? ProgramLayout::Installed : ProgramLayout::Portable;
}

SettingsPlaces settingsPlaces(const fs::path& programFolder, const fs::path& workingFolder,
                              const ConfigEnvironment& environment) {
    const fs::path config = configHome(environment);
    if (layoutOf(programFolder) == ProgramLayout::Installed && !config.empty()) {
        const fs::path folder = config / "life";
        return {ProgramLayout::Installed, folder, folder,
                (programFolder / ".." / "share" / "life").lexically_normal()};
    }
    return {ProgramLayout::Portable, programFolder, workingFolder, {}};
}

bool seedSettings(const SettingsPlaces& places) {
    std::error_code error;
    if (places.layout != ProgramLayout::Installed || fs::exists(places.iniFolder / kIniFile, error))
        return true;
    fs::create_directories(places.iniFolder, error);
    bool copied = true;
    for (const char* list : kListFiles)
        copied = copyIfMissing(places.seedFolder / list, places.listFolder / list) && copied;
    return copyIfMissing(places.seedFolder / kIniFile, places.iniFolder / kIniFile) && copied;
}

}  // namespace life
