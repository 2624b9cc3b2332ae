// The regression inputs of one reader: every file in fixtures/<reader>/, by name.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/text_lines.h"

namespace life::fuzz {

struct FixtureFile {
    std::string name;
    std::string bytes;
};

inline std::vector<FixtureFile> FixtureFiles(const std::string& reader) {
    std::vector<FixtureFile> files;
    const std::filesystem::path folder = std::filesystem::path(LIFE_FUZZ_FIXTURES) / reader;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(
                {entry.path().filename().string(), toolkit::readFileBytes(entry.path().string())});
    std::sort(files.begin(), files.end(),
              [](const FixtureFile& a, const FixtureFile& b) { return a.name < b.name; });
    return files;
}

}  // namespace life::fuzz
