// Counts the global allocations of the program it is linked into: linking
// AllocationCounter.cpp replaces the global operator new and delete (plain,
// array and nothrow forms; the over-aligned ones are not counted), so a test
// that uses it is a program of its own (pexiro_allocation_counter in
// tests/support/CMakeLists.txt). Counts are kept across threads.
#pragma once

#include <cstddef>

namespace pexiro::testing {

// How many times the global operator new ran since the program started.
long allocationCount();

// The largest single request since the last resetLargestAllocation (or the start).
std::size_t largestAllocation();
void resetLargestAllocation();

}  // namespace pexiro::testing
