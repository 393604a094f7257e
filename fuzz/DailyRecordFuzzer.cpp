// Fuzz target of the reader of the boards-of-the-day file. A text it takes
// holds four difficulties whose streak is 0 exactly when they were never
// solved, no count is negative, and writing it out reads back the same and
// gives the same bytes again; a text in the writer's own form comes back
// byte for byte.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "puzzle/daily/DailyRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using pexiro::fuzz::check;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<daily::DailyRecord> record = daily::DecodeDailyRecord(text);
    if (!record) {
        return 0;
    }
    for (const daily::DailyProgress& p : record->progress) {
        check((p.lastSolvedDay == daily::kNeverSolved) == (p.streak == 0),
              "a streak exactly when a day was solved");
        check(p.streak >= 0 && p.bestSeconds >= 0 && p.solvedCount >= 0, "no negative count");
    }
    const std::string written = daily::EncodeDailyRecord(*record);
    check(daily::DecodeDailyRecord(written) == record, "what is written reads back the same");
    check(daily::EncodeDailyRecord(*daily::DecodeDailyRecord(written)) == written,
          "writing twice gives the same bytes");
    if (text.find('\r') == std::string_view::npos && !text.empty() && text.back() == '\n') {
        check(written == text, "a text in the writer's form comes back byte for byte");
    }
    return 0;
}
