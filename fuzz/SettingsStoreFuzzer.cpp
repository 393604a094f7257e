// Fuzz target of the settings store reader. The bytes become the store's
// file. The store reads it line by line: a line may end in CR LF, a line that
// is not a valid "key=value" (a key without '=' or carriage return, a decimal
// int64) is skipped, and each key holds the value of its first good line. A
// store that read something writes it back: re-reading the rewrite gives the
// same entries, a second rewrite the same bytes, and a file already in the
// store's own form (every line good and ended by LF alone, keys ascending,
// plain numbers) comes back byte for byte.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>  // std::strtoll, an independent reading of the numbers
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/SettingsStore.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"

namespace {

using pexiro::fuzz::check;
using pexiro::fuzz::scratchFolder;

struct Line {
    std::string key;
    std::string number;  // as written
    long long value = 0;
};

// Lines as std::getline returns them: split at '\n', a last piece without
// one counts when it is not empty.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

bool isDecimalInt64(const std::string& number, long long& value) {
    const std::size_t digits = number.size() - (number.starts_with('-') ? 1 : 0);
    if (digits == 0 ||
        number.find_first_not_of("0123456789", number.size() - digits) != std::string::npos) {
        return false;
    }
    errno = 0;
    value = std::strtoll(number.c_str(), nullptr, 10);
    return errno == 0;  // ERANGE beyond 64 bits
}

// The good lines of a file; false when some line is not (or ends CR LF),
// which the rewrite does not keep as it was.
bool parseLines(std::string_view text, std::vector<Line>& out) {
    bool asWritten = true;
    for (std::string_view line : linesOf(text)) {
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
            asWritten = false;
        }
        const std::size_t equals = line.find('=');
        if (equals == 0 || equals == std::string_view::npos ||
            line.substr(0, equals).find('\r') != std::string_view::npos) {
            asWritten = false;
            continue;
        }
        Line parsed{std::string(line.substr(0, equals)), std::string(line.substr(equals + 1))};
        if (!isDecimalInt64(parsed.number, parsed.value)) {
            asWritten = false;
            continue;
        }
        out.push_back(std::move(parsed));
    }
    return asWritten;
}

// Keys strictly ascending, numbers without a redundant sign or zero, and
// every line ended: the form the store writes.
bool inStoreForm(std::string_view text, const std::vector<Line>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if ((i > 0 && !(lines[i - 1].key < lines[i].key)) ||
            std::to_string(lines[i].value) != lines[i].number) {
            return false;
        }
    }
    return text.empty() || text.back() == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto& folder = scratchFolder();
    const std::string path = folder.write(engine::SettingsStore::kFileName, input);

    engine::SettingsStore store(path);
    std::vector<Line> lines;
    const bool asWritten = parseLines(input, lines);
    std::map<std::string, long long> firstValues;
    for (const Line& line : lines) {
        firstValues.emplace(line.key, line.value);
    }
    check(store.entries().size() == firstValues.size(), "one entry per distinct key");
    for (const auto& [key, value] : firstValues) {
        const auto found = store.entries().find(key);
        check(found != store.entries().end() && found->second == value,
              "every key holds the value of its first good line");
    }
    if (store.entries().empty()) {
        return 0;
    }

    // Setting a key to the value it holds rewrites the file unchanged.
    const auto& [firstKey, firstValue] = *store.entries().begin();
    check(store.setInteger(firstKey, firstValue), "the store writes its file");
    const std::string rewritten = folder.read(engine::SettingsStore::kFileName);
    if (asWritten && inStoreForm(input, lines)) {
        check(rewritten == input, "a file in the store's form is written back byte for byte");
    }
    engine::SettingsStore reread(path);
    check(reread.entries() == store.entries(), "the rewrite reads back as the same entries");
    check(reread.setInteger(firstKey, firstValue) &&
              folder.read(engine::SettingsStore::kFileName) == rewritten,
          "a second rewrite gives the same bytes");
    return 0;
}
