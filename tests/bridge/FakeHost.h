// A host activity for the bridge tests: it knows exactly the host methods the
// game may call (so a wrong name or descriptor is not found), logs every call,
// answers integer methods from a table, and can lack any method.
#pragma once

#include <pexiro/BuildSettings.h>

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bridge/HostInterface.h"

namespace bridge_test {

struct HostCall {
    std::string name;
    std::string signature;
    std::vector<bridge::HostArg> args;

    bool operator==(const HostCall&) const = default;
};

void PrintTo(const HostCall& call, std::ostream* os);

class FakeHost final : public bridge::HostInterface {
  public:
    FakeHost();
    ~FakeHost() override;
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    std::string classPath = pexiro::settings::kHostClassPath;
    std::set<std::string, std::less<>> missing;
    // Methods that are found but whose calls fail (are logged, then answer nothing).
    std::set<std::string, std::less<>> failing;
    // Answers of the integer methods by name; 1 when not given.
    std::map<std::string, std::int32_t, std::less<>> answers;
    // Runs after each call is logged (a test may advance its clock here).
    std::function<void(const std::string& name)> afterCall;
    std::vector<HostCall> calls;

    std::optional<bridge::HostMethod> findStaticMethod(std::string_view path, std::string_view name,
                                                       std::string_view signature) override;
    bool callStaticVoidMethod(bridge::HostMethod method,
                              std::span<const bridge::HostArg> args) override;
    std::optional<std::int32_t> callStaticIntMethod(bridge::HostMethod method,
                                                    std::span<const bridge::HostArg> args) override;

    // The names of the logged calls, in order.
    std::vector<std::string> calledNames() const;

  private:
    const std::string& log(bridge::HostMethod method, std::span<const bridge::HostArg> args);
};

}  // namespace bridge_test
