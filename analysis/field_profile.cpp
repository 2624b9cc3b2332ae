// Layout of the packed field (core/snapshot.h): cell (x, y) is bit x * 400 + y of a stream of
// 32-bit words read from their most significant bit. A column is 12.5 words, so two columns
// fill 25 words: the even one the first 12 and the upper half of the 13th, the odd one the
// lower half of the 13th and the last 12.
#include "analysis/field_profile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace life::analysis {
namespace {

constexpr int kWordsPerColumnPair = 25;
constexpr int kColumnPairs = kFieldSize / 2;

uint64_t mixBits(uint64_t value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

uint64_t load64(const uint32_t* words) {
    uint64_t value;
    std::memcpy(&value, words, sizeof value);
    return value;
}

// Twelve whole words, read as six 64-bit ones.
int popcount12(const uint32_t* words) {
    int count = 0;
    for (int i = 0; i < 12; i += 2) count += std::popcount(load64(words + i));
    return count;
}

// A random value per column count, summed over the columns: the sum of the multiset.
const std::array<uint64_t, kFieldSize + 1>& countValues() {
    static const std::array<uint64_t, kFieldSize + 1> values = [] {
        std::array<uint64_t, kFieldSize + 1> table{};
        for (int count = 0; count <= kFieldSize; ++count)
            table[count] = mixBits(static_cast<uint64_t>(count));
        return table;
    }();
    return values;
}

uint64_t keyOf(const FieldProfile& profile) {
    const std::array<uint64_t, kFieldSize + 1>& values = countValues();
    uint64_t key = mixBits(static_cast<uint64_t>(profile.population) << 20);
    for (uint16_t count : profile.columns) key += values[count];
    return key;
}

// Not under ThreadSanitizer: the clones' resolver runs while the program is being loaded, before
// the sanitizer's runtime is set up, and crashes on the sanitizer's own calls compiled into it.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__SANITIZE_THREAD__)
#define LIFE_WITH_POPCNT __attribute__((target_clones("popcnt", "default")))
#else
#define LIFE_WITH_POPCNT
#endif

LIFE_WITH_POPCNT void countColumns(const PackedWorld& field, FieldProfile& profile) {
    const uint32_t* words = field.words.data();
    int population = 0;
    for (int pair = 0; pair < kColumnPairs; ++pair) {
        const uint32_t* base = words + pair * kWordsPerColumnPair;
        const int even = popcount12(base) + std::popcount(base[12] >> 16);
        const int odd = std::popcount(base[12] & 0xFFFFu) + popcount12(base + 13);
        profile.columns[2 * pair] = static_cast<uint16_t>(even);
        profile.columns[2 * pair + 1] = static_cast<uint16_t>(odd);
        population += even + odd;
    }
    profile.population = population;
}

// The column counts of `field` and the number of cells in which it differs from `previous`,
// in one pass over both.
LIFE_WITH_POPCNT int countColumnsAndDifferencesPortable(const PackedWorld& field,
                                                        const PackedWorld& previous,
                                                        FieldProfile& profile) {
    const uint32_t* words = field.words.data();
    const uint32_t* before = previous.words.data();
    int population = 0, differences = 0;
    for (int pair = 0; pair < kColumnPairs; ++pair) {
        const int base = pair * kWordsPerColumnPair;
        int even = 0, odd = 0;
        for (int i = 0; i < 12; i += 2) {
            const uint64_t a = load64(words + base + i), b = load64(words + base + 13 + i);
            even += std::popcount(a);
            odd += std::popcount(b);
            differences += std::popcount(a ^ load64(before + base + i)) +
                           std::popcount(b ^ load64(before + base + 13 + i));
        }
        const uint32_t middle = words[base + 12];
        even += std::popcount(middle >> 16);
        odd += std::popcount(middle & 0xFFFFu);
        differences += std::popcount(middle ^ before[base + 12]);
        profile.columns[2 * pair] = static_cast<uint16_t>(even);
        profile.columns[2 * pair + 1] = static_cast<uint16_t>(odd);
        population += even + odd;
    }
    profile.population = population;
    return differences;
}

// Appends n cells of the stream, from cell `first` on, to `out` at bit position `position`.
void appendCells(const PackedWorld& field, int first, int n, ColumnBits& out, int position) {
    while (n > 0) {
        const int bit = first & 31;
        const int take = std::min(32 - bit, n);
        const uint64_t chunk = (field.words[first >> 5] << bit) >> (32 - take);
        const int word = position >> 6, offset = position & 63;
        if (offset + take <= 64) {
            out.words[word] |= chunk << (64 - offset - take);
        } else {
            const int spill = offset + take - 64;
            out.words[word] |= chunk >> spill;
            out.words[word + 1] |= chunk << (64 - spill);
        }
        first += take;
        position += take;
        n -= take;
    }
}

#if defined(__x86_64__)
// GCC's reductions start from an undefined vector, which its flow analysis reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
// The same with 512-bit vectors: each column pair's 25 words are counted in two vectors, the
// differences over the whole field in vectors of eight 64-bit words. The odd column's count is
// the pair's less the even one's: with a sum of its own it took a dense field's profile 0.64
// instead of 0.53 µs.
__attribute__((target("avx512f,avx512vpopcntdq"))) int countColumnsAndDifferencesAvx512(
    const PackedWorld& field, const PackedWorld& previous, FieldProfile& profile) {
    const uint32_t* words = field.words.data();
    int population = 0;
    for (int pair = 0; pair < kColumnPairs; ++pair) {
        const uint32_t* base = words + pair * kWordsPerColumnPair;
        const __m512i head = _mm512_loadu_si512(base);
        const __m512i tail = _mm512_maskz_loadu_epi32(0x01FF, base + 16);
        // Most pairs of a sparse field are empty.
        if (_mm512_test_epi32_mask(_mm512_or_si512(head, tail), _mm512_set1_epi32(-1)) == 0) {
            profile.columns[2 * pair] = profile.columns[2 * pair + 1] = 0;
            continue;
        }
        const __m512i first = _mm512_popcnt_epi32(head);
        const __m512i rest = _mm512_popcnt_epi32(tail);
        const int even =
            _mm512_mask_reduce_add_epi32(0x0FFF, first) + std::popcount(base[12] >> 16);
        const int odd = _mm512_reduce_add_epi32(_mm512_add_epi32(first, rest)) - even;
        profile.columns[2 * pair] = static_cast<uint16_t>(even);
        profile.columns[2 * pair + 1] = static_cast<uint16_t>(odd);
        population += even + odd;
    }
    profile.population = population;
    __m512i differences = _mm512_setzero_si512();
    const uint32_t* before = previous.words.data();
    constexpr int kWordsPerVector = 16;
    static_assert(kPackedWords % kWordsPerVector == 8);
    int i = 0;
    for (; i + kWordsPerVector <= kPackedWords; i += kWordsPerVector) {
        const __m512i changed =
            _mm512_xor_si512(_mm512_loadu_si512(words + i), _mm512_loadu_si512(before + i));
        differences = _mm512_add_epi64(differences, _mm512_popcnt_epi64(changed));
    }
    const __m512i changed = _mm512_xor_si512(_mm512_maskz_loadu_epi32(0x00FF, words + i),
                                             _mm512_maskz_loadu_epi32(0x00FF, before + i));
    differences = _mm512_add_epi64(differences, _mm512_popcnt_epi64(changed));
    return static_cast<int>(_mm512_reduce_add_epi64(differences));
}
#pragma GCC diagnostic pop
#endif

int countColumnsAndDifferences(const PackedWorld& field, const PackedWorld& previous,
                               FieldProfile& profile) {
#if defined(__x86_64__)
    static const bool wide =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vpopcntdq");
    if (wide) return countColumnsAndDifferencesAvx512(field, previous, profile);
#endif
    return countColumnsAndDifferencesPortable(field, previous, profile);
}

int wrap(int offset) {
    offset %= kFieldSize;
    return offset < 0 ? offset + kFieldSize : offset;
}

// Whether the column counts of `field` are those of `earlier` turned round by dx (0 ... 399):
// earlier's columns 0 ... 399 - dx are field's from dx on, the rest field's first ones.
bool columnsMatch(const FieldProfile& field, const FieldProfile& earlier, int dx) {
    const std::size_t head = static_cast<std::size_t>(kFieldSize - dx) * sizeof(uint16_t);
    const std::size_t tail = static_cast<std::size_t>(dx) * sizeof(uint16_t);
    return std::memcmp(field.columns.data() + dx, earlier.columns.data(), head) == 0 &&
           std::memcmp(field.columns.data(), earlier.columns.data() + (kFieldSize - dx), tail) == 0;
}

// The first live row of a column read from row 0, or -1.
int firstRow(const ColumnBits& column) {
    for (int i = 0; i < 7; ++i)
        if (column.words[i] != 0) return i * 64 + std::countl_zero(column.words[i]);
    return -1;
}

// Enough to find the shift of any field that has one, short of fields built to defeat it.
constexpr int kMaxColumnTrials = 4096;

}  // namespace

void profileField(const PackedWorld& field, FieldProfile& profile) {
    countColumns(field, profile);
    profile.shapeKey = keyOf(profile);
}

int profileField(const PackedWorld& field, const PackedWorld& previous, FieldProfile& profile) {
    const int differences = countColumnsAndDifferences(field, previous, profile);
    profile.shapeKey = keyOf(profile);
    return differences;
}

ColumnBits readColumn(const PackedWorld& field, int column, int startRow) {
    ColumnBits bits;
    startRow = wrap(startRow);
    const int first = column * kFieldSize;
    appendCells(field, first + startRow, kFieldSize - startRow, bits, 0);
    if (startRow > 0) appendCells(field, first, startRow, bits, kFieldSize - startRow);
    return bits;
}

bool isMovedCopy(const PackedWorld& field, const FieldProfile& profile, const PackedWorld& earlier,
                 const FieldProfile& earlierProfile, int dx, int dy) {
    dx = wrap(dx);
    dy = wrap(dy);
    if (profile.population != earlierProfile.population) return false;
    if (!columnsMatch(profile, earlierProfile, dx)) return false;
    if (dx == 0 && dy == 0) return field.words == earlier.words;
    for (int c = 0; c < kFieldSize; ++c) {
        if (earlierProfile.columns[c] == 0) continue;
        if (readColumn(field, wrap(c + dx)) != readColumn(earlier, c, kFieldSize - dy))
            return false;
    }
    return true;
}

bool findShift(const PackedWorld& field, const FieldProfile& profile, const PackedWorld& earlier,
               const FieldProfile& earlierProfile, Shift& shift) {
    if (profile.population != earlierProfile.population) return false;
    if (isMovedCopy(field, profile, earlier, earlierProfile, 0, 0)) {
        shift = {};
        return true;
    }
    if (profile.population == 0) return false;
    // The anchor: a live column whose count is the rarest among the field's columns, so that
    // few columns of the earlier field can be its origin.
    std::array<uint16_t, kFieldSize + 1> frequency{};
    for (uint16_t count : profile.columns) ++frequency[count];
    int anchor = -1;
    for (int c = 0; c < kFieldSize; ++c) {
        if (profile.columns[c] == 0) continue;
        if (anchor < 0 || frequency[profile.columns[c]] < frequency[profile.columns[anchor]])
            anchor = c;
    }
    const ColumnBits anchorBits = readColumn(field, anchor);
    const int anchorRow = firstRow(anchorBits);
    int trials = 0;
    for (int origin = 0; origin < kFieldSize; ++origin) {
        if (earlierProfile.columns[origin] != profile.columns[anchor]) continue;
        const int dx = wrap(anchor - origin);
        if (!columnsMatch(profile, earlierProfile, dx)) continue;
        const ColumnBits originBits = readColumn(earlier, origin);
        for (int i = 0; i < 7; ++i) {
            for (uint64_t rest = originBits.words[i]; rest != 0; rest &= rest - 1) {
                if (++trials > kMaxColumnTrials) return false;
                const int row = i * 64 + 63 - std::countr_zero(rest);
                const int dy = wrap(anchorRow - row);
                if (readColumn(earlier, origin, kFieldSize - dy) != anchorBits) continue;
                if (isMovedCopy(field, profile, earlier, earlierProfile, dx, dy)) {
                    shift = {dx, dy};
                    return true;
                }
            }
        }
    }
    return false;
}

int ringExtent(const std::array<bool, kFieldSize>& used) {
    int longestGap = 0, gap = 0;
    bool any = false;
    for (int i = 0; i < 2 * kFieldSize; ++i) {
        if (used[i % kFieldSize]) {
            any = true;
            gap = 0;
        } else {
            gap = std::min(gap + 1, kFieldSize);
            longestGap = std::max(longestGap, gap);
        }
    }
    return any ? kFieldSize - longestGap : 0;
}

int signedOffset(int offset) {
    offset = wrap(offset);
    return offset > kFieldSize / 2 ? offset - kFieldSize : offset;
}

}  // namespace life::analysis
