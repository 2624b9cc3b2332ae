#include "core/caption.h"

#include "core/rules.h"

namespace life {

std::string CaptionText(const SharedSettings& settings, const std::string& patternName) {
    std::string caption = "Orlimb's Life       ";
    caption += settings.Regelart == 0 ? "Version " : "Anti - Version ";
    caption += FormatRule(settings.rule);
    if (settings.PW) caption += " - Parallelwelten";
    caption += "   ";
    caption += patternName;
    return caption;
}

}  // namespace life
