#include "platform/Platform.h"

#include <malloc.h>
#include <sys/mman.h>

namespace platform {

void KeepFreedMemory() {
    constexpr int Plenty = 1 << 30;
    mallopt(M_ARENA_MAX, 1);             // the decoding threads share the game's heap
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the most glibc allows: pictures come from the heap
    mallopt(M_TRIM_THRESHOLD, Plenty);   // and the heap is never given back
}

MappedMemory MapMemory(std::size_t bytes) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return MappedMemory(memory == MAP_FAILED ? nullptr : memory, UnmapMemory{bytes});
}

void UnmapMemory::operator()(void* memory) const {
    munmap(memory, bytes);
}

} // namespace platform
