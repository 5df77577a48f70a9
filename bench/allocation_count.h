// Counts the heap allocations of a benchmark program, so that a benchmark can
// report how many its measured loop makes. Include it in one file only: it
// replaces the global operator new. Not inlined, so that the compiler never
// sees malloc and free paired with new and delete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

inline int64_t& AllocationCount() {
    static int64_t count = 0;
    return count;
}

[[gnu::noinline]] void* operator new(std::size_t size) {
    ++AllocationCount();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
