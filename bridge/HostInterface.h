// The small interface through which the bridge reaches the host activity: look
// up a static method of the host class by class path, name and method
// descriptor (the look-up can fail), and call it with integer, boolean and
// string arguments for a void or integer result. Strings are UTF-8 on this
// side; each host converts them to its own kind.
//
// The phone's host activity sits behind the platform's native interface
// (bridge/jni/JniHost.h); the desktop host implements this interface
// in-process.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace bridge {

// One argument of a host method call: "I", "Z" or "Ljava/lang/String;" in a
// method descriptor.
using HostArg = std::variant<std::int32_t, bool, std::string>;

// A static method found by HostInterface::findStaticMethod; only meaningful to
// the host that issued it.
struct HostMethod {
    std::uint32_t id = 0;
};

class HostInterface {
  public:
    virtual ~HostInterface() = default;

    // The static method `name` with the method descriptor `signature` of the
    // class `classPath`, or nothing when the host has no such method.
    virtual std::optional<HostMethod> findStaticMethod(std::string_view classPath,
                                                       std::string_view name,
                                                       std::string_view signature) = 0;
    // False when the call failed on the host's side (the host method threw).
    virtual bool callStaticVoidMethod(HostMethod method, std::span<const HostArg> args) = 0;
    // Nothing when the call failed on the host's side.
    virtual std::optional<std::int32_t> callStaticIntMethod(HostMethod method,
                                                            std::span<const HostArg> args) = 0;
};

}  // namespace bridge
