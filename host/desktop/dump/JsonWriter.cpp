#include "host/desktop/dump/JsonWriter.h"

#include <charconv>  // std::to_chars for shortest round-trip numbers
#include <cmath>
#include <cstdio>
#include <cstdlib>  // std::strtod where to_chars has no floating point

namespace desktop {
namespace {

// The shortest text that reads back as `number`, into `buf`; the end of it.
template <typename T>
char* shortestNumber(char* buf, std::size_t size, T number) {
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::to_chars(buf, buf + size, number);
    return ec == std::errc() ? end : buf;
#else
    // The browser build's C++ library has integer to_chars only: the first
    // precision that reads back exactly.
    int length = 0;
    for (int digits = 1; digits <= 17; ++digits) {
        length = std::snprintf(buf, size, "%.*g", digits, static_cast<double>(number));
        if (static_cast<T>(std::strtod(buf, nullptr)) == number) {
            break;
        }
    }
    return length > 0 && static_cast<std::size_t>(length) < size ? buf + length : buf;
#endif
}

// The second byte of a C1 control's UTF-8 form (C2 80 .. C2 9F).
bool isC1Tail(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x80 && b <= 0x9f;
}

}  // namespace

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

// Every control character is escaped, not only those JSON requires: C0,
// DEL and C1 (U+0080..U+009F, two bytes in UTF-8), so that a dump printed on
// a terminal cannot drive it. Other bytes pass through unchanged (UTF-8).
void JsonWriter::writeString(std::string_view text) {
    out_ += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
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
                if (c < 0x20 || c == 0x7f) {
                    writeEscape(c);
                } else if (c == 0xc2 && i + 1 < text.size() && isC1Tail(text[i + 1])) {
                    writeEscape(static_cast<unsigned char>(text[++i]));
                } else {
                    out_ += text[i];
                }
        }
    }
    out_ += '"';
}

void JsonWriter::writeEscape(unsigned char codePoint) {
    constexpr char kHex[] = "0123456789abcdef";
    out_ += "\\u00";
    out_ += kHex[codePoint >> 4];
    out_ += kHex[codePoint & 0xf];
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
    out_.append(buf, shortestNumber(buf, sizeof buf, number));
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
