#include "core/known_repetitions.h"

#include <cstddef>

namespace life {
namespace {

// An entry of the stretch whose repetition was not recorded (its tick did not get that far).
constexpr int kUnrecorded = -2;

}  // namespace

void KnownRepetitions::reserve(int entries) {
    m_first.reserve(static_cast<std::size_t>(entries));
}

void KnownRepetitions::EntryStored(int g, bool followsStep) {
    if (!followsStep || g != m_newest + 1 || g == 0) m_stretchBegin = g;
    m_newest = g;
    const auto entry = static_cast<std::size_t>(g);
    if (entry >= m_first.size()) m_first.resize(entry + 1);
    m_first[entry] = kUnrecorded;
}

std::optional<KnownRepetitions::Repetition> KnownRepetitions::Known(int g) const {
    if (g != m_newest || g <= m_stretchBegin) return std::nullopt;
    const int before = m_first[static_cast<std::size_t>(g - 1)];
    // None, not recorded, or one outside the stretch, whose successor another step made.
    if (before < m_stretchBegin) return std::nullopt;
    const int equal = before + 1;
    const int first = m_first[static_cast<std::size_t>(equal)];
    if (first == kUnrecorded) return std::nullopt;
    return Repetition{equal, first >= 0 ? first : equal};
}

void KnownRepetitions::Record(int g, int first) {
    if (g == m_newest) m_first[static_cast<std::size_t>(g)] = first;
}

}  // namespace life
