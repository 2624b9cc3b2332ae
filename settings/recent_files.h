// The pattern files last opened or saved, newest first, at most ten: the list of the menu
// "Zuletzt geöffnet". It is kept in a file of its own, Zuletzt.txt, beside the rule lists, one
// path per line as the list files are written, so Life.ini keeps exactly its keys. The file is
// written at every change, so the list outlives a program that does not end by its menu.
// Qt-free.
#pragma once

#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace life {

class RecentFiles {
public:
    static constexpr size_t kMostFiles = 10;

    // Reads Zuletzt.txt from the rule lists' folder (the working folder as it is now, when
    // folders.lists is empty) and keeps that folder for every later write. A missing or
    // unreadable file gives an empty list; lines beyond the tenth and repeated or empty ones
    // are dropped.
    void Load(const SettingsFolders& folders);
    // The file comes first, an earlier entry of it goes, and the eleventh falls off. A name
    // that holds a line end cannot stand on a line of its own and is not kept. Returns whether
    // the list changed: a file opened again while it is first changes nothing and writes
    // nothing (a write waits for the disk, longer than the whole Open otherwise takes).
    bool Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Files() const { return m_files; }
    // Whether the list has a file to live in: only once loaded. A list never loaded (a window
    // without settings, such as one a test builds) changes in memory only.
    bool Loaded() const { return !m_file.empty(); }

private:
    // A list whose file cannot be written stays as it is in memory; the menu works on.
    void save() const;

    std::string m_file;  // Zuletzt.txt with its whole folder; empty until loaded
    std::vector<std::string> m_files;
};

}  // namespace life
