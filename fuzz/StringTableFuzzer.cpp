// Fuzz target of the string-table parser. Any bytes give a table; it must
// hold exactly the entries that a plain std::string reading of the file rules
// finds, answer them in any ASCII case, and hand back the caller's own
// pointer for a key it lacks.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "services/xnExtstrMini.h"

namespace {

using pexiro::fuzz::check;

std::string lowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

std::string withEscapesReplaced(std::string_view line) {
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((line[i] == '/' || line[i] == '\\') && i + 1 < line.size() && line[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

struct Entry {
    std::string key;
    std::string value;
};

// The expected table, keyed by the lower-cased key; the first line wins.
std::map<std::string, Entry> expectedEntries(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::map<std::string, Entry> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);  // LF, CR LF or a lone CR
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string line = withEscapesReplaced(text.substr(start, end - start));
        start = end + 1;
        const std::size_t equals = line.find('=');
        if (line.size() < 3 || line[0] == ';' || equals == std::string::npos) {
            continue;
        }
        std::string value = line.substr(equals + 1);
        if (!value.empty() && value.front() == '"') {
            value.erase(0, 1);
        }
        if (!value.empty() && value.back() == '"') {
            value.pop_back();
        }
        std::string key = line.substr(0, equals);
        entries.emplace(lowerAscii(key), Entry{std::move(key), std::move(value)});
    }
    return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    xnExtstrMini* table = xnExtstrMini::ImportFromMemory(data, size);
    check(table != nullptr, "ImportFromMemory never gives null");

    const std::map<std::string, Entry> expected =
        expectedEntries(std::string_view(reinterpret_cast<const char*>(data), size));
    check(table->size() == expected.size(), "one entry per distinct key");
    for (const auto& [folded, entry] : expected) {
        for (const std::string& asked : {entry.key, upperAscii(entry.key), folded}) {
            const char* got = table->GetString(asked.c_str());
            check(got != asked.c_str(), "a key of the file is found in any case");
            check(entry.value == got, "the first line of a key gives its value");
        }
    }

    // A key ends at the first '=', so no key of any table holds one.
    static const char kAbsent[] = "no=such key";
    check(table->GetString(kAbsent) == kAbsent, "an absent key gives back the very pointer");
    check(table->GetString(nullptr) == nullptr, "a null key gives null");
    check(xnExtstrMini::GetString(nullptr, kAbsent) == kAbsent, "no table gives back the key");
    table->Free();
    return 0;
}
