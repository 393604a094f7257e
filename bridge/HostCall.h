// Calls from the game to the host activity: the installed host, and the
// look-up-then-call step every outward operation shares. The class is the
// host activity of the build settings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "bridge/HostInterface.h"

namespace bridge {

// The host that outward calls go to; null (the default) means no host
// activity, so every method is missing. Any thread may call out; the host
// must outlive its installation.
void setHost(HostInterface* host);

// The host installed for the object's lifetime.
class ScopedHost {
  public:
    explicit ScopedHost(HostInterface& host);
    ~ScopedHost();
    ScopedHost(const ScopedHost&) = delete;
    ScopedHost& operator=(const ScopedHost&) = delete;
};

// Calls a static void method of the host activity; false when it is missing
// or the call failed.
bool callHostVoid(std::string_view name, std::string_view signature,
                  std::initializer_list<HostArg> args = {});
// Calls a static integer method of the host activity; nothing when it is
// missing or the call failed.
std::optional<std::int32_t> callHostInt(std::string_view name, std::string_view signature,
                                        std::initializer_list<HostArg> args = {});

}  // namespace bridge
