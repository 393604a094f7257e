#include "tests/bridge/FakeHost.h"

#include <string_view>
#include <variant>

#include "tests/bridge/HostMethodList.h"

namespace bridge_test {
namespace {

void printArg(const bridge::HostArg& arg, std::ostream* os) {
    if (const auto* text = std::get_if<std::string>(&arg)) {
        *os << '"' << *text << '"';
    } else if (const auto* flag = std::get_if<bool>(&arg)) {
        *os << (*flag ? "true" : "false");
    } else {
        *os << std::get<std::int32_t>(arg);
    }
}

}  // namespace

FakeHost::FakeHost() = default;
FakeHost::~FakeHost() = default;

void PrintTo(const HostCall& call, std::ostream* os) {
    *os << '[' << call.name << ' ' << call.signature;
    for (const bridge::HostArg& arg : call.args) {
        *os << ' ';
        printArg(arg, os);
    }
    *os << ']';
}

std::optional<bridge::HostMethod> FakeHost::findStaticMethod(std::string_view path,
                                                             std::string_view name,
                                                             std::string_view signature) {
    if (path != classPath || missing.contains(name)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kHostMethods.size(); ++i) {
        if (kHostMethods[i].name == name && kHostMethods[i].signature == signature) {
            return bridge::HostMethod{static_cast<std::uint32_t>(i)};
        }
    }
    return std::nullopt;
}

const std::string& FakeHost::log(bridge::HostMethod method, std::span<const bridge::HostArg> args) {
    const KnownHostMethod& known = kHostMethods.at(method.id);
    calls.push_back({std::string(known.name), std::string(known.signature),
                     std::vector<bridge::HostArg>(args.begin(), args.end())});
    const std::string& name = calls.back().name;
    if (afterCall) {
        afterCall(name);
    }
    return name;
}

bool FakeHost::callStaticVoidMethod(bridge::HostMethod method,
                                    std::span<const bridge::HostArg> args) {
    return !failing.contains(log(method, args));
}

std::optional<std::int32_t> FakeHost::callStaticIntMethod(bridge::HostMethod method,
                                                          std::span<const bridge::HostArg> args) {
    const std::string name = log(method, args);
    if (failing.contains(name)) {
        return std::nullopt;
    }
    const auto answer = answers.find(name);
    return answer != answers.end() ? answer->second : 1;
}

std::vector<std::string> FakeHost::calledNames() const {
    std::vector<std::string> names;
    for (const HostCall& call : calls) {
        names.push_back(call.name);
    }
    return names;
}

}  // namespace bridge_test
