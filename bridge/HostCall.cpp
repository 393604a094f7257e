#include "bridge/HostCall.h"

#include <pexiro/BuildSettings.h>

#include <atomic>
#include <span>

namespace bridge {
namespace {

// Read by every outward call, on whichever thread makes it.
std::atomic<HostInterface*>& installedHost() {
    static std::atomic<HostInterface*> host = nullptr;
    return host;
}

std::optional<HostMethod> findHostMethod(HostInterface* host, std::string_view name,
                                         std::string_view signature) {
    if (host == nullptr) {
        return std::nullopt;
    }
    return host->findStaticMethod(pexiro::settings::kHostClassPath, name, signature);
}

std::span<const HostArg> asSpan(std::initializer_list<HostArg> args) {
    return {args.begin(), args.size()};
}

}  // namespace

void setHost(HostInterface* host) {
    installedHost() = host;
}

ScopedHost::ScopedHost(HostInterface& host) {
    setHost(&host);
}

ScopedHost::~ScopedHost() {
    setHost(nullptr);
}

bool callHostVoid(std::string_view name, std::string_view signature,
                  std::initializer_list<HostArg> args) {
    HostInterface* host = installedHost();
    const std::optional<HostMethod> method = findHostMethod(host, name, signature);
    if (!method) {
        return false;
    }
    return host->callStaticVoidMethod(*method, asSpan(args));
}

std::optional<std::int32_t> callHostInt(std::string_view name, std::string_view signature,
                                        std::initializer_list<HostArg> args) {
    HostInterface* host = installedHost();
    const std::optional<HostMethod> method = findHostMethod(host, name, signature);
    if (!method) {
        return std::nullopt;
    }
    return host->callStaticIntMethod(*method, asSpan(args));
}

}  // namespace bridge
