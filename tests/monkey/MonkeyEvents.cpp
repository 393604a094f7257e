#include "tests/monkey/MonkeyEvents.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "engine/core/Director.h"
#include "host/desktop/app/ScriptRunner.h"
#include "puzzle/Board.h"
#include "screens/GameScene.h"
#include "screens/StartLayer.h"
#include "tests/monkey/Coverage.h"

namespace monkey {
namespace {

using desktop::ScriptCommand;
using desktop::ScriptOp;

constexpr double kFrame = 1.0 / 60.0;

ScriptCommand command(ScriptOp op, std::vector<double> numbers = {}) {
    ScriptCommand c;
    c.op = op;
    c.numbers = std::move(numbers);
    return c;
}

ScriptCommand at(ScriptOp op, engine::Vec2 p) {
    return command(op, {static_cast<double>(p.x), static_cast<double>(p.y)});
}

ScriptCommand screenshot(const std::string& path) {
    ScriptCommand c = command(ScriptOp::Screenshot);
    c.path = path;
    return c;
}

ScriptCommand waitFrames(int frames) {
    return command(ScriptOp::Wait, {frames * kFrame});
}

std::string number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// "x y", as a script writes a point.
std::string point(engine::Vec2 p) {
    return number(static_cast<double>(p.x)) + " " + number(static_cast<double>(p.y));
}

// How much more often a screen's buttons are aimed at than the rest: the
// board and its palette most, so that puzzles get solved in spite of the
// pause button next to them.
double screenWeight(const std::string& screen) {
    static const std::map<std::string, double> kWeights = {
        {"GameScene/0", 6.0},  {"GameScene/1", 8.0},  {"GameScene/2", 8.0},  {"StartLayer/1", 2.0},
        {"StartLayer/2", 2.0}, {"StartLayer/6", 2.0}, {"StartLayer/7", 1.5},
    };
    const auto it = kWeights.find(screen);
    if (it != kWeights.end()) {
        return it->second;
    }
    return screen.find("/alert") != std::string::npos ? 1.5 : 1.0;
}

// The completion panel is there and its entrance (with the advertising
// step at its end) still runs.
bool completionPanelArriving() {
    const engine::Scene* scene = engine::Director::instance().runningScene();
    if (scene == nullptr) {
        return false;
    }
    for (const auto& layer : scene->children()) {
        if (dynamic_cast<const StartLayer*>(layer.get()) != nullptr) {
            const engine::Node* panel = layer->childByTag(StartLayer::kCompletionTag);
            return panel != nullptr && panel->runningActionCount() > 0;
        }
    }
    return false;
}

const GameScene* boardViewOf(const engine::Node& node) {
    for (const engine::Node* n = &node; n != nullptr; n = n->parent()) {
        if (const auto* view = dynamic_cast<const GameScene*>(n)) {
            return view;
        }
    }
    return nullptr;
}

bool validCell(int index) {
    return index >= 0 && index < puzzle::kMaxCells;
}

// A swatch of the colour the palette's cell needs.
bool isSolutionSwatch(const TapTarget& target) {
    const int cell = target.item->userValue();
    return validCell(cell) && target.item->tag() == blockIconInsertType[cell] &&
           blockIconInputType[cell] != blockIconInsertType[cell];
}

// A board cell that does not yet hold its solution colour.
bool isWrongCell(const TapTarget& target) {
    const int cell = target.item->tag();
    return validCell(cell) && blockIconInputType[cell] != blockIconInsertType[cell];
}

}  // namespace

std::string scriptLine(const ScriptCommand& c) {
    static const std::map<ScriptOp, const char*> kNames = {
        {ScriptOp::Wait, "wait"},
        {ScriptOp::Tap, "tap"},
        {ScriptOp::Press, "press"},
        {ScriptOp::Move, "move"},
        {ScriptOp::Release, "release"},
        {ScriptOp::Drag, "drag"},
        {ScriptOp::KeyBack, "key back"},
        {ScriptOp::Background, "background"},
        {ScriptOp::Foreground, "foreground"},
        {ScriptOp::Screenshot, "screenshot"},
        {ScriptOp::Dump, "dump"},
        {ScriptOp::Quit, "quit"},
        {ScriptOp::HostReward, "host reward"},
    };
    std::string line = kNames.at(c.op);
    for (const double n : c.numbers) {
        line += ' ' + number(n);
    }
    if (!c.path.empty()) {
        line += ' ' + c.path;
    }
    return line;
}

void runCommands(GameLife& life, const std::vector<ScriptCommand>& commands, EventRecord& record) {
    desktop::ScriptRunner(life.session(), "monkey", std::cerr).run(commands);
    for (const ScriptCommand& c : commands) {
        record.script.push_back(scriptLine(c));
    }
}

void EventMaker::wait(GameLife& life, int frames, EventRecord& record) {
    runCommands(life, {waitFrames(frames)}, record);
}

EventRecord EventMaker::next(GameLife& life, const std::vector<TapTarget>& targets) {
    // tap a target, tap anywhere, drag, long press, two fingers, back key,
    // wait, clock jump, background and back, screenshot, rewarded video
    static const std::vector<double> kWeights = {58, 8, 7, 2, 2, 5, 8, 1, 2, 1, 1};
    EventRecord record;
    if (completionPanelArriving() && random_.chance(0.7)) {
        // Its advertising step comes 2 s after the solve; most players see it.
        waitAWhile(life, record);
        return record;
    }
    switch (random_.weighted(kWeights)) {
        case 0:
            if (!targets.empty()) {
                tapTarget(life, targets, record);
                break;
            }
            [[fallthrough]];
        case 1:
            tapAnywhere(life, record);
            break;
        case 2:
            drag(life, targets, record);
            break;
        case 3:
            longPress(life, targets, record);
            break;
        case 4:
            twoFingerTap(life, targets, record);
            break;
        case 5:
            record.what = "back key";
            runCommands(life, {command(ScriptOp::KeyBack)}, record);
            break;
        case 6:
            waitAWhile(life, record);
            break;
        case 7:
            jumpClock(life, record);
            break;
        case 8:
            visitBackground(life, record);
            break;
        case 9:
            // Draws the newest frame, also one a headless life composed
            // frames ago: everything it shows must still be alive.
            record.what = "screenshot";
            runCommands(life, {screenshot(life.screenshotPath())}, record);
            break;
        default:
            record.what = "a rewarded video completes";
            runCommands(life, {command(ScriptOp::HostReward), waitFrames(1)}, record);
            break;
    }
    return record;
}

const TapTarget& EventMaker::chooseTarget(const std::vector<TapTarget>& targets) {
    std::map<std::string, std::vector<const TapTarget*>> byScreen;
    for (const TapTarget& t : targets) {
        byScreen[t.screen].push_back(&t);
    }
    std::vector<const std::vector<const TapTarget*>*> screens;
    std::vector<double> weights;
    for (const auto& [screen, items] : byScreen) {
        const GameScene* view = boardViewOf(*items.front()->item);
        const bool tutorial = view != nullptr && view->isTutorial;
        screens.push_back(&items);
        weights.push_back(tutorial && screen == "GameScene/0" ? 1.0 : screenWeight(screen));
    }
    const std::vector<const TapTarget*>& items = *screens[random_.weighted(weights)];
    const std::string& screen = items.front()->screen;
    std::vector<const TapTarget*> favoured;
    const auto showing = [](const char* picture) {
        return [picture](const TapTarget* t) { return buttonPicture(*t->item) == picture; };
    };
    if (screen == "StartLayer/alert26") {
        // The exit alert mostly answered no, so lives last long enough to get far.
        std::copy_if(items.begin(), items.end(), std::back_inserter(favoured),
                     showing(random_.chance(0.93) ? "btn_x.png" : "btn_v.png"));
    } else if (screen == "StartLayer/1" && random_.chance(0.4)) {
        // Paging on to the later stages needs several taps in a row.
        std::copy_if(items.begin(), items.end(), std::back_inserter(favoured),
                     showing("btn_next.png"));
    } else if (screen == "GameScene/1" && random_.chance(0.75)) {
        std::copy_if(items.begin(), items.end(), std::back_inserter(favoured),
                     [](const TapTarget* t) { return isSolutionSwatch(*t); });
    } else if (screen == "GameScene/0" && random_.chance(0.6)) {
        std::copy_if(items.begin(), items.end(), std::back_inserter(favoured),
                     [](const TapTarget* t) { return isWrongCell(*t); });
    }
    return favoured.empty() ? *random_.pick(items) : *random_.pick(favoured);
}

void EventMaker::tapTarget(GameLife& life, const std::vector<TapTarget>& targets,
                           EventRecord& record) {
    const TapTarget& target = chooseTarget(targets);
    const std::string picture = buttonPicture(*target.item);
    record.what = "tap " + target.screen + " " + picture;
    record.tapped.push_back(picture);
    runCommands(life, {at(ScriptOp::Tap, target.point)}, record);
}

engine::Vec2 EventMaker::anywhere(const GameLife&) {
    const engine::Size window = engine::Director::instance().designSize();
    return {static_cast<float>(random_.real(0.0, static_cast<double>(window.width))),
            static_cast<float>(random_.real(0.0, static_cast<double>(window.height)))};
}

engine::Vec2 EventMaker::startOfTouch(const GameLife& life, const std::vector<TapTarget>& targets) {
    if (!targets.empty() && random_.chance(0.5)) {
        return chooseTarget(targets).point;
    }
    return anywhere(life);
}

void EventMaker::tapAnywhere(GameLife& life, EventRecord& record) {
    const engine::Vec2 p = anywhere(life);
    record.what = "tap anywhere";
    runCommands(life, {at(ScriptOp::Tap, p)}, record);
}

// A drag from a button or anywhere; a third of them are straight up or down
// (scrolling the level list).
void EventMaker::drag(GameLife& life, const std::vector<TapTarget>& targets, EventRecord& record) {
    const engine::Vec2 from = startOfTouch(life, targets);
    engine::Vec2 to = anywhere(life);
    if (random_.chance(0.33)) {
        to.x = from.x;
    }
    const double seconds = random_.between(1, 36) * kFrame;
    record.what = "drag";
    runCommands(
        life,
        {command(ScriptOp::Drag, {static_cast<double>(from.x), static_cast<double>(from.y),
                                  static_cast<double>(to.x), static_cast<double>(to.y), seconds})},
        record);
}

// Held down for a while, then let go where it began or somewhere else.
void EventMaker::longPress(GameLife& life, const std::vector<TapTarget>& targets,
                           EventRecord& record) {
    const engine::Vec2 from = startOfTouch(life, targets);
    const engine::Vec2 to = random_.chance(0.5) ? from : anywhere(life);
    record.what = "long press";
    runCommands(life,
                {at(ScriptOp::Press, from), waitFrames(random_.between(10, 90)),
                 at(ScriptOp::Move, to), at(ScriptOp::Release, to)},
                record);
}

// Two fingers land in the same frame and lift in the same frame. Scripts have
// one finger only, so the second one goes to the director directly (never
// while a stand-in shows, which would take it).
void EventMaker::twoFingerTap(GameLife& life, const std::vector<TapTarget>& targets,
                              EventRecord& record) {
    const engine::Vec2 first = startOfTouch(life, targets);
    const engine::Vec2 second = startOfTouch(life, targets);
    record.what = "two-finger tap";
    record.script.push_back("# two fingers at once (a script has one): " + point(first) + " and " +
                            point(second));
    engine::Director& director = engine::Director::instance();
    constexpr int kSecondFinger = 1;
    const bool secondDown = !life.host().overlayActive();
    life.session().touchBegan(first);
    if (secondDown) {
        director.touchBegan(kSecondFinger, second);
    }
    life.session().runFrame();
    life.session().touchEnded(first);
    if (secondDown) {
        if (life.host().overlayActive()) {
            director.touchCancelled(kSecondFinger);
        } else {
            director.touchEnded(kSecondFinger, second);
        }
    }
    life.session().runFrame();
}

// Mostly a few frames; now and then long enough for slides, fades, the
// completion panel and the stand-ins to finish.
void EventMaker::waitAWhile(GameLife& life, EventRecord& record) {
    const int frames = random_.chance(0.85) ? random_.between(1, 90) : random_.between(120, 1200);
    record.what = "wait " + std::to_string(frames) + " frames";
    wait(life, frames, record);
}

// The main thread stalls: the next frame comes seconds or minutes late (past
// the advertising cool-downs now and then). A script can only wait, which
// runs the frames in between.
void EventMaker::jumpClock(GameLife& life, EventRecord& record) {
    const double seconds =
        random_.chance(0.9) ? random_.real(1.0, 400.0) : random_.real(900.0, 4000.0);
    record.what = "clock jumps " + number(seconds) + " s";
    record.script.push_back("# the clock jumped " + number(seconds) + " s; a script waits instead");
    life.clock().advance(seconds);
    runCommands(life, {waitFrames(1)}, record);
    record.script.back() = "wait " + number(seconds + kFrame);
}

void EventMaker::visitBackground(GameLife& life, EventRecord& record) {
    record.what = "background and back";
    runCommands(life,
                {command(ScriptOp::Background), waitFrames(random_.between(0, 120)),
                 command(ScriptOp::Foreground), waitFrames(1)},
                record);
}

}  // namespace monkey
