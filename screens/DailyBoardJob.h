// Makes one board of the day off the frame: MakeDailyBoard takes up to tens
// of milliseconds, so in a build with threads it runs on a worker and the
// main layer polls once a frame. A browser build without threads makes it in
// place, but only at the second poll, so that the "preparing" text put up
// with the request is drawn for at least one frame first.
//
// A worker still busy after kJoinAfterPolls polls is waited for: on a
// display that is a second of frames, far past any board's time, and on the
// headless virtual clock (frames as fast as the machine goes) it keeps a
// script's timing the same on every run.
#pragma once

#include <atomic>
#include <optional>
#include <thread>

#include "puzzle/levels/DailyBoards.h"

class DailyBoardJob {
  public:
    static constexpr int kJoinAfterPolls = 60;

    DailyBoardJob() = default;
    DailyBoardJob(const DailyBoardJob&) = delete;
    DailyBoardJob& operator=(const DailyBoardJob&) = delete;
    ~DailyBoardJob();

    // Starts making board `n` of the day and difficulty; a job already
    // running is waited for and its board dropped.
    void Start(int dayNumber, daily::Difficulty difficulty, int n);
    bool Running() const { return running_; }

    // Once a frame while running: true when the job has ended, with its
    // board in `board` (nothing when no candidate passed).
    bool Poll(std::optional<levels::DailyBoard>& board);

  private:
    void Join();

    std::thread worker_;
    std::atomic<bool> done_{false};
    std::optional<levels::DailyBoard> result_;
    bool running_ = false;
    int polls_ = 0;
    int dayNumber_ = 0;
    daily::Difficulty difficulty_ = daily::Difficulty::Easy;
    int n_ = 0;
};
