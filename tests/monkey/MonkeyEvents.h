// The events of a monkey run: what to do next, chosen from the seeded random
// source and the live node tree, and doing it. Most taps go to items a tap
// can reach (TapTargets), weighted towards the board and the palette so that
// puzzles get solved; the palette's solution swatch is favoured. The rest:
// taps anywhere, drags, long presses, two-finger taps, the back key, waits,
// clock jumps (a stalled main thread), a trip to the background and back,
// screenshots, and rewarded videos that complete.
//
// Every event that a script can express runs as script commands through the
// desktop's script runner, so that a life's events written as a script
// replay it in `pexiro --headless`.
#pragma once

#include <string>
#include <vector>

#include "host/desktop/script/ScriptCommand.h"
#include "tests/monkey/GameLife.h"
#include "tests/monkey/MonkeyRandom.h"
#include "tests/monkey/TapTargets.h"

namespace monkey {

struct EventRecord {
    std::string what;                 // for traces, such as "tap StartLayer/0 btn_play.png"
    std::vector<std::string> script;  // the event as script lines (comments where it cannot be)
    std::vector<std::string> tapped;  // pictures of the buttons aimed at
};

class EventMaker {
  public:
    explicit EventMaker(MonkeyRandom& random) : random_(random) {}

    // Chooses one event from `targets` (what a tap can reach now) and runs it.
    EventRecord next(GameLife& life, const std::vector<TapTarget>& targets);

    // Runs `frames` frames as a wait, recorded in `record`.
    static void wait(GameLife& life, int frames, EventRecord& record);

  private:
    void tapTarget(GameLife& life, const std::vector<TapTarget>& targets, EventRecord& record);
    void tapAnywhere(GameLife& life, EventRecord& record);
    void drag(GameLife& life, const std::vector<TapTarget>& targets, EventRecord& record);
    void longPress(GameLife& life, const std::vector<TapTarget>& targets, EventRecord& record);
    void twoFingerTap(GameLife& life, const std::vector<TapTarget>& targets, EventRecord& record);
    void waitAWhile(GameLife& life, EventRecord& record);
    void jumpClock(GameLife& life, EventRecord& record);
    void visitBackground(GameLife& life, EventRecord& record);

    const TapTarget& chooseTarget(const std::vector<TapTarget>& targets);
    engine::Vec2 anywhere(const GameLife& life);
    engine::Vec2 startOfTouch(const GameLife& life, const std::vector<TapTarget>& targets);

    MonkeyRandom& random_;
};

// Runs script commands on the life's session and appends them to `record`.
void runCommands(GameLife& life, const std::vector<desktop::ScriptCommand>& commands,
                 EventRecord& record);
// One command as a script line.
std::string scriptLine(const desktop::ScriptCommand& command);

}  // namespace monkey
