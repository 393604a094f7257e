// A seeded monkey run over the whole game: lives of the game one after the
// other (restarted now and then, with a varied progress file, settings
// store, window, language and host between lives, and the wall clock moved
// on so the rate prompt comes due), events in each life, and after every
// event the invariants, the check that the player can leave the screen, and
// the coverage. Findings are reported with the seed and event number; with a
// findings folder each comes with a replay bundle (the life's start files
// and its events as a `pexiro --headless` script).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/monkey/Coverage.h"
#include "tests/monkey/GameLife.h"
#include "tests/monkey/Invariants.h"
#include "tests/monkey/MonkeyEvents.h"
#include "tests/monkey/MonkeyRandom.h"

namespace monkey {

struct RunOptions {
    std::uint64_t events = 3000;
    std::uint64_t seed = 1;
    std::string resourceRoot;
    std::string dataFolder;           // scratch folder of the lives' files
    std::string findingsFolder;       // empty: no replay bundles
    bool trace = false;               // every event on the log
    std::uint64_t progressEvery = 0;  // a progress line every so many events (0: none)
    std::size_t maxFindings = 20;     // stop after this many
};

struct Finding {
    std::uint64_t event = 0;  // 1-based over the run
    int life = 0;
    std::string what;
};

class MonkeyRun {
  public:
    MonkeyRun(RunOptions options, std::ostream& log);
    ~MonkeyRun();

    // Runs every event; returns the findings.
    const std::vector<Finding>& run();

    const Coverage& coverage() const { return coverage_; }
    std::uint64_t eventsRun() const { return eventsRun_; }
    int lives() const { return lives_; }

  private:
    // The life's start: what it was given, for replay bundles.
    struct LifeStart {
        LifeSettings settings;
        std::optional<std::vector<std::uint8_t>> progress;
        std::optional<std::vector<std::uint8_t>> settingsStore;
        std::string progressVariant;
        std::vector<std::string> script;  // the life's events so far
    };

    void startLife();
    void endLife();
    void prepareFiles();
    LifeSettings chooseSettings();
    void oneEvent();
    // Frames until something can be tapped, or a finding when nothing can
    // be and nothing is in progress that could change it. Returns the frames.
    int settle();
    void report(const std::string& what);
    void writeBundle(const Finding& finding) const;
    std::string progressPath() const;
    std::string settingsPath() const;

    RunOptions options_;
    std::ostream& log_;
    MonkeyRandom random_;
    EventMaker events_;
    Invariants invariants_;
    Coverage coverage_;
    std::vector<Finding> findings_;
    std::unique_ptr<GameLife> life_;
    LifeStart start_;
    std::vector<TapTarget> targets_;  // what a tap reaches now
    std::uint64_t eventsRun_ = 0;
    std::uint64_t lifeEvents_ = 0;
    std::uint64_t lifeLength_ = 0;
    std::int64_t wallClock_ = 1'700'000'000;  // seconds since 1970 at the next start
    int lives_ = 0;
};

}  // namespace monkey
