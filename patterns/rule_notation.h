// The rule notations of the Life community's pattern files, read into the program's own Rule
// and written as "B3/S23". Read: "B3/S23", "b3/s23", "B3S23", "S23/B3", one part left out
// ("B234" is B234/S), the older survival-first "23/3", each optionally followed by a
// bounded-grid suffix such as ":T400,400". Any other rule family (non-totalistic "B2e3/S23",
// Generations, hexagonal, von Neumann, larger than life, ...) is recognised as one this
// program cannot run. Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "core/rules.h"

namespace life {

struct RuleNotation {
    bool runnable = false;  // a two-state Moore-neighbourhood totalistic rule
    Rule rule;              // its flags when runnable
    // The bounded-grid suffix without its ":" ("T48,48"), empty when the text had none, and
    // whether it names this field, a torus of 400 x 400 cells.
    std::string gridSuffix;
    bool gridMatches = true;
};

RuleNotation ParseRuleNotation(std::string_view text);

// "B" and the birth digits, "/S" and the survive digits, each in ascending order.
std::string RuleNotationText(const Rule& rule);

// The texts of the questions and notes about a file's rule (German, UTF-8).
// "Das Muster ist für das Feld T48,48 gemacht; dieses Feld ist ein Torus aus 400 × 400 Zellen."
std::string ForeignGridText(std::string_view gridSuffix);
// "Die Regel B2e3/S23 kann dieses Programm nicht ausführen. Das Muster mit der eingestellten
// Regel laden?"
std::string UnrunnableRuleText(std::string_view ruleText);
// "Das Muster ist für die Regel B36/S23 gespeichert; eingestellt ist B3/S23. Die Regel des
// Musters übernehmen?"
std::string OtherRuleText(const Rule& fileRule, const Rule& currentRule);

}  // namespace life
