#include "host/desktop/app/StopSignals.h"

#include <SDL.h>

#include <csignal>
#include <initializer_list>

namespace desktop {
namespace {

volatile std::sig_atomic_t noted = 0;

extern "C" void noteStopSignal(int signal) {
    noted = signal;
}

}  // namespace

void installStopSignalHandlers() {
    // SDL would turn the signals into a quit event that a headless run never polls.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM}) {
        sigaction(signal, &action, nullptr);
    }
}

int stopSignal() {
    return static_cast<int>(noted);
}

}  // namespace desktop
