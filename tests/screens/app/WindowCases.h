// Window sizes that screen layouts are checked at: the 9:16 phone, a 3:4
// tablet (wider) and a 9:19.5 phone (taller), as the design-size rule gives
// them.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Geometry.h"
#include "tests/support/NamedCase.h"

namespace screens::test {

struct WindowCase {
    const char* name;
    engine::Size window;
};

// A failing case prints as its name.
using test_support::PrintTo;

inline auto windowCases() {
    return ::testing::Values(WindowCase{"Phone", {640.f, 1136.f}},
                             WindowCase{"Tablet", {852.f, 1136.f}},
                             WindowCase{"Tall", {640.f, 1386.6666f}});
}

}  // namespace screens::test
