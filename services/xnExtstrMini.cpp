#include "services/xnExtstrMini.h"

#include <cstring>  // std::memcpy, std::strlen, std::strchr on the line buffer
#include <optional>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace {

// Zero bytes after the copied text, so it is NUL-terminated whatever it holds.
constexpr std::size_t kPadding = 10;

unsigned char folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

// Lines end in LF, CR LF or a lone CR; as empty lines vanish, any run of
// these characters is one line break.
bool isLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Replaces every "/n" and "\n" in place by one line feed.
void replaceEscapes(char* line) {
    char* out = line;
    for (const char* in = line; *in != '\0';) {
        if ((in[0] == '/' || in[0] == '\\') && in[1] == 'n') {
            *out++ = '\n';
            in += 2;
        } else {
            *out++ = *in++;
        }
    }
    *out = '\0';
}

}  // namespace

bool xnExtstrMini::CaseFoldLess::operator()(const char* a, const char* b) const {
    for (;; ++a, ++b) {
        const unsigned char x = folded(*a);
        const unsigned char y = folded(*b);
        if (x != y || x == '\0') {
            return x < y;
        }
    }
}

xnExtstrMini* xnExtstrMini::Import(const char* fileName) {
    if (fileName == nullptr) {
        return nullptr;
    }
    const std::optional<std::vector<unsigned char>> bytes =
        engine::FileUtils::instance().readBytes(fileName);
    if (!bytes) {
        return nullptr;
    }
    return ImportFromMemory(bytes->data(), bytes->size());
}

xnExtstrMini* xnExtstrMini::ImportFromMemory(const unsigned char* data, std::size_t length) {
    if (data == nullptr) {
        length = 0;
    }
    auto* table = new xnExtstrMini();
    table->buffer = std::make_unique<char[]>(length + kPadding);  // zero-filled
    if (length > 0) {
        std::memcpy(table->buffer.get(), data, length);
    }
    char* cursor = table->buffer.get();
    while (*cursor != '\0') {
        if (isLineEnd(*cursor)) {
            ++cursor;
            continue;
        }
        char* end = cursor;
        while (*end != '\0' && !isLineEnd(*end)) {
            ++end;
        }
        const bool more = *end != '\0';
        *end = '\0';
        table->ParseLine(cursor);
        cursor = more ? end + 1 : end;
    }
    return table;
}

void xnExtstrMini::ParseLine(char* line) {
    replaceEscapes(line);
    if (line[0] == ';' || std::strlen(line) < 3) {
        return;
    }
    char* equals = std::strchr(line, '=');
    if (equals == nullptr) {
        return;
    }
    *equals = '\0';
    StringData data{line, equals + 1};
    if (*data.value == '"') {
        ++data.value;
    }
    const std::size_t valueLength = std::strlen(data.value);
    if (valueLength > 0 && data.value[valueLength - 1] == '"') {
        data.value[valueLength - 1] = '\0';
    }
    entries.emplace(data.key, data.value);  // an existing key keeps its first value
}

const char* xnExtstrMini::GetString(const char* key) const {
    if (key == nullptr) {
        return key;
    }
    const auto found = entries.find(key);
    return found == entries.end() ? key : found->second;
}

const char* xnExtstrMini::GetString(const xnExtstrMini* table, const char* key) {
    return table == nullptr ? key : table->GetString(key);
}

void xnExtstrMini::Free() {
    delete this;
}
