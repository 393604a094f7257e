// The desktop program's main run several times in one process, one run per
// group of arguments ("--next" between groups), as a phone's host re-creates
// its activity in a live process. The exit code is the first non-zero one.
#include <string>
#include <vector>

#include "host/desktop/app/DesktopHost.h"
#include "screens/AppDelegate.h"

int main(int argc, char** argv) {
    RegisterAppDelegate();
    std::vector<std::vector<std::string>> runs(1);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--next") {
            runs.emplace_back();
        } else {
            runs.back().emplace_back(argv[i]);
        }
    }
    int code = 0;
    for (std::vector<std::string>& run : runs) {
        std::vector<char*> args{argv[0]};
        for (std::string& arg : run) {
            args.push_back(arg.data());
        }
        const int runCode = desktop::runDesktopHost(static_cast<int>(args.size()), args.data());
        code = code != 0 ? code : runCode;
    }
    return code;
}
