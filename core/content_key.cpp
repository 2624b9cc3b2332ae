#include "core/content_key.h"

#include <array>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace life {
namespace {

constexpr int kLanes = 8;
constexpr int kLongs = kPackedBytes / 8;
constexpr std::array<uint64_t, kLanes> kSeeds = {
    0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 0xD6E8FEB86659FD93ULL,
    0xA0761D6478BD642FULL, 0xE7037ED1A0B428DBULL, 0x8EBC6AF09C88C6E3ULL, 0x589965CC75374CC3ULL};
// What each lane's key moves on by from one of its words to the next.
constexpr uint64_t kStep = 0x1D8E4E27C47D124FULL;

uint64_t rotl(uint64_t value, int bits) {
    return value << bits | value >> (64 - bits);
}

uint64_t mixLanes(const std::array<uint64_t, kLanes>& lanes, uint64_t anyBits) {
    if (anyBits == 0) return 0;
    constexpr uint64_t kMix = 0xC2B2AE3D27D4EB4FULL;
    uint64_t hash = 0;
    for (uint64_t lane : lanes) hash = rotl((hash ^ lane) * kMix, 31);
    hash ^= hash >> 33;
    hash *= kMix;
    hash ^= hash >> 29;
    return hash == 0 ? 1 : hash;
}

uint64_t longAt(const PackedWorld& field, int index) {
    uint64_t value;
    std::memcpy(&value, reinterpret_cast<const unsigned char*>(field.words.data()) + 8 * index,
                sizeof value);
    return value;
}

// Adds words first ... kLongs - 1 to the lanes, word i to lane i % 8 with its key at step
// i / 8.
void addPortable(const PackedWorld& field, int first, std::array<uint64_t, kLanes>& lanes,
                 uint64_t& anyBits) {
    for (int i = first; i < kLongs; ++i) {
        const uint64_t word = longAt(field, i);
        const uint64_t keyed =
            word ^ (kSeeds[i % kLanes] + static_cast<uint64_t>(i / kLanes) * kStep);
        lanes[i % kLanes] += (keyed & 0xFFFFFFFFULL) * (keyed >> 32);
        anyBits |= word;
    }
}

#if defined(__x86_64__)
__attribute__((target("avx2"))) uint64_t contentKeyAvx2(const PackedWorld& field) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(field.words.data());
    __m256i keysLow = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kSeeds.data()));
    __m256i keysHigh = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kSeeds.data() + 4));
    const __m256i step = _mm256_set1_epi64x(static_cast<long long>(kStep));
    __m256i sumLow = _mm256_setzero_si256(), sumHigh = _mm256_setzero_si256();
    __m256i anyBits = _mm256_setzero_si256();
    constexpr int kWhole = kLongs / kLanes * kLanes;
    for (int i = 0; i < kWhole; i += kLanes) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 8 * i));
        const __m256i high =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + 8 * i + 32));
        const __m256i keyedLow = _mm256_xor_si256(low, keysLow);
        const __m256i keyedHigh = _mm256_xor_si256(high, keysHigh);
        sumLow =
            _mm256_add_epi64(sumLow, _mm256_mul_epu32(keyedLow, _mm256_srli_epi64(keyedLow, 32)));
        sumHigh = _mm256_add_epi64(sumHigh,
                                   _mm256_mul_epu32(keyedHigh, _mm256_srli_epi64(keyedHigh, 32)));
        anyBits = _mm256_or_si256(anyBits, _mm256_or_si256(low, high));
        keysLow = _mm256_add_epi64(keysLow, step);
        keysHigh = _mm256_add_epi64(keysHigh, step);
    }
    std::array<uint64_t, kLanes> lanes;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes.data()), sumLow);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes.data() + 4), sumHigh);
    std::array<uint64_t, 4> any;
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(any.data()), anyBits);
    uint64_t anyBit = any[0] | any[1] | any[2] | any[3];
    addPortable(field, kWhole, lanes, anyBit);
    return mixLanes(lanes, anyBit);
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
__attribute__((target("avx512f"))) uint64_t contentKeyAvx512(const PackedWorld& field) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(field.words.data());
    __m512i keys = _mm512_loadu_si512(kSeeds.data());
    const __m512i step = _mm512_set1_epi64(static_cast<long long>(kStep));
    __m512i sumEven = _mm512_setzero_si512(), sumOdd = _mm512_setzero_si512();
    __m512i anyBits = _mm512_setzero_si512();
    constexpr int kWhole = kLongs / (2 * kLanes) * (2 * kLanes);
    for (int i = 0; i < kWhole; i += 2 * kLanes) {
        const __m512i even = _mm512_loadu_si512(bytes + 8 * i);
        const __m512i odd = _mm512_loadu_si512(bytes + 8 * i + 64);
        const __m512i keyedEven = _mm512_xor_si512(even, keys);
        keys = _mm512_add_epi64(keys, step);
        const __m512i keyedOdd = _mm512_xor_si512(odd, keys);
        keys = _mm512_add_epi64(keys, step);
        sumEven = _mm512_add_epi64(sumEven,
                                   _mm512_mul_epu32(keyedEven, _mm512_srli_epi64(keyedEven, 32)));
        sumOdd =
            _mm512_add_epi64(sumOdd, _mm512_mul_epu32(keyedOdd, _mm512_srli_epi64(keyedOdd, 32)));
        anyBits = _mm512_or_si512(anyBits, _mm512_or_si512(even, odd));
    }
    std::array<uint64_t, kLanes> lanes;
    _mm512_storeu_si512(lanes.data(), _mm512_add_epi64(sumEven, sumOdd));
    uint64_t anyBit = static_cast<uint64_t>(_mm512_reduce_or_epi64(anyBits));
    addPortable(field, kWhole, lanes, anyBit);
    return mixLanes(lanes, anyBit);
}
#pragma GCC diagnostic pop
#endif

uint64_t contentKeyPortable(const PackedWorld& field) {
    std::array<uint64_t, kLanes> lanes{};
    uint64_t anyBits = 0;
    addPortable(field, 0, lanes, anyBits);
    return mixLanes(lanes, anyBits);
}

}  // namespace

std::vector<ContentKeyKernel> availableContentKeyKernels() {
    std::vector<ContentKeyKernel> kernels = {ContentKeyKernel::kPortable};
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) kernels.push_back(ContentKeyKernel::kAvx2);
    if (__builtin_cpu_supports("avx512f")) kernels.push_back(ContentKeyKernel::kAvx512);
#endif
    return kernels;
}

uint64_t contentKeyWith(ContentKeyKernel kernel, const PackedWorld& field) {
    switch (kernel) {
#if defined(__x86_64__)
        case ContentKeyKernel::kAvx2:
            return contentKeyAvx2(field);
        case ContentKeyKernel::kAvx512:
            return contentKeyAvx512(field);
#endif
        default:
            return contentKeyPortable(field);
    }
}

uint64_t contentKey(const PackedWorld& field) {
    static const ContentKeyKernel widest = availableContentKeyKernels().back();
    return contentKeyWith(widest, field);
}

}  // namespace life
