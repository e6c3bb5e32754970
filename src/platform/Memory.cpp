#include "platform/Platform.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemory() {
    constexpr int Plenty = 1 << 30;
    mallopt(M_ARENA_MAX, 1);             // the decoding threads share the game's heap
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the most glibc allows: pictures come from the heap
    mallopt(M_TRIM_THRESHOLD, Plenty);   // and the heap is never given back
}

} // namespace platform
