// The small interface through which the bridge reaches the host activity: look
// up a static method of the host class by class path, name and method
// descriptor (the look-up can fail), call it with integer, boolean and string
// arguments for a void or integer result, and convert strings between the
// host's own string objects and UTF-8.
//
// The phone's host activity sits behind the platform's native interface; the
// desktop host implements this interface in-process.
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

// A string object of the host side. Every host defines its own kind; only the
// host that made a string can read it back.
class HostString {
  public:
    virtual ~HostString() = default;

  protected:
    HostString() = default;
    HostString(const HostString&) = default;
    HostString& operator=(const HostString&) = default;
};

// The calling class or object handed to every native method; never looked at.
struct HostObject;

class HostInterface {
  public:
    virtual ~HostInterface() = default;

    // The static method `name` with the method descriptor `signature` of the
    // class `classPath`, or nothing when the host has no such method.
    virtual std::optional<HostMethod> findStaticMethod(std::string_view classPath,
                                                       std::string_view name,
                                                       std::string_view signature) = 0;
    virtual void callStaticVoidMethod(HostMethod method, std::span<const HostArg> args) = 0;
    virtual std::int32_t callStaticIntMethod(HostMethod method, std::span<const HostArg> args) = 0;

    // A new host string holding `utf8`; the host owns it.
    virtual HostString* newStringUtf(std::string_view utf8) = 0;
    // The UTF-8 text of a host string; empty for null or a string of another host.
    virtual std::string stringUtf8(const HostString* text) = 0;
};

}  // namespace bridge
