// pexiro_monkey: seeded random play over the whole game, in-process and
// headless, checking the game after every event (see MonkeyRun.h).
//
//   pexiro_monkey [--events N] [--seed S] [--data DIR] [--findings DIR]
//                 [--expect SIGHT;SIGHT...] [--resources DIR] [--trace]
//                 [--progress-every N]
//
// Prints the coverage and the findings on stderr. Exit code 0 when there was
// no finding and every expected sight was reached, 1 otherwise, 2 for a bad
// command line.
#include <sys/resource.h>  // getrusage for the peak memory
#include <unistd.h>        // getpid for a scratch folder of its own

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/monkey/MonkeyRun.h"

namespace {

constexpr int kExitFindings = 1;
constexpr int kExitUsage = 2;

const char* const kUsage =
    "usage: pexiro_monkey [--events N] [--seed S] [--data DIR] [--findings DIR]\n"
    "                     [--expect SIGHT;SIGHT...] [--resources DIR] [--trace]\n"
    "                     [--progress-every N]\n";

bool parseCount(std::string_view text, std::uint64_t& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos ||
        text.size() > 18) {
        return false;
    }
    out = std::stoull(std::string(text));
    return true;
}

std::vector<std::string> splitList(std::string_view text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (end > start) {
            items.emplace_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return items;
}

}  // namespace

int main(int argc, char** argv) {
    monkey::RunOptions options;
    options.resourceRoot = PEXIRO_MONKEY_RESOURCE_ROOT;
    std::vector<std::string> expected;
    bool ownData = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string_view value = hasValue ? std::string_view(argv[i + 1]) : "";
        bool ok = hasValue;
        if (arg == "--trace") {
            options.trace = true;
            continue;
        } else if (arg == "--events") {
            ok = ok && parseCount(value, options.events);
        } else if (arg == "--seed") {
            ok = ok && parseCount(value, options.seed);
        } else if (arg == "--progress-every") {
            ok = ok && parseCount(value, options.progressEvery);
        } else if (arg == "--data") {
            options.dataFolder = value;
            ownData = false;
        } else if (arg == "--findings") {
            options.findingsFolder = value;
        } else if (arg == "--resources") {
            options.resourceRoot = value;
        } else if (arg == "--expect") {
            expected = splitList(value);
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "pexiro_monkey: bad argument '" << arg << "'\n" << kUsage;
            return kExitUsage;
        }
        ++i;
    }
    namespace fs = std::filesystem;
    if (ownData) {
        options.dataFolder =
            (fs::temp_directory_path() /
             ("pexiro-monkey-" + std::to_string(options.seed) + "-" + std::to_string(::getpid())))
                .string();
    }
    if (options.dataFolder.back() != '/') {
        options.dataFolder += '/';
    }

    monkey::MonkeyRun run(options, std::cerr);
    const std::vector<monkey::Finding>& findings = run.run();
    run.coverage().print(std::cerr);
    const std::vector<std::string> missing = run.coverage().missing(expected);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cerr << "monkey: seed " << options.seed << ": " << run.eventsRun() << " events, "
              << run.lives() << " lives, " << findings.size() << " findings, peak memory "
              << usage.ru_maxrss / 1024 << " MB\n";
    for (const std::string& sight : missing) {
        std::cerr << "monkey: not reached: " << sight << '\n';
    }
    if (ownData) {
        std::error_code ec;
        fs::remove_all(options.dataFolder, ec);
    }
    return findings.empty() && missing.empty() ? EXIT_SUCCESS : kExitFindings;
}
