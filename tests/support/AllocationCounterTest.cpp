// The counter sees every way a program allocates: objects, arrays (also the
// nothrow form), library containers and other threads, in the normal build
// and under the sanitizers, whose runtime has allocation functions of its own. The allocations
// escape through a volatile pointer, so the compiler cannot leave them out.
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>  // std::nothrow
#include <string>
#include <thread>
#include <vector>

#include "tests/support/NamedCase.h"

namespace pexiro::testing {
namespace {

using test_support::PrintTo;

// The pointer itself is volatile, not what it points to, so each store must really happen. It is
// only written here: the memory is freed soon after, and reading through it later would be
// invalid.
const void* volatile escaped = nullptr;

// The std::function lets one table hold lambdas of different types.
struct AllocationCase {
    const char* name;
    std::size_t bytes;  // the largest single request the case makes, at least
    std::function<void()> allocate;
};

class CountedAllocation : public ::testing::TestWithParam<AllocationCase> {};

// Both checks are lower bounds, because a case may allocate more than its main request; starting a
// thread, for example, can need memory of its own. The largest size is reset first, so an earlier
// case's bigger request cannot satisfy this one.
TEST_P(CountedAllocation, IsCountedAndItsSizeRecorded) {
    const AllocationCase& c = GetParam();
    resetLargestAllocation();
    const long before = allocationCount();
    c.allocate();
    EXPECT_GT(allocationCount(), before);
    EXPECT_GE(largestAllocation(), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Ways, CountedAllocation,
                         ::testing::Values(AllocationCase{"Object", sizeof(double),
                                                          [] {
                                                              const double* value = new double(1.5);
                                                              escaped = value;
                                                              delete value;
                                                          }},
                                           AllocationCase{"Array", 3000,
                                                          [] {
                                                              const char* text = new char[3000];
                                                              escaped = text;
                                                              delete[] text;
                                                          }},
                                           AllocationCase{"NothrowArray", 2000,
                                                          [] {
                                                              const char* text =
                                                                  new (std::nothrow) char[2000];
                                                              escaped = text;
                                                              delete[] text;
                                                          }},
                                           AllocationCase{"Container", 5000 * sizeof(int),
                                                          [] {
                                                              // Built with its final length, the vector asks for
                                                              // its 5000 ints in one request, 20000 bytes where an
                                                              // int has 4. Growing it step by step would spread
                                                              // them over several.
                                                              const std::vector<int> numbers(5000,
                                                                                             7);
                                                              escaped = numbers.data();
                                                          }},
                                           AllocationCase{"OtherThread", 1 << 20,
                                                          [] {
                                                              // Joining before the lambda returns ensures that the
                                                              // other thread's request has been counted when the
                                                              // test reads the totals. The string needs room for
                                                              // its terminator besides the 1048576 characters, so
                                                              // the request exceeds the stated size.
                                                              std::thread([] {
                                                                  const std::string text(1 << 20,
                                                                                         'x');
                                                                  escaped = text.data();
                                                              }).join();
                                                          }}),
                         test_support::CaseName{});

// The inner block frees the 65536-byte vector before the reset. The upper bound at the end then
// shows that the old maximum is gone, while leaving room for requests other than the 40 bytes.
TEST(LargestAllocation, StartsAgainFromNothingWhenReset) {
    {
        const std::vector<char> big(1 << 16);
        escaped = big.data();
    }
    resetLargestAllocation();
    // Read straight after the reset: an allocation placed between the two lines would make this
    // fail.
    EXPECT_EQ(largestAllocation(), 0u);
    const std::vector<char> small(40);
    escaped = small.data();
    EXPECT_GE(largestAllocation(), 40u);
    EXPECT_LT(largestAllocation(), std::size_t{1} << 16);
}

}  // namespace
}  // namespace pexiro::testing
