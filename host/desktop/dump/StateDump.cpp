#include "host/desktop/dump/StateDump.h"

#include "host/desktop/dump/JsonWriter.h"
#include "host/desktop/dump/NodeDump.h"

namespace desktop {

std::string stateDumpJson(const StateSnapshot& state) {
    JsonWriter out;
    out.beginObject();
    out.key("window");
    out.beginObject();
    out.field("width", state.window.width);
    out.field("height", state.window.height);
    out.endObject();
    out.field("time", state.time);
    out.field("frame", static_cast<long long>(state.frame));
    out.key("scene");
    if (state.scene != nullptr) {
        writeNode(out, *state.scene);
    } else {
        out.null();
    }
    if (state.host != nullptr) {
        out.key("host");
        state.host->writeState(out);
    }
    out.key("settings");
    out.beginObject();
    if (state.settings != nullptr) {
        for (const auto& [key, value] : *state.settings) {
            out.field(key, static_cast<long long>(value));
        }
    }
    out.endObject();
    out.endObject();
    return out.str() + "\n";
}

}  // namespace desktop
