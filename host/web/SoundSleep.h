// The page's audio output runs only while the game makes sound. SDL's audio
// in a browser mixes on the page's main thread, silence included, for as
// long as the page's audio context runs: a context left running costs every
// frame. It sleeps a second after the last effect ends and wakes in the
// frame an effect starts; the mixer holds that effect from its first sample
// until the context asks for samples again, so nothing of it is lost.
#pragma once

namespace web {

class SoundSleep {
  public:
    static constexpr double kGraceSeconds = 1.0;

    // The output was just opened, running.
    void opened(double nowSeconds);
    // After each of the game's frames: wakes or sleeps the page's output.
    void afterFrame(bool effectsPlaying, double nowSeconds);

  private:
    bool open_ = false;
    bool awake_ = false;
    double lastSound_ = 0;
};

}  // namespace web
