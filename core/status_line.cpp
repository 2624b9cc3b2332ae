#include "core/status_line.h"

namespace life {
namespace {

constexpr char kCR = '\r';

std::string livingCount(int population) {
    return std::to_string(population) + " Lebewesen !";
}

}  // namespace

std::string StatusLine::text() const {
    const std::string g = std::to_string(generation);
    const std::string p = livingCount(population);
    switch (kind) {
        case Kind::kText:
            return ownText;
        case Kind::kCount:
            return g + " -te Generation " + p;
        case Kind::kAbort:
            return "Abbruch nach der " + g + "-ten Generation!" + kCR + p;
        case Kind::kExtinct:
            return "Nach der " + g + "-ten Generation ausgestorben!";
        case Kind::kUnchanged:
            return "Nach der " + g + "-ten Generation unverändert geblieben!" + kCR + p;
        case Kind::kRepeated:
            return "Nach der " + g + "-ten Generation ozzilierend mit der " +
                   std::to_string(repeated) + "-ten Generation! " + kCR + p;
        case Kind::kShifted:
            return "Nach der " + g + "-ten Generation verschoben wiederkehrend mit der " +
                   std::to_string(repeated) + "-ten Generation!" + kCR + p;
        case Kind::kLimit:
            return g + " Generationen wurden berechnet! " + kCR + p;
    }
    return ownText;
}

}  // namespace life
