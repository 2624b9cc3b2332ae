#include "settings/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "settings/settings_file_names.h"
#include "toolkit/errors.h"
#include "toolkit/text_lines.h"

namespace life {

namespace {

std::filesystem::path folderNow(const std::string& folder) {
    std::error_code error;
    const std::filesystem::path resolved = folder.empty()
                                               ? std::filesystem::current_path(error)
                                               : std::filesystem::absolute(folder, error);
    return error ? std::filesystem::path(folder) : resolved;
}

bool fitsOneLine(const std::string& path) {
    return !path.empty() && path.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

void RecentFiles::Load(const SettingsFolders& folders) {
    m_file = (folderNow(folders.lists) / kRecentFilesFileName).string();
    m_files.clear();
    toolkit::TextLines lines;
    try {
        lines = toolkit::loadTextLines(m_file);
    } catch (const toolkit::ToolkitError&) {
        return;
    }
    for (const std::string& line : lines)
        if (fitsOneLine(line) && std::find(m_files.begin(), m_files.end(), line) == m_files.end() &&
            m_files.size() < kMostFiles)
            m_files.push_back(line);
}

bool RecentFiles::Add(const std::string& path) {
    if (!fitsOneLine(path) || (!m_files.empty() && m_files.front() == path)) return false;
    std::erase(m_files, path);
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > kMostFiles) m_files.resize(kMostFiles);
    save();
    return true;
}

void RecentFiles::Remove(const std::string& path) {
    if (std::erase(m_files, path) > 0) save();
}

void RecentFiles::save() const {
    if (!Loaded()) return;
    try {
        toolkit::saveTextLines(m_file, m_files);
    } catch (const toolkit::ToolkitError&) {
    }
}

}  // namespace life
