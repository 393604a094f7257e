// Every bridge test starts from a fresh bridge state, with a FakeHost
// installed and the bridge clock on a virtual time the test moves.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bridge/BridgeClock.h"
#include "bridge/BridgeState.h"
#include "bridge/HostCall.h"
#include "tests/bridge/FakeHost.h"

namespace bridge_test {

template <typename Base = testing::Test>
class BridgeFixture : public Base {
  protected:
    static constexpr std::int64_t kStart = 1'700'000'000;

    void SetUp() override {
        bridge::bridgeState() = {};
        bridge::setHost(&host);
        bridge::setClock([this] { return now; });
    }

    void TearDown() override {
        bridge::setHost(nullptr);
        bridge::setClock({});
        bridge::bridgeState() = {};
    }

    FakeHost host;
    std::int64_t now = kStart;
};

}  // namespace bridge_test
