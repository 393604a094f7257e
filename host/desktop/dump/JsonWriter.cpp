#include "host/desktop/dump/JsonWriter.h"

#include <charconv>  // std::to_chars for shortest round-trip numbers
#include <cmath>
#include <cstdio>

namespace desktop {

void JsonWriter::newline() {
    out_ += '\n';
    out_.append(open_.size() * 2, ' ');
}

void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (open_.empty()) {
        return;
    }
    Container& container = open_.back();
    if (container.hasElement) {
        out_ += ',';
    }
    if (!container.inlined) {
        newline();
    } else if (container.hasElement) {
        out_ += ' ';
    }
    container.hasElement = true;
}

void JsonWriter::open(char bracket, bool inlined) {
    beforeValue();
    out_ += bracket;
    // Inside a one-line container everything stays on that line.
    const bool inParentLine = !open_.empty() && open_.back().inlined;
    open_.push_back({false, inlined || inParentLine});
}

void JsonWriter::beginObject() {
    open('{', false);
}

void JsonWriter::beginArray() {
    open('[', false);
}

void JsonWriter::beginInlineArray() {
    open('[', true);
}

void JsonWriter::close(char bracket) {
    if (!open_.empty()) {
        const Container container = open_.back();
        open_.pop_back();
        if (container.hasElement && !container.inlined) {
            newline();
        }
    }
    out_ += bracket;
}

void JsonWriter::endObject() {
    close('}');
}
void JsonWriter::endArray() {
    close(']');
}

void JsonWriter::key(std::string_view name) {
    beforeValue();
    writeString(name);
    out_ += ": ";
    afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
    beforeValue();
    writeString(text);
}

void JsonWriter::writeString(std::string_view text) {
    out_ += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out_ += buf;
                } else {
                    out_ += ch;  // UTF-8 bytes pass through unchanged
                }
        }
    }
    out_ += '"';
}

template <typename T>
void JsonWriter::writeNumber(T number) {
    beforeValue();
    if (!std::isfinite(number)) {
        out_ += "null";  // JSON has no NaN or infinity
        return;
    }
    if (number == T(0)) {
        number = T(0);  // no "-0"
    }
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number);
    out_.append(buf, ec == std::errc() ? end : buf);
}

void JsonWriter::value(double number) {
    writeNumber(number);
}

void JsonWriter::value(float number) {
    writeNumber(number);
}

void JsonWriter::value(long long number) {
    beforeValue();
    out_ += std::to_string(number);
}

void JsonWriter::value(bool flag) {
    beforeValue();
    out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
    beforeValue();
    out_ += "null";
}

void JsonWriter::rawValue(std::string_view json) {
    beforeValue();
    out_ += json;
}

}  // namespace desktop
