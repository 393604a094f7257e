/*
 * Plays the game in a loop of lives, each started from files and settings drawn from one seeded
 * random source, and records a finding when a check fails. run() calls oneEvent() until the event
 * budget or the limit of findings is reached; oneEvent() starts a life if there is none, plays an
 * event, runs the checks and lets settle() run frames until a tap is possible again. start_ holds
 * the files, settings and script of the current life so that report() can write a bundle, and must
 * be filled before the game is created. The order of the random draws decides what a seed replays,
 * so an added or moved draw changes the run.
 */
#include "tests/monkey/MonkeyRun.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Director.h"
#include "engine/core/Menu.h"
#include "engine/platform/SettingsStore.h"
#include "screens/CCAlert.h"
#include "screens/StartLayer.h"
#include "services/PlayerInfo.h"

namespace monkey {
namespace {

namespace fs = std::filesystem;

// How long a screen with nothing to tap may take to offer something while
// slides, fades and timers run, and how long it may sit with nothing running.
constexpr int kSettleFrames = 600;
// The test in settle() is "greater than", so the 31st quiet look in a row, after 30 frames, gives
// the finding.
constexpr int kQuietFrames = 30;

// Searches depth first and stops at the first node with an action or a pending schedule. A fade of
// the director is not seen here, so settle() asks for it separately.
bool workInProgress(const engine::Node& node) {
    if (node.runningActionCount() > 0 || node.pendingScheduleCount() > 0) {
        return true;
    }
    for (const auto& child : node.children()) {
        if (workInProgress(*child)) {
            return true;
        }
    }
    return false;
}

// Looks at the descendants, not at the scene itself. Type and user value must both match, so
// neither another alert nor another node with the same number counts as the exit alert.
bool exitAlertShown(const engine::Node& scene) {
    for (const auto& child : scene.children()) {
        if (dynamic_cast<const CCAlert*>(child.get()) != nullptr &&
            child->userValue() == StartLayer::kAlertExit) {
            return true;
        }
        if (exitAlertShown(*child)) {
            return true;
        }
    }
    return false;
}

// The main layer's children, for a finding: tag, kind, and whether a menu
// takes taps.
std::string describeScreens(const engine::Node& scene) {
    std::ostringstream out;
    for (const auto& layer : scene.children()) {
        out << (layer->className() != nullptr ? layer->className() : layer->typeName()) << ":";
        for (const auto& child : layer->children()) {
            out << ' ' << child->tag() << '('
                << (child->className() != nullptr ? child->className() : child->typeName());
            // The mark tells a screen whose menu is switched off from one that has no menu at all.
            if (const auto* menu = dynamic_cast<const engine::Menu*>(child.get())) {
                out << (menu->isEnabled() ? ", enabled" : ", disabled");
            }
            out << ')';
        }
    }
    return out.str();
}

// Serves both the trace line and replay.sh, which adds the data folder and script itself. Options
// are added just for what is out of the ordinary: a 90 by 160 life in English without ads gives
// "--headless --size 90x160 --epoch 1700000000 --language en --no-ads", with the epoch of the
// first start.
std::string commandLineOf(const LifeSettings& s) {
    std::ostringstream out;
    out << "--headless --size " << s.pixels.width << 'x' << s.pixels.height << " --epoch "
        << s.epochSeconds << " --language " << s.language;
    if (!s.drawnLikeHeadless) {
        out << " --renderer gl";
    }
    if (!s.adsAvailable) {
        out << " --no-ads";
    }
    if (!s.missingHostMethods.empty()) {
        out << " --host-missing ";
        bool first = true;
        for (const std::string& name : s.missingHostMethods) {
            out << (first ? "" : ",") << name;
            first = false;
        }
    }
    return out.str();
}

// No bytes means no file, while an empty vector makes an empty file. The error code keeps a failed
// removal from throwing, and a file that was not there is no error.
void putFile(const fs::path& path, const std::optional<std::vector<std::uint8_t>>& bytes) {
    std::error_code ec;
    if (bytes) {
        writeFileBytes(path.string(), *bytes);
    } else {
        fs::remove(path, ec);
    }
}

}  // namespace

// The seed is read from options_, not from the parameter, which has been moved from by then. This
// relies on options_ being declared before random_, and random_ before events_.
MonkeyRun::MonkeyRun(RunOptions options, std::ostream& log)
    : options_(std::move(options)), log_(log), random_(options_.seed), events_(random_) {}

MonkeyRun::~MonkeyRun() = default;

std::string MonkeyRun::progressPath() const {
    return (fs::path(options_.dataFolder) / PlayerInfo::kFileName).string();
}

std::string MonkeyRun::settingsPath() const {
    return (fs::path(options_.dataFolder) / engine::SettingsStore::kFileName).string();
}

const std::vector<Finding>& MonkeyRun::run() {
    const auto began = std::chrono::steady_clock::now();
    // Both limits are tested between events, so an event that brings several findings can take the
    // list past maxFindings.
    while (eventsRun_ < options_.events && findings_.size() < options_.maxFindings) {
        oneEvent();
        // The test for zero comes first because the remainder of a division by zero is undefined.
        if (options_.progressEvery > 0 && eventsRun_ % options_.progressEvery == 0) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            log_ << "monkey: seed " << options_.seed << ": " << eventsRun_ << " events, " << lives_
                 << " lives, " << findings_.size() << " findings, " << static_cast<long>(seconds)
                 << " s" << std::endl;
        }
    }
    // The loop can stop in the middle of a life; ending it here adds its frames to the coverage.
    if (life_) {
        endLife();
    }
    coverage_.count("levels solved in play", invariants_.levelsSolvedInPlay());
    return findings_;
}

// ---- lives ---------------------------------------------------------------------------

void MonkeyRun::prepareFiles() {
    fs::create_directories(options_.dataFolder);
    // startLife() raises lives_ after this call, so 0 means the first life. Files left in the
    // folder by an earlier run are removed, or the same seed could start differently.
    if (lives_ == 0) {  // the first start ever: no files
        putFile(progressPath(), std::nullopt);
        putFile(settingsPath(), std::nullopt);
        start_.progressVariant = "none (first start)";
        return;
    }
    const ProgressVariant variant = chooseProgressVariant(random_);
    start_.progressVariant = variant.name;
    // A variant that replaces but has no bytes, such as "none", makes putFile() delete the file.
    // Without replacing, the last life's save stays as it is.
    if (variant.replace) {
        putFile(progressPath(), variant.bytes);
    }
    // The settings store: kept, lost, damaged, or the rate prompt's time set
    // to something odd.
    static const std::vector<double> kWeights = {80, 7, 5, 8};
    switch (random_.weighted(kWeights)) {
        case 0:
            break;
        case 1:
            putFile(settingsPath(), std::nullopt);
            break;
        case 2:
            // A line that breaks off inside the key, with neither an equals sign nor a value.
            putFile(settingsPath(), std::vector<std::uint8_t>{'r', 'a', 't', 'e', '_', 't', '\n'});
            break;
        default: {
            static const std::vector<std::int64_t> kTimes = {
                0, -1, std::numeric_limits<std::int32_t>::min(),
                std::numeric_limits<std::int32_t>::max()};
            // Half of these are edge values; the others lie within 100000 seconds, nearly 28
            // hours, before or after the coming start.
            const std::int64_t value = random_.chance(0.5)
                                           ? kTimes[random_.below(kTimes.size())]
                                           : wallClock_ + random_.between(-100000, 100000);
            const std::string line =
                "rate_time=" + std::to_string(static_cast<std::int32_t>(value)) + "\n";
            putFile(settingsPath(), std::vector<std::uint8_t>(line.begin(), line.end()));
            break;
        }
    }
}

LifeSettings MonkeyRun::chooseSettings() {
    LifeSettings settings;
    // Small outputs draw fast; the design size follows the shape alone
    // (9:16, 3:4, 9:19.5, a tall 5:12, landscape).
    static const std::vector<desktop::PixelSize> kSizes = {
        {90, 160}, {120, 160}, {90, 195}, {75, 180}, {160, 90}};
    static const std::vector<double> kSizeWeights = {70, 8, 8, 7, 4};
    settings.pixels = kSizes[random_.weighted(kSizeWeights)];
    static const std::vector<std::string> kLanguages = {"en", "zh-Hans", "zh-Hant"};
    static const std::vector<double> kLanguageWeights = {70, 15, 15};
    settings.language = kLanguages[random_.weighted(kLanguageWeights)];
    // The life's clock begins where endLife() left wallClock_, which is the last second of the
    // previous life plus a gap that is not negative.
    settings.epochSeconds = wallClock_;
    settings.adsAvailable = !random_.chance(0.1);
    settings.drawnLikeHeadless = random_.chance(0.5);
    if (random_.chance(0.05)) {
        static const std::vector<std::string> kMethods = {
            "onCB_HasCache",       "onCB_Show",         "onCB_HasReward",
            "onCB_ShowReward",     "onCB_RewardStatus", "onShowAchievement",
            "onReportAchievement", "onCallOpenUrl",     "onAdmobVisibled"};
        // Nine methods at 0.3 each lose 2.7 on average. With a chance of about 4 in 100 (0.7 to
        // the ninth power) the set stays empty even here.
        for (const std::string& method : kMethods) {
            if (random_.chance(0.3)) {
                settings.missingHostMethods.insert(method);
            }
        }
    }
    return settings;
}

void MonkeyRun::startLife() {
    prepareFiles();
    // Read back from the disk because a kept file is not in the variant, and before the game
    // exists, which may write to both files. These copies go into the replay bundle.
    start_.progress = readFileBytes(progressPath());
    start_.settingsStore = readFileBytes(settingsPath());
    start_.settings = chooseSettings();
    start_.script.clear();
    // The comparison relies on chooseProgressVariant() returning "kept" without any suffix.
    // Renaming that variant there means changing it here as well.
    invariants_.beginLife(start_.progress, start_.progressVariant == "kept");
    life_ = std::make_unique<GameLife>(options_.resourceRoot, options_.dataFolder, start_.settings);
    // Raised before the first possible report(), so that a finding carries the number of the life
    // it belongs to.
    ++lives_;
    lifeEvents_ = 0;
    lifeLength_ = static_cast<std::uint64_t>(random_.between(100, 1200));
    // The old targets refer to menu items of the previous life. The first event of a life
    // therefore gets an empty list, and settle() fills it afterwards.
    targets_.clear();
    coverage_.count("lives");
    coverage_.count(std::string("lives drawn with ") + life_->rendererName());
    coverage_.count("progress file: " + start_.progressVariant);
    if (!life_->startError().empty()) {
        report("the game did not start: " + life_->startError());
    }
    if (options_.trace) {
        log_ << "monkey: life " << lives_ << ": " << commandLineOf(start_.settings)
             << ", progress file " << start_.progressVariant << '\n';
    }
}

void MonkeyRun::endLife() {
    // The clock and the frame count are read while the game still stands; the reset below destroys
    // the object that knows the time.
    const std::int64_t lastSecond = life_->wallSeconds();
    coverage_.count("frames", static_cast<long>(engine::Director::instance().frameCount()));
    life_.reset();
    // Until the next start: moments, a quarter of an hour or more (the rate
    // prompt's first delay), days (its postponement), or months.
    static const std::vector<double> kGapWeights = {35, 40, 18, 7};
    switch (random_.weighted(kGapWeights)) {
        case 0:
            wallClock_ = lastSecond + random_.between(0, 600);
            break;
        case 1:
            wallClock_ = lastSecond + random_.between(900, 5000);
            break;
        case 2:
            // A day has 86400 seconds, so this is one to three days, and the last case is 100 to
            // 120 days.
            wallClock_ = lastSecond + random_.between(86'400, 3 * 86'400);
            break;
        default:
            wallClock_ = lastSecond + random_.between(100 * 86'400, 120 * 86'400);
            break;
    }
}

// ---- events --------------------------------------------------------------------------

void MonkeyRun::oneEvent() {
    if (!life_) {
        startLife();
    }
    engine::Director& director = engine::Director::instance();
    // Taken before the event, because a game that ends is in order only if the exit alert was
    // already up when the event came.
    const bool exitOffered = exitAlertShown(*director.runningScene());
    const std::size_t findingsBefore = findings_.size();

    EventRecord record = events_.next(*life_, targets_);
    // Counted before anything is reported, so that event numbers start at 1 and a finding names
    // the same number as the script's "# event" line.
    ++eventsRun_;
    ++lifeEvents_;
    for (const std::string& picture : record.tapped) {
        coverage_.tapped(picture);
    }
    start_.script.push_back("# event " + std::to_string(eventsRun_) + ": " + record.what);
    if (options_.trace) {
        log_ << "monkey: event " << eventsRun_ << ": " << record.what << '\n';
    }

    // Added before the checks below, so that the bundle of a finding already contains the event
    // that led to it.
    start_.script.insert(start_.script.end(), record.script.begin(), record.script.end());
    if (life_->session().ended()) {
        if (exitOffered) {
            coverage_.count("games ended from the exit alert");
        } else {
            report("the game ended without the exit alert");
        }
        // This destroys life_, so the function must return before the checks and settle() use it.
        endLife();
        return;
    }
    for (const std::string& broken : invariants_.check(progressPath())) {
        report(broken);
    }
    // What the event left, and (once something can be tapped) what came of it.
    if (const engine::Scene* scene = director.runningScene()) {
        coverage_.observe(*scene, life_->host());
    }
    // With no frames run, the screen is still the one observed above. settle() has to come first
    // in the condition, since it also refreshes targets_ and may end the session.
    if (settle() > 0 && !life_->session().ended()) {
        if (const engine::Scene* scene = director.runningScene()) {
            coverage_.observe(*scene, life_->host());
        }
    }
    // A finding ends the life early, so the next event starts a new game instead of going on from
    // a state that failed a check.
    if (findings_.size() != findingsBefore || lifeEvents_ >= lifeLength_) {
        endLife();
    }
}

int MonkeyRun::settle() {
    engine::Director& director = engine::Director::instance();
    int frames = 0;
    int quiet = 0;
    while (!life_->session().ended()) {
        engine::Scene* scene = director.runningScene();
        if (scene == nullptr) {
            break;
        }
        targets_ = findTapTargets(*scene, director.designSize());
        // An active host overlay also counts as a way on, even though targets_ may then be empty.
        // Because this test comes before any frame is run, a screen that can be tapped at once
        // returns 0.
        if (!targets_.empty() || life_->host().overlayActive()) {
            break;
        }
        // Any work in progress sets the count back to 0, so the quiet frames must follow one
        // another without a break.
        quiet = director.isFading() || workInProgress(*scene) ? 0 : quiet + 1;
        // On a screen with nothing running, quiet is 1 at frame 0 and 31 at frame 30, which
        // reports "nothing in progress". An action that repeats forever keeps quiet at 0, and the
        // other limit reports "still busy" at frame 600.
        if (frames >= kSettleFrames || quiet > kQuietFrames) {
            report("nothing can be tapped after " + std::to_string(frames) + " frames (" +
                   (quiet > kQuietFrames ? "nothing in progress" : "still busy") +
                   "): " + describeScreens(*scene));
            break;
        }
        life_->session().runFrame();
        ++frames;
    }
    if (frames > 0) {
        // The frames go into the script as a wait at 60 frames a second, so 90 frames become 1.5.
        // Without it the replayed events would come too early.
        start_.script.push_back(
            scriptLine(desktop::ScriptCommand{desktop::ScriptOp::Wait, {frames / 60.0}, {}, 0}));
    }
    return frames;
}

// ---- findings ------------------------------------------------------------------------

void MonkeyRun::report(const std::string& what) {
    Finding finding{eventsRun_, lives_, what};
    // std::endl flushes, so the line is out even if the program goes down soon after.
    log_ << "monkey: FINDING, seed " << options_.seed << " event " << finding.event << " (life "
         << finding.life << ", its event " << lifeEvents_ << "): " << what << std::endl;
    if (!options_.findingsFolder.empty()) {
        writeBundle(finding);
    }
    // Moved last, since writeBundle() above still reads the finding.
    findings_.push_back(std::move(finding));
}

// Seed 1 and event 42 give the folder "seed1-event42". The error codes keep a folder that cannot
// be made from throwing out of the run.
void MonkeyRun::writeBundle(const Finding& finding) const {
    const fs::path folder =
        fs::path(options_.findingsFolder) /
        ("seed" + std::to_string(options_.seed) + "-event" + std::to_string(finding.event));
    std::error_code ec;
    fs::create_directories(folder / "data", ec);
    // If the life started without this file, putFile() leaves none here either, so the replay
    // starts without it too.
    putFile(folder / "data" / PlayerInfo::kFileName, start_.progress);
    putFile(folder / "data" / engine::SettingsStore::kFileName, start_.settingsStore);
    {
        std::ofstream script(folder / "script.txt", std::ios::trunc);
        script << "# monkey seed " << options_.seed << ", life " << finding.life << ", up to event "
               << finding.event << "\n# finding: " << finding.what
               << "\n# progress file at the start: " << start_.progressVariant << '\n';
        for (const std::string& line : start_.script) {
            script << line << '\n';
        }
        script << "dump state.json\n";
    }
    std::ofstream replay(folder / "replay.sh", std::ios::trunc);
    // The game runs on a fresh copy of the data folder, because it may save over its files and a
    // second replay must start from the same ones. Changing to the script's own folder first lets
    // it be called from anywhere.
    replay
        << "#!/bin/sh\n# Replays the life of the finding with the desktop program (PEXIRO=path).\n"
        << "cd \"$(dirname \"$0\")\" && rm -rf replay-data && cp -r data replay-data &&\n"
        << "exec \"${PEXIRO:-pexiro}\" " << commandLineOf(start_.settings)
        << " --data replay-data --script script.txt\n";
    // Closing writes out the buffered text before the mode changes. The add option keeps the
    // permissions already there.
    replay.close();
    fs::permissions(folder / "replay.sh", fs::perms::owner_exec, fs::perm_options::add, ec);
}

}  // namespace monkey
