// A status line of the run kept as the numbers it names, and written out as text only when it is
// shown or asked for: a run at full speed computes many generations per frame, and the history
// keeps one line for each of them.
//
// The texts, each the pieces joined with nothing between them (CR the carriage return, code 13,
// which starts the label's second line; g the generation, p the population, q the earlier
// generation it repeats):
//   count      g, " -te Generation ", p, " Lebewesen !"
//   abort      "Abbruch nach der ", g, "-ten Generation!", CR, p, " Lebewesen !"
//   extinct    "Nach der ", g, "-ten Generation ausgestorben!"
//   unchanged  "Nach der ", g, "-ten Generation unverändert geblieben!", CR, p, " Lebewesen !"
//   repeated   "Nach der ", g, "-ten Generation ozzilierend mit der ", q, "-ten Generation! ", CR,
//              p, " Lebewesen !"
//   shifted    "Nach der ", g, "-ten Generation verschoben wiederkehrend mit der ", q,
//              "-ten Generation!", CR, p, " Lebewesen !"
//   limit      g, " Generationen wurden berechnet! ", CR, p, " Lebewesen !" (g is the limit)
//   text       a text of its own, as it was given
#pragma once

#include <cstdint>
#include <string>

namespace life {

struct StatusLine {
    enum class Kind : uint8_t {
        kText,
        kCount,
        kAbort,
        kExtinct,
        kUnchanged,
        kRepeated,
        kShifted,
        kLimit
    };

    Kind kind = Kind::kText;
    int generation = 0;
    int population = 0;
    int repeated = 0;     // q of the repeated and shifted lines
    std::string ownText;  // the text of Kind::kText; empty for the others

    static StatusLine Text(std::string text) {
        StatusLine line;
        line.ownText = std::move(text);
        return line;
    }
    static StatusLine Of(Kind kind, int generation, int population, int repeated = 0) {
        StatusLine line;
        line.kind = kind;
        line.generation = generation;
        line.population = population;
        line.repeated = repeated;
        return line;
    }

    std::string text() const;
    friend bool operator==(const StatusLine&, const StatusLine&) = default;
};

}  // namespace life
