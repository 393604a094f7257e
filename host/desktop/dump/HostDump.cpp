#include "host/desktop/dump/HostDump.h"

#include <variant>

namespace desktop {
namespace {

void writeArg(JsonWriter& out, const bridge::HostArg& arg) {
    std::visit([&out](const auto& v) { out.value(v); }, arg);
}

}  // namespace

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
    out.key("calls");
    out.beginArray();
    for (const HostCallRecord& call : host.calls()) {
        out.beginInlineArray();
        out.value(call.name);
        out.value(call.signature);
        for (const bridge::HostArg& arg : call.args) {
            writeArg(out, arg);
        }
        out.endArray();
    }
    out.endArray();
    out.endObject();
}

}  // namespace desktop
