// The desktop program: pexiro's whole main. It reads the command line, sets
// up files, settings, language and audio, opens a window (or an offscreen
// output with --headless), starts the game the way the phone's host does
// (the bridge's entry, the native onCreate, then launchFinished) and runs it
// interactively or from a script.
//
// The game is whatever application the bridge's factory makes, so a main is
//   int main(int argc, char** argv) {
//       bridge::setApplicationFactory([] { return std::make_shared<MyApp>(); });
//       return desktop::runDesktopHost(argc, argv);
//   }
//
// Exit codes: 0 after the last script command, at quit, when the window
// closes or the game asks to end; 2 for a bad command line or script;
// 1 when the program cannot start (no display, no application, a failed
// launch, no writable folder).
#pragma once

namespace desktop {

int runDesktopHost(int argc, char** argv);

}  // namespace desktop
