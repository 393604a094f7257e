// The desktop host activity as the host tests use it: printing nothing, and
// its host methods called by name and descriptor, as the bridge calls them.
#pragma once

#include <gtest/gtest.h>

#include <pexiro/BuildSettings.h>

#include <initializer_list>
#include <span>

#include "host/desktop/activity/DesktopActivity.h"

namespace desktop::test {

inline DesktopActivityOptions quietHostOptions() {
    DesktopActivityOptions options;
    options.urlLog = nullptr;
    return options;
}

// A failure when the host has no such method.
inline void callHost(DesktopActivity& host, const char* name, const char* signature,
                     std::initializer_list<bridge::HostArg> args = {}) {
    const auto method = host.findStaticMethod(pexiro::settings::kHostClassPath, name, signature);
    ASSERT_TRUE(method) << name;
    host.callStaticVoidMethod(*method, std::span<const bridge::HostArg>(args.begin(), args.size()));
}

}  // namespace desktop::test
