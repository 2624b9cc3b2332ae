// The main window's title: the program's name, the rule kind and text, the parallel-world mark
// and the name of the pattern last opened.
#pragma once

#include <string>

#include "core/shared_settings.h"

namespace life {

// The title for the settings as they stand and the pattern name (empty after New).
std::string CaptionText(const SharedSettings& settings, const std::string& patternName);

}  // namespace life
