#include "engine/app/ProcessMemory.hpp"

// Any C library header tells which C library this is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rez {

#if defined(__GLIBC__)

namespace {

/// From this size a block gets pages of its own, which go back to the system when it is freed. A fixed value also
/// stops the allocator from raising it.
constexpr int MAPPED_FROM_BYTES = 256 * 1024;
/// Free memory at the top of a heap beyond this is given back at once.
constexpr int TRIMMED_FROM_BYTES = 1024 * 1024;

}  // namespace

void keepLargeBlocksReturnable() {
    ::mallopt(M_MMAP_THRESHOLD, MAPPED_FROM_BYTES);
    ::mallopt(M_TRIM_THRESHOLD, TRIMMED_FROM_BYTES);
}

#else

void keepLargeBlocksReturnable() {}

#endif

}  // namespace rez
