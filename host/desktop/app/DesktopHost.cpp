#include "host/desktop/app/DesktopHost.h"

#include <pexiro/BuildSettings.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bridge/HostCall.h"
#include "host/desktop/activity/DesktopActivity.h"
#include "host/desktop/app/ComposeTable.h"
#include "host/desktop/app/GameRun.h"
#include "host/desktop/app/StartupTrace.h"
#include "host/desktop/app/StopSignals.h"
#include "host/module/GameLaunch.h"

namespace desktop {

int runDesktopHost(int argc, char** argv) {
    traceStep("main");
    leaveComposeTableUnread();  // before any thread
    installStopSignalHandlers();
    std::string_view program = argc > 0 ? std::string_view(argv[0]) : "pexiro";
    program.remove_prefix(program.find_last_of('/') + 1);  // npos + 1 is 0
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::variant<PreparedRun, int> prepared = prepareRun(program, args);
    if (const int* code = std::get_if<int>(&prepared)) {
        return *code;
    }
    const PreparedRun& run = std::get<PreparedRun>(prepared);

    DesktopActivityOptions hostOptions;
    hostOptions.adsAvailable = run.options.adsAvailable;
    hostOptions.missingMethods = run.options.missingHostMethods;
    DesktopActivity activity(hostOptions);
    const bridge::ScopedHost installed(activity);
    return playRun(run, activity, [&run] {
        return module_loop::startGame(
            run.options.packageName.value_or(pexiro::settings::kPackageName));
    });
}

}  // namespace desktop
