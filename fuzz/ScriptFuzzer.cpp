// Fuzz target of the automation script parser. A valid script's commands
// carry the arguments their verb takes (numbers finite, seconds within a
// day, a path where one is taken) on increasing lines of the text, and
// writing them out again parses back to the same commands. A rejected
// script runs nothing and names a line of the text.
#include <algorithm>
#include <charconv>  // std::to_chars: shortest text that reads back exactly
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "host/desktop/script/ScriptParser.h"

namespace {

using desktop::ScriptCommand;
using desktop::ScriptOp;
using pexiro::fuzz::check;

constexpr std::string_view kName = "fuzz.txt";

struct Shape {
    const char* verb;  // with any fixed words
    std::size_t numbers;
    bool path;
    bool seconds;  // the last number is a duration
};

Shape shapeOf(ScriptOp op) {
    switch (op) {
        case ScriptOp::Wait:
            return {"wait", 1, false, true};
        case ScriptOp::Tap:
            return {"tap", 2, false, false};
        case ScriptOp::Press:
            return {"press", 2, false, false};
        case ScriptOp::Move:
            return {"move", 2, false, false};
        case ScriptOp::Release:
            return {"release", 2, false, false};
        case ScriptOp::Drag:
            return {"drag", 5, false, true};
        case ScriptOp::KeyBack:
            return {"key back", 0, false, false};
        case ScriptOp::Key:
            return {"key", 0, false, false};
        case ScriptOp::Background:
            return {"background", 0, false, false};
        case ScriptOp::Foreground:
            return {"foreground", 0, false, false};
        case ScriptOp::Screenshot:
            return {"screenshot", 0, true, false};
        case ScriptOp::Dump:
            return {"dump", 0, true, false};
        case ScriptOp::Quit:
            return {"quit", 0, false, false};
        case ScriptOp::HostReward:
            return {"host reward", 0, false, false};
    }
    check(false, "every command is a known operation");
    return {};
}

void checkCommand(const ScriptCommand& cmd) {
    const Shape shape = shapeOf(cmd.op);
    check(cmd.numbers.size() == shape.numbers, "a command has its verb's number count");
    check(cmd.path.empty() != shape.path, "a path exactly where the verb takes one");
    check(cmd.path.find_first_of(" \t\r\n#") == std::string::npos,
          "a path is one word outside any comment");
    for (const double n : cmd.numbers) {
        check(std::isfinite(n), "numbers are finite");
    }
    if (shape.seconds) {
        check(cmd.numbers.back() >= 0 && cmd.numbers.back() <= 86400, "seconds within a day");
    }
    if (cmd.op == ScriptOp::Key) {
        check(!desktop::scriptKeyName(cmd.key).empty(), "a key has a name that reads back");
    }
}

std::string scriptOf(const std::vector<ScriptCommand>& commands) {
    std::string text;
    for (const ScriptCommand& cmd : commands) {
        text += shapeOf(cmd.op).verb;
        if (cmd.op == ScriptOp::Key) {
            text += ' ' + desktop::scriptKeyName(cmd.key);
        }
        for (const double n : cmd.numbers) {
            char digits[32];
            const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
            check(ec == std::errc(), "a number can be written");
            text += ' ';
            text.append(digits, end);
        }
        if (!cmd.path.empty()) {
            text += ' ' + cmd.path;
        }
        text += '\n';
    }
    return text;
}

bool sameCommands(const std::vector<ScriptCommand>& a, const std::vector<ScriptCommand>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].op != b[i].op || a[i].numbers != b[i].numbers || a[i].path != b[i].path ||
            a[i].key.key != b[i].key.key || a[i].key.modifiers != b[i].key.modifiers) {
            return false;
        }
    }
    return true;
}

// The 1-based line that an error message "fuzz.txt:LINE: ..." names, or 0.
int errorLine(const std::string& error) {
    const std::string prefix = std::string(kName) + ':';
    if (!error.starts_with(prefix)) {
        return 0;
    }
    int line = 0;
    const char* first = error.data() + prefix.size();
    const char* last = error.data() + error.size();
    const auto [end, ec] = std::from_chars(first, last, line);
    return ec == std::errc() &&
                   std::string_view(end, static_cast<std::size_t>(last - end)).starts_with(": ")
               ? line
               : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lineCount = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const desktop::ScriptParseResult result = desktop::parseScript(text, kName);
    if (!result.ok()) {
        check(result.commands.empty(), "a rejected script runs nothing");
        const int line = errorLine(result.error);
        check(line >= 1 && line <= lineCount, "an error names a line of the script");
        return 0;
    }
    int previousLine = 0;
    for (const ScriptCommand& cmd : result.commands) {
        checkCommand(cmd);
        check(cmd.line > previousLine && cmd.line <= lineCount, "commands on increasing lines");
        previousLine = cmd.line;
    }
    const desktop::ScriptParseResult again = desktop::parseScript(scriptOf(result.commands), kName);
    check(again.ok() && sameCommands(again.commands, result.commands),
          "written out again, the commands parse back the same");
    return 0;
}
