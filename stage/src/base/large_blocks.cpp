#include "base/large_blocks.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace stage {

void returnLargeBlocksToSystem() {
#if defined(__GLIBC__)
    // A threshold that is set stays: glibc no longer raises it after each large block freed.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace stage
