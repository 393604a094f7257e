#include "engine/platform/SettingsStore.h"

#include <charconv>  // std::from_chars, std::to_chars: locale-free integers
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::unique_ptr<SettingsStore>& slot() {
    static std::unique_ptr<SettingsStore> instance;
    return instance;
}

bool isValidKey(const std::string& key) {
    return !key.empty() && key.find_first_of("=\r\n") == std::string::npos;
}

bool parseValue(const std::string& text, std::int64_t& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    if (!slot()) {
        slot() = std::make_unique<SettingsStore>(FileUtils::instance().writablePath() + kFileName);
    }
    return *slot();
}

void SettingsStore::resetInstance() {
    slot().reset();
}

SettingsStore::SettingsStore(std::string filePath, FileOps& ops)
    : path_(std::move(filePath)), ops_(ops) {
    read();
}

std::int64_t SettingsStore::getInteger(const std::string& key, std::int64_t defaultValue) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? defaultValue : it->second;
}

bool SettingsStore::setInteger(const std::string& key, std::int64_t value) {
    if (!isValidKey(key)) {
        return false;
    }
    entries_[key] = value;
    return write();
}

void SettingsStore::read() {
    std::ifstream in(path_, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.ends_with('\r')) {
            line.pop_back();  // a line ended CR LF by an editor
        }
        const std::size_t eq = line.find('=');
        std::int64_t value = 0;
        if (eq != std::string::npos && isValidKey(line.substr(0, eq)) &&
            parseValue(line.substr(eq + 1), value)) {
            entries_.emplace(line.substr(0, eq), value);
        }
    }
}

bool SettingsStore::write() const {
    std::ostringstream text;
    for (const auto& [key, value] : entries_) {
        char digits[24];  // "-9223372036854775808" and room to spare
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        text << key << '=' << std::string_view(digits, static_cast<std::size_t>(end - digits))
             << '\n';
    }
    const std::string bytes = text.str();
    AtomicFileWriter writer(path_, ops_);
    return writer.write(bytes.data(), bytes.size()) && writer.commit();
}

}  // namespace engine
