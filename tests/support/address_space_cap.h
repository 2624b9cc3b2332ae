// Caps the process's address space a little above what it uses now, for the scope's lifetime,
// so that the next large allocation is refused as on a machine out of memory. Qt-free.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace testing_support {

// Memory the process has but does not use would be taken under the cap instead of failing: an
// arena of 64 MB that a thread which freed memory leaves behind, or the free room of the heap
// once freed large blocks have raised the allocator's threshold for taking them from the
// system. So every thread shares one arena, and large blocks always come from the system and
// go back to it; set before the first thread starts, in every test that includes this header.
inline const bool kAllocatorKeepsNoSpareRoom =
    mallopt(M_ARENA_MAX, 1) == 1 && mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;

// AddressSanitizer's allocator ends the process when the system refuses it memory, where the
// standard one raises std::bad_alloc; under it the address space is left uncapped.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAllocationFailureRaises = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAllocationFailureRaises = false;
#else
inline constexpr bool kAllocationFailureRaises = true;
#endif
#else
inline constexpr bool kAllocationFailureRaises = true;
#endif

class AddressSpaceCap {
public:
    explicit AddressSpaceCap(long long headroomBytes) {
        getrlimit(RLIMIT_AS, &m_saved);
        long long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        rlimit cap = m_saved;
        cap.rlim_cur = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + headroomBytes);
        m_active = kAllocationFailureRaises && pages > 0 && setrlimit(RLIMIT_AS, &cap) == 0;
    }
    ~AddressSpaceCap() {
        if (m_active) setrlimit(RLIMIT_AS, &m_saved);
    }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;
    // False where the cap could not be set or would end the process (see above): skip then.
    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    bool m_active = false;
};

}  // namespace testing_support
