/*
 * Writes the daily record as text and reads it back strictly. Decoding evens out the line ends,
 * splits the text into lines and the lines into fields, and checks each number; the first mismatch
 * rejects the whole text, so no half-filled record gets out. The writer and the reader share
 * kFirstLine and the order of kDifficultyNames, so a change to either makes files already written
 * unreadable.
 */
#include "puzzle/daily/DailyRecord.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

namespace daily {
namespace {

constexpr std::string_view kFirstLine = "pexiro-daily 1";

// Keeps empty parts: "a  b" split at spaces gives three, so a doubled space upsets the caller's
// field count. A separator at the very end adds a last empty part, which is why the loop still
// runs when from equals the size. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t end = text.find(separator, from);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        parts.push_back(text.substr(from, stop - from));
        if (end == std::string_view::npos) {
            break;
        }
        from = end + 1;
    }
    return parts;
}

// A whole decimal number that fits an int, optionally negative, written as
// the writer writes it (no leading zero, no "-0").
std::optional<int> Number(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || (digits.size() > 1 && digits[0] == '0') || text == "-0") {
        return std::nullopt;
    }
    int value = 0;
    // Fails on a value beyond int; the end test also refuses trailing characters, as in "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<DailyProgress> ProgressLine(std::string_view line, std::string_view name) {
    const std::vector<std::string_view> fields = Split(line, ' ');
    if (fields.size() != 5 || fields[0] != name) {
        return std::nullopt;
    }
    DailyProgress progress;
    if (fields[1] != "-") {
        const std::optional<int> last = Number(fields[1]);
        if (!last) {
            return std::nullopt;
        }
        progress.lastSolvedDay = *last;
    }
    const std::optional<int> streak = Number(fields[2]);
    const std::optional<int> best = Number(fields[3]);
    const std::optional<int> solved = Number(fields[4]);
    // A last solved day and a streak above 0 must come together: "easy - 2 0 5" is refused for a
    // streak without a day, and "easy 100 0 9 1" for a day without a streak.
    if (!streak || !best || !solved || *streak < 0 || *best < 0 || *solved < 0 ||
        (progress.lastSolvedDay == kNeverSolved) != (*streak == 0)) {
        return std::nullopt;
    }
    progress.streak = *streak;
    progress.bestSeconds = *best;
    progress.solvedCount = *solved;
    return progress;
}

}  // namespace

std::string EncodeDailyRecord(const DailyRecord& record) {
    std::string text(kFirstLine);
    text += "\n";
    for (std::size_t d = 0; d < record.progress.size(); ++d) {
        const DailyProgress& p = record.progress[d];
        text +=
            std::string(kDifficultyNames[d]) + " " +
            (p.lastSolvedDay == kNeverSolved ? std::string("-") : std::to_string(p.lastSolvedDay)) +
            " " + std::to_string(p.streak) + " " + std::to_string(p.bestSeconds) + " " +
            std::to_string(p.solvedCount) + "\n";
    }
    return text;
}

std::optional<DailyRecord> DecodeDailyRecord(std::string_view text) {
    std::string lfText;
    lfText.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only when an LF follows; a lone CR stays in the text and spoils the match of
        // its line.
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            lfText += text[i];
        }
    }
    std::string_view rest(lfText);
    // Removes one final line end, which would otherwise split off as an empty extra line; a second
    // one still makes the line count wrong.
    if (!rest.empty() && rest.back() == '\n') {
        rest.remove_suffix(1);
    }
    const std::vector<std::string_view> lines = Split(rest, '\n');
    if (lines.size() != 1 + kDifficultyCount || lines[0] != kFirstLine) {
        return std::nullopt;
    }
    DailyRecord record;
    for (std::size_t d = 0; d < record.progress.size(); ++d) {
        const std::optional<DailyProgress> progress =
            ProgressLine(lines[d + 1], kDifficultyNames[d]);
        if (!progress) {
            return std::nullopt;
        }
        record.progress[d] = *progress;
    }
    return record;
}

}  // namespace daily
