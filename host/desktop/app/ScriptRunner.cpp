#include "host/desktop/app/ScriptRunner.h"

#include <algorithm>  // std::max for the drag's step count
#include <utility>

#include "host/desktop/app/HeadlessClock.h"

namespace desktop {
namespace {

engine::Vec2 pointAt(const ScriptCommand& command, std::size_t first) {
    return {static_cast<float>(command.numbers[first]),
            static_cast<float>(command.numbers[first + 1])};
}

}  // namespace

ScriptRunner::ScriptRunner(DesktopSession& session, std::string scriptName, std::ostream& errors)
    : session_(session), scriptName_(std::move(scriptName)), errors_(errors) {}

void ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& command : commands) {
        if (session_.ended() || command.op == ScriptOp::Quit) {
            return;
        }
        execute(command);
    }
}

void ScriptRunner::execute(const ScriptCommand& command) {
    switch (command.op) {
        case ScriptOp::Wait:
            session_.runFor(command.numbers[0]);
            break;
        case ScriptOp::Tap:
            session_.touchBegan(pointAt(command, 0));
            session_.runFrame();
            session_.touchEnded(pointAt(command, 0));
            session_.runFrame();
            break;
        case ScriptOp::Press:
            session_.touchBegan(pointAt(command, 0));
            session_.runFrame();
            break;
        case ScriptOp::Move:
            session_.touchMoved(pointAt(command, 0));
            session_.runFrame();
            break;
        case ScriptOp::Release:
            session_.touchEnded(pointAt(command, 0));
            session_.runFrame();
            break;
        case ScriptOp::Drag:
            drag(pointAt(command, 0), pointAt(command, 2), command.numbers[4]);
            break;
        case ScriptOp::KeyBack:
            session_.keyBack();
            session_.runFrame();
            break;
        case ScriptOp::Key:
            session_.sendKey(command.key.key, command.key.modifiers);
            session_.runFrame();
            break;
        case ScriptOp::Background:
            session_.background();
            break;
        case ScriptOp::Foreground:
            session_.foreground();
            break;
        case ScriptOp::Screenshot:
            if (!session_.screenshot(command.path)) {
                report(command, "cannot write the screenshot '" + command.path + "'");
            }
            break;
        case ScriptOp::Dump:
            if (!session_.dump(command.path)) {
                report(command, "cannot write the dump '" + command.path + "'");
            }
            break;
        case ScriptOp::HostReward:
            session_.completeReward();
            break;
        case ScriptOp::Quit:
            break;
    }
}

// One move a frame, in equal steps from `from` to `to`.
void ScriptRunner::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    session_.touchBegan(from);
    session_.runFrame();
    const std::int64_t steps = std::max<std::int64_t>(1, framesForSeconds(seconds));
    for (std::int64_t i = 1; i <= steps; ++i) {
        const auto t = static_cast<float>(static_cast<double>(i) / static_cast<double>(steps));
        session_.touchMoved(from + (to - from) * t);
        session_.runFrame();
    }
    session_.touchEnded(to);
    session_.runFrame();
}

void ScriptRunner::report(const ScriptCommand& command, const std::string& message) {
    errors_ << scriptName_ << ':' << command.line << ": " << message << '\n';
}

}  // namespace desktop
