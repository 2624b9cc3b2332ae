#include "core/rule_arrangements.h"

#include <array>
#include <bit>

namespace life {

namespace {

struct Offset {
    int dx, dy;
};

// The neighbours in the order of their bits (rule_arrangements.h).
constexpr std::array<Offset, 8> kNeighbours{
    {{1, -1}, {1, 0}, {1, 1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}}};

int bitOf(Offset offset) {
    for (int bit = 0; bit < 8; ++bit)
        if (kNeighbours[bit].dx == offset.dx && kNeighbours[bit].dy == offset.dy) return bit;
    return -1;
}

// One arrangement of each letter of the counts 1 ... 4, drawn as its three rows from the top
// ("o" alive, the centre "x" is the cell itself). The letters of 5 ... 7 are the complements of
// those of 8 - n.
struct Picture {
    int count;
    char letter;
    const char* rows;
};
constexpr Picture kPictures[] = {
    {1, 'c', "o.. .x. ..."}, {1, 'e', ".o. .x. ..."},

    {2, 'c', "o.o .x. ..."}, {2, 'e', ".o. ox. ..."}, {2, 'k', "..o ox. ..."},
    {2, 'a', "oo. .x. ..."}, {2, 'i', "... oxo ..."}, {2, 'n', "..o .x. o.."},

    {3, 'c', "o.o .x. o.."}, {3, 'e', ".o. oxo ..."}, {3, 'k', ".o. .xo o.."},
    {3, 'a', "oo. ox. ..."}, {3, 'i', "ooo .x. ..."}, {3, 'n', "o.o ox. ..."},
    {3, 'y', "o.. .xo o.."}, {3, 'q', ".oo .x. o.."}, {3, 'j', ".oo ox. ..."},
    {3, 'r', "o.. oxo ..."},

    {4, 'c', "o.o .x. o.o"}, {4, 'e', ".o. oxo .o."}, {4, 'k', "oo. .xo o.."},
    {4, 'a', "ooo ox. ..."}, {4, 'i', "o.o oxo ..."}, {4, 'n', "ooo .x. o.."},
    {4, 'y', "o.o .xo o.."}, {4, 'q', ".oo .xo o.."}, {4, 'j', ".o. oxo o.."},
    {4, 'r', "oo. oxo ..."}, {4, 't', "o.. oxo o.."}, {4, 'w', ".oo ox. o.."},
    {4, 'z', "..o oxo o.."},
};

int arrangementOf(const char* rows) {
    int arrangement = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (rows[(dy + 1) * 4 + dx + 1] == 'o') arrangement |= 1 << bitOf({dx, dy});
    return arrangement;
}

// The arrangement turned or mirrored by one of the square's eight symmetries.
int transformed(int arrangement, int symmetry) {
    int result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((arrangement >> bit & 1) == 0) continue;
        Offset o = kNeighbours[bit];
        if (symmetry & 1) o = {-o.dx, o.dy};
        if (symmetry & 2) o = {o.dx, -o.dy};
        if (symmetry & 4) o = {o.dy, o.dx};
        result |= 1 << bitOf(o);
    }
    return result;
}

ArrangementSet symmetryClass(int arrangement) {
    ArrangementSet set;
    for (int symmetry = 0; symmetry < 8; ++symmetry) set.insert(transformed(arrangement, symmetry));
    return set;
}

ArrangementSet complementOf(const ArrangementSet& set) {
    ArrangementSet complement;
    for (int a = 0; a < 256; ++a)
        if (set.contains(a)) complement.insert(a ^ 0xFF);
    return complement;
}

}  // namespace

uint8_t neighbourMask(Neighbourhood neighbourhood) {
    switch (neighbourhood) {
        case Neighbourhood::Hexagonal:
            return 0xFF & ~(1 << 0 | 1 << 6);  // without NE and SW
        case Neighbourhood::VonNeumann:
            return 1 << 1 | 1 << 3 | 1 << 5 | 1 << 7;  // E, N, W, S
        case Neighbourhood::Moore:
            break;
    }
    return 0xFF;
}

int neighbourCount(Neighbourhood neighbourhood) {
    return std::popcount(neighbourMask(neighbourhood));
}

// Asked for each count, often several times over, by every rule that is read (one opened with
// a pattern among them): made once.
ArrangementSet arrangementsWithCount(Neighbourhood neighbourhood, int count) {
    if (count < 0 || count > kMaxCount) return {};
    static const auto kByCount = [] {
        std::array<std::array<ArrangementSet, kMaxCount + 1>, 3> byCount{};
        for (const Neighbourhood kind :
             {Neighbourhood::Moore, Neighbourhood::Hexagonal, Neighbourhood::VonNeumann}) {
            const unsigned mask = neighbourMask(kind);
            for (unsigned a = 0; a < 256; ++a)
                byCount[static_cast<size_t>(kind)][static_cast<size_t>(std::popcount(a & mask))]
                    .insert(static_cast<int>(a));
        }
        return byCount;
    }();
    return kByCount[static_cast<size_t>(neighbourhood)][static_cast<size_t>(count)];
}

std::string_view henselLetters(int count) {
    constexpr std::string_view kLetters = "cekainyqjrtwz";
    constexpr int kLettersPerCount[kMaxCount + 1] = {0, 2, 6, 10, 13, 10, 6, 2, 0};
    if (count < 0 || count > kMaxCount) return {};
    return kLetters.substr(0, static_cast<size_t>(kLettersPerCount[count]));
}

ArrangementSet henselArrangements(int count, char letter) {
    if (henselLetters(count).find(letter) == std::string_view::npos) return {};
    if (count > 4) return complementOf(henselArrangements(kMaxCount - count, letter));
    for (const Picture& picture : kPictures)
        if (picture.count == count && picture.letter == letter)
            return symmetryClass(arrangementOf(picture.rows));
    return {};
}

RuleFlags countsMet(const ArrangementSet& set, Neighbourhood neighbourhood) {
    RuleFlags counts{};
    for (int n = 0; n <= neighbourCount(neighbourhood); ++n)
        counts[static_cast<size_t>(n)] = set.meets(arrangementsWithCount(neighbourhood, n)) ? 1 : 0;
    return counts;
}

ArrangementRule antiArrangementRule(const ArrangementRule& rule) {
    ArrangementRule anti{rule.neighbourhood, {}, {}};
    for (int a = 0; a < 256; ++a) {
        const int inverted = a ^ 0xFF;
        if (!rule.survive.contains(inverted)) anti.birth.insert(a);
        if (!rule.birth.contains(inverted)) anti.survive.insert(a);
    }
    return anti;
}

ArrangementLookup lookupOf(const ArrangementRule& rule) {
    ArrangementLookup lookup;
    for (int a = 0; a < 256; ++a) {
        const size_t high = static_cast<size_t>(a >> 4);
        const int low = a & 15;
        const auto bit = static_cast<uint8_t>(1 << (low & 7));
        auto& birth = low < 8 ? lookup.birthLow : lookup.birthHigh;
        auto& survive = low < 8 ? lookup.surviveLow : lookup.surviveHigh;
        if (rule.birth.contains(a)) birth[high] |= bit;
        if (rule.survive.contains(a)) survive[high] |= bit;
    }
    return lookup;
}

}  // namespace life
