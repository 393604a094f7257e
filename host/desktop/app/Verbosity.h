// How much the desktop program says on stderr. A normal run says only what a
// player must see (no display, no writable folder, a bad command line); with
// --verbose, or in a debug build, the game's debug lines and what the system
// libraries print while they probe video and audio (ALSA's complaints on a
// machine without sound, a missing XDG_RUNTIME_DIR) come through as well.
#pragma once

namespace desktop {

// Set once from the command line, before anything is probed.
void setVerbose(bool verbose);
bool verbose();

// While one lives and the run is not verbose, stderr goes nowhere; around
// calls into libraries that print as they probe. Our own messages come after.
class LibraryChatterMuted {
  public:
    LibraryChatterMuted();
    ~LibraryChatterMuted();
    LibraryChatterMuted(const LibraryChatterMuted&) = delete;
    LibraryChatterMuted& operator=(const LibraryChatterMuted&) = delete;

  private:
    int savedStderr_ = -1;
};

}  // namespace desktop
