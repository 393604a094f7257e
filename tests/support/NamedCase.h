// Tables of test cases name each case once, in a `name` field (a C string or
// a std::string). With `using test_support::PrintTo;` in the test file's
// namespace, GoogleTest prints a failing case's parameter as that name, and
// `test_support::CaseName{}` as the last argument of INSTANTIATE_TEST_SUITE_P
// names the instantiated cases after it (every character but letters and
// digits becomes "_", as test names allow).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace test_support {

template <class Case>
concept NamedCase = requires(const Case& c) {
    std::string_view(c.name);
};

// Chosen over GoogleTest's own printer, which would print the case's bytes.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* os) {
    *os << std::string_view(c.name);
}

// A GoogleTest name of letters, digits and "_"; never empty.
inline std::string TestNameOf(std::string_view name) {
    std::string out;
    for (const char c : name) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        out += letterOrDigit ? c : '_';
    }
    return out.empty() ? std::string("_") : out;
}

struct CaseName {
    template <NamedCase Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestNameOf(info.param.name);
    }
};

}  // namespace test_support
