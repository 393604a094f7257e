// Plays a checked automation script on a session. Touch commands deliver
// their event and run one frame each; a tap is a touch that begins, a frame,
// the touch ending, a frame. A key is pressed and released as the window's
// would be, then one frame runs. A command that cannot write its file is reported
// as "FILE:LINE: message" on stderr and the script goes on.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/desktop/app/DesktopSession.h"
#include "host/desktop/script/ScriptCommand.h"

namespace desktop {

class ScriptRunner {
  public:
    // `scriptName` is used in messages.
    ScriptRunner(DesktopSession& session, std::string scriptName, std::ostream& errors);

    // Runs the commands in order until the last, a quit, or the end of the
    // session (window closed, the game asked to end).
    void run(const std::vector<ScriptCommand>& commands);

  private:
    void execute(const ScriptCommand& command);
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds);
    void report(const ScriptCommand& command, const std::string& message);

    DesktopSession& session_;
    std::string scriptName_;
    std::ostream& errors_;
};

}  // namespace desktop
