#include "host/desktop/app/HostOptions.h"

#include <pexiro/BuildSettings.h>

#include <charconv>    // std::from_chars for strict integer parsing
#include <filesystem>  // checking the --resources folder
#include <sstream>

#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/ResourceRoot.h"

namespace desktop {
namespace {

// 9999-12-31T23:59:59Z: later epochs overflow calendar arithmetic elsewhere.
constexpr std::int64_t kMaxEpoch = 253402300799;

using Handler = std::string (*)(HostOptions&, std::string_view value);

struct Flag {
    std::string_view name;
    bool takesValue;
    Handler apply;
};

template <typename T>
bool parseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::string withSeparator(std::string_view folder) {
    std::string path(folder);
    if (path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string applySize(HostOptions& o, std::string_view value) {
    const std::size_t x = value.find('x');
    int w = 0;
    int h = 0;
    if (x == std::string_view::npos || !parseWhole(value.substr(0, x), w) ||
        !parseWhole(value.substr(x + 1), h)) {
        return "--size takes WxH, such as 540x960";
    }
    if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
        return "--size: each side must be " + std::to_string(kMinWindowSide) + " to " +
               std::to_string(kMaxWindowSide) + " pixels";
    }
    o.width = w;
    o.height = h;
    o.sizeGiven = true;
    return {};
}

std::string applyData(HostOptions& o, std::string_view value) {
    if (value.empty()) {
        return "--data takes a folder";
    }
    o.dataFolder = withSeparator(value);
    return {};
}

std::string applyResources(HostOptions& o, std::string_view value) {
    std::error_code ec;
    if (value.empty() || !std::filesystem::is_directory(std::filesystem::path(value), ec)) {
        return "--resources: not a folder: '" + std::string(value) + "'";
    }
    o.resourceRoot = withSeparator(value);
    return {};
}

// Locale names and language tags: letters, digits and the separators they use.
std::string applyLanguage(HostOptions& o, std::string_view value) {
    const bool valid = !value.empty() && value.size() <= 35 &&
                       value.find_first_not_of(
                           "abcdefghijklmnopqrstuvwxyz"
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.@") == std::string_view::npos;
    if (!valid) {
        return "--language takes a language code such as en, zh-Hans or zh-Hant";
    }
    o.language = std::string(value);
    return {};
}

std::string applyEpoch(HostOptions& o, std::string_view value) {
    std::int64_t seconds = 0;
    if (!parseWhole(value, seconds) || seconds < 0 || seconds > kMaxEpoch) {
        return "--epoch takes whole seconds since 1970, 0 to " + std::to_string(kMaxEpoch);
    }
    o.epochSeconds = seconds;
    return {};
}

std::string applyScript(HostOptions& o, std::string_view value) {
    if (value.empty()) {
        return "--script takes a file";
    }
    o.scriptPath = std::string(value);
    return {};
}

std::string applyHostMissing(HostOptions& o, std::string_view value) {
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) {
            comma = value.size();
        }
        const std::string_view name = value.substr(start, comma - start);
        if (!DesktopActivity::isHostMethod(name)) {
            return "--host-missing: not a host method: '" + std::string(name) + "'";
        }
        o.missingHostMethods.emplace(name);
        start = comma + 1;
    }
    return {};
}

std::string applyPackageName(HostOptions& o, std::string_view value) {
    if (value.empty()) {
        return "--package-name takes a name";
    }
    o.packageName = std::string(value);
    return {};
}

std::string applyRenderer(HostOptions& o, std::string_view value) {
    if (value == "gl") {
        o.renderer = engine::RendererKind::Accelerated;
    } else if (value == "software") {
        o.renderer = engine::RendererKind::Software;
    } else {
        return "--renderer takes gl or software";
    }
    return {};
}

std::string applyHeadless(HostOptions& o, std::string_view) {
    o.headless = true;
    return {};
}

std::string applyVerbose(HostOptions& o, std::string_view) {
    o.verbose = true;
    return {};
}

std::string applyNoAds(HostOptions& o, std::string_view) {
    o.adsAvailable = false;
    return {};
}

constexpr Flag kFlags[] = {
    {"--headless", false, &applyHeadless},
    {"--size", true, &applySize},
    {"--data", true, &applyData},
    {"--resources", true, &applyResources},
    {"--language", true, &applyLanguage},
    {"--epoch", true, &applyEpoch},
    {"--script", true, &applyScript},
    {"--no-ads", false, &applyNoAds},
    {"--host-missing", true, &applyHostMissing},
    {"--renderer", true, &applyRenderer},
    {"--package-name", true, &applyPackageName},
    {"--verbose", false, &applyVerbose},
};

const Flag* findFlag(std::string_view name) {
    for (const Flag& flag : kFlags) {
        if (flag.name == name) {
            return &flag;
        }
    }
    return nullptr;
}

ParsedCommandLine failure(std::string message) {
    ParsedCommandLine result;
    result.outcome = ParsedCommandLine::Outcome::Error;
    result.error = std::move(message);
    return result;
}

}  // namespace

engine::RendererKind rendererKind(const HostOptions& options) {
    return options.renderer.value_or(options.headless ? engine::RendererKind::Software
                                                      : engine::RendererKind::Accelerated);
}

ParsedCommandLine parseCommandLine(std::span<const std::string_view> args) {
    ParsedCommandLine result;
    result.options.resourceRoot = defaultResourceRoot();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help") {
            result.outcome = ParsedCommandLine::Outcome::Help;
            return result;
        }
        const Flag* flag = findFlag(arg);
        if (flag == nullptr) {
            return failure("unknown flag '" + std::string(arg) + "'");
        }
        std::string_view value;
        if (flag->takesValue) {
            if (i + 1 == args.size()) {
                return failure(std::string(arg) + " needs a value");
            }
            value = args[++i];
        }
        if (std::string error = flag->apply(result.options, value); !error.empty()) {
            return failure(std::move(error));
        }
    }
    return result;
}

std::string usageText(std::string_view programName) {
    std::ostringstream out;
    out << "usage: " << programName
        << " [--headless] [--size WxH] [--data DIR] [--resources DIR]\n"
           "       [--language CODE] [--epoch SECONDS] [--script FILE] [--no-ads]\n"
           "       [--host-missing NAME,...] [--renderer gl|software]\n"
           "       [--package-name NAME] [--verbose] [--help]\n"
           "\n"
           "  --headless            no window, no audio; a virtual clock of exactly 1/60 s\n"
           "                        per frame, frames as fast as the machine allows\n"
           "  --size WxH            window size in pixels (default 540x960, or the size\n"
           "                        the window had when the game last ended)\n"
           "  --data DIR            writable folder (default $XDG_DATA_HOME/pexiro/,\n"
           "                        else ~/.local/share/pexiro/)\n"
           "  --resources DIR       resource root (default "
        << defaultResourceRoot()
        << ")\n"
           "  --language CODE       overrides the platform language (en, zh-Hans, zh-Hant)\n"
           "  --epoch SECONDS       start of the headless clock, seconds since 1970\n"
           "                        (default: the real time at start)\n"
           "  --script FILE         runs an automation script, then exits\n"
           "  --no-ads              no interstitial and no rewarded video available\n"
           "  --host-missing NAME,...  the host lacks these host methods\n"
           "  --renderer gl|software   how frames are drawn (default: gl in a window,\n"
           "                        software headless; gl falls back to software)\n"
           "  --package-name NAME   the package name the host hands to the game (default "
        << pexiro::settings::kPackageName
        << ")\n"
           "  --verbose             debug lines and the libraries' messages on stderr\n"
           "  --help                prints this text\n";
    return out.str();
}

}  // namespace desktop
