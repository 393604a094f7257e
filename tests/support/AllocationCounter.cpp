#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>  // std::malloc, std::free behind the counting operator new
#include <new>

namespace {

std::atomic<long> allocations{0};
std::atomic<std::size_t> largest{0};

void* countedAllocation(std::size_t size) noexcept {
    ++allocations;
    std::size_t seen = largest.load();
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* countedOrThrow(std::size_t size) {
    if (void* p = countedAllocation(size)) {
        return p;
    }
    throw std::bad_alloc();
}

}  // namespace

// Every form, not only the plain one: the standard library's array and
// nothrow forms would reach the plain one, but a sanitizer's runtime brings
// its own. Out of line, so that the compiler does not pair an inlined malloc
// or free with a new expression at the call site and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    return countedOrThrow(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return countedOrThrow(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countedAllocation(size);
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
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace pexiro::testing {

long allocationCount() {
    return allocations.load();
}

std::size_t largestAllocation() {
    return largest.load();
}

void resetLargestAllocation() {
    largest = 0;
}

}  // namespace pexiro::testing
