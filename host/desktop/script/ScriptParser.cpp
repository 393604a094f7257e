#include "host/desktop/script/ScriptParser.h"

#include <charconv>  // std::from_chars for locale-independent numbers
#include <cmath>
#include <cstdlib>  // std::strtod where from_chars has no floating point
#include <fstream>
#include <optional>
#include <sstream>

namespace desktop {
namespace {

// What each command takes: numeric argument count, and whether it takes a path.
struct CommandShape {
    std::string_view name;
    ScriptOp op;
    int numbers;
    bool path;
};

constexpr CommandShape kShapes[] = {
    {"wait", ScriptOp::Wait, 1, false},
    {"tap", ScriptOp::Tap, 2, false},
    {"press", ScriptOp::Press, 2, false},
    {"move", ScriptOp::Move, 2, false},
    {"release", ScriptOp::Release, 2, false},
    {"drag", ScriptOp::Drag, 5, false},
    {"background", ScriptOp::Background, 0, false},
    {"foreground", ScriptOp::Foreground, 0, false},
    {"screenshot", ScriptOp::Screenshot, 0, true},
    {"dump", ScriptOp::Dump, 0, true},
    {"quit", ScriptOp::Quit, 0, false},
};

// The longest simulated wait a script may ask for, so a typo cannot hang a run.
constexpr double kMaxSeconds = 24.0 * 3600.0;

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

bool parseNumber(std::string_view word, double& out) {
#if defined(__cpp_lib_to_chars)
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
#else
    // The browser build's C++ library reads integers only: strtod on the
    // same forms from_chars takes (no sign but '-', no hexadecimal).
    const std::string text(word);
    if (text.empty() || text.find_first_not_of("0123456789.-eE") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
#endif
}

std::string lineError(std::string_view name, int line, const std::string& message) {
    std::ostringstream out;
    out << name << ':' << line << ": " << message;
    return out.str();
}

// Checks one command's words; returns an error message, empty when valid.
std::string parseCommand(const std::vector<std::string_view>& words, ScriptCommand& cmd) {
    const std::string_view verb = words[0];
    if (verb == "key") {
        if (words.size() != 2) {
            return "key takes one argument: back, or a key such as up, 3 or ctrl+z";
        }
        if (words[1] == "back") {
            cmd.op = ScriptOp::KeyBack;
            return {};
        }
        const std::optional<ScriptKey> key = parseScriptKey(words[1]);
        if (!key) {
            return "unknown key '" + std::string(words[1]) + "'";
        }
        cmd.op = ScriptOp::Key;
        cmd.key = *key;
        return {};
    }
    if (verb == "host") {
        if (words.size() != 2 || words[1] != "reward") {
            return "host takes one argument: reward";
        }
        cmd.op = ScriptOp::HostReward;
        return {};
    }
    for (const CommandShape& shape : kShapes) {
        if (shape.name != verb) {
            continue;
        }
        cmd.op = shape.op;
        const std::size_t expected = static_cast<std::size_t>(shape.numbers) + (shape.path ? 1 : 0);
        if (words.size() - 1 != expected) {
            std::ostringstream msg;
            msg << verb << " takes " << expected << (expected == 1 ? " argument" : " arguments")
                << ", got " << words.size() - 1;
            return msg.str();
        }
        if (shape.path) {
            cmd.path = std::string(words[1]);
            return {};
        }
        for (std::size_t i = 1; i < words.size(); ++i) {
            double value = 0;
            if (!parseNumber(words[i], value)) {
                return "not a number: '" + std::string(words[i]) + "'";
            }
            cmd.numbers.push_back(value);
        }
        const bool hasSeconds = shape.op == ScriptOp::Wait || shape.op == ScriptOp::Drag;
        if (hasSeconds) {
            const double seconds = cmd.numbers.back();
            if (seconds < 0 || seconds > kMaxSeconds) {
                return "seconds must be between 0 and 86400";
            }
        }
        return {};
    }
    return "unknown command '" + std::string(verb) + "'";
}

}  // namespace

ScriptParseResult parseScript(std::string_view text, std::string_view name) {
    ScriptParseResult result;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
            line = line.substr(0, hash);
        }
        const std::vector<std::string_view> words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        ScriptCommand cmd;
        cmd.line = lineNo;
        if (std::string message = parseCommand(words, cmd); !message.empty()) {
            result.commands.clear();
            result.error = lineError(name, lineNo, message);
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

ScriptParseResult parseScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParseResult result;
        result.error = path + ": cannot read the script";
        return result;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parseScript(content.str(), path);
}

}  // namespace desktop
