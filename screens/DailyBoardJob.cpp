#include "screens/DailyBoardJob.h"

#include <utility>

#include "engine/core/WorkerThreads.h"

DailyBoardJob::~DailyBoardJob() {
    Join();
}

void DailyBoardJob::Join() {
    if (worker_.joinable()) {
        worker_.join();
    }
}

void DailyBoardJob::Start(int dayNumber, daily::Difficulty difficulty, int n) {
    Join();
    dayNumber_ = dayNumber;
    difficulty_ = difficulty;
    n_ = n;
    result_.reset();
    done_ = false;
    polls_ = 0;
    running_ = true;
    if constexpr (engine::kWorkerThreads) {
        worker_ = std::thread([this] {
            result_ = levels::MakeDailyBoard(dayNumber_, difficulty_, n_);
            done_ = true;
        });
    }
}

bool DailyBoardJob::Poll(std::optional<levels::DailyBoard>& board) {
    if (!running_) {
        return false;
    }
    ++polls_;
    if constexpr (engine::kWorkerThreads) {
        if (!done_ && polls_ < kJoinAfterPolls) {
            return false;
        }
        Join();
    } else {
        if (polls_ < 2) {
            return false;
        }
        result_ = levels::MakeDailyBoard(dayNumber_, difficulty_, n_);
    }
    running_ = false;
    board = std::move(result_);
    result_.reset();
    return true;
}
