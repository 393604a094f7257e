#include "host/desktop/activity/HostDump.h"

#include <variant>

namespace desktop {
namespace {

void writeArg(JsonWriter& out, const bridge::HostArg& arg) {
    std::visit([&out](const auto& v) { out.value(v); }, arg);
}

// [name, signature, arguments...], and {"times": k} last for a call made
// k > 1 times in a row.
void writeCall(JsonWriter& out, const HostCallRecord& call) {
    out.beginInlineArray();
    out.value(call.name);
    out.value(call.signature);
    for (const bridge::HostArg& arg : call.args) {
        writeArg(out, arg);
    }
    if (call.times > 1) {
        out.beginObject();
        out.field("times", static_cast<long long>(call.times));
        out.endObject();
    }
    out.endArray();
}

}  // namespace

void writeCallLog(JsonWriter& out, const HostCallLog& calls) {
    out.key("calls");
    out.beginArray();
    for (const HostCallRecord& call : calls.records()) {
        writeCall(out, call);
    }
    out.endArray();
    if (calls.droppedCalls() > 0) {
        out.field("callsDropped", static_cast<long long>(calls.droppedCalls()));
    }
}

void writeHost(JsonWriter& out, const DesktopActivity& host) {
    out.beginObject();
    out.field("bannerVisible", host.bannerVisible());
    out.key("overlay");
    if (const char* name = overlayName(host.overlay())) {
        out.value(name);
    } else {
        out.null();
    }
    out.key("achievements");
    out.beginObject();
    for (const auto& [id, value] : host.achievements()) {
        out.field(id, value);
    }
    out.endObject();
    out.key("openedUrls");
    out.beginArray();
    for (const std::string& url : host.openedUrls()) {
        out.value(url);
    }
    out.endArray();
    writeCallLog(out, host.calls());
    out.endObject();
}

void DesktopActivity::writeState(JsonWriter& out) const {
    writeHost(out, *this);
}

}  // namespace desktop
