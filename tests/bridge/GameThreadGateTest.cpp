// The gate between the host's threads and the game's: at once without a run,
// handed to the game's thread during one, in order, nothing lost or raced.
#include "bridge/GameThreadGate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace bridge_test {
namespace {

// A run begun on a thread of its own, which drains the gate when told to.
class GameThread {
  public:
    GameThread() {
        thread_ = std::thread([this] {
            begun_ = bridge::beginGameRun();
            started_ = true;
            while (!stop_) {
                if (drain_.exchange(false)) {
                    bridge::runHandedOverTasks();
                    ++drains_;
                }
                std::this_thread::yield();
            }
            if (begun_) {
                bridge::endGameRun();
            }
        });
        while (!started_) {
            std::this_thread::yield();
        }
    }
    ~GameThread() { end(); }
    GameThread(const GameThread&) = delete;
    GameThread& operator=(const GameThread&) = delete;

    bool begun() const { return begun_; }
    // One frame's worth of handed-over tasks, run on the game's thread.
    void frame() {
        const int before = drains_;
        drain_ = true;
        while (drains_ == before) {
            std::this_thread::yield();
        }
    }
    void end() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    std::thread::id id() const { return thread_.get_id(); }

  private:
    std::thread thread_;
    std::atomic<bool> begun_ = false;
    std::atomic<bool> started_ = false;
    std::atomic<bool> stop_ = false;
    std::atomic<bool> drain_ = false;
    std::atomic<int> drains_ = 0;
};

TEST(GameThreadGateTest, WithoutARunATaskRunsAtOnceOnTheCallingThread) {
    std::thread::id ranOn;
    bridge::runWithGame([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(bridge::gameRunGoing());
    bool ran = false;
    EXPECT_TRUE(bridge::runUnlessGameRuns([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(GameThreadGateTest, DuringARunTasksWaitForTheGamesNextFrameInOrder) {
    GameThread game;
    ASSERT_TRUE(game.begun());
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 3; ++i) {
        bridge::runWithGame([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    EXPECT_TRUE(order.empty());
    game.frame();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const std::thread::id id : threads) {
        EXPECT_EQ(id, game.id());
    }
}

TEST(GameThreadGateTest, OneRunAtATimeAndNoSetUpDuringIt) {
    GameThread game;
    ASSERT_TRUE(game.begun());
    EXPECT_TRUE(bridge::gameRunGoing());
    EXPECT_FALSE(bridge::beginGameRun());
    bool ran = false;
    EXPECT_FALSE(bridge::runUnlessGameRuns([&] { ran = true; }));
    EXPECT_FALSE(ran);
    game.end();
    EXPECT_FALSE(bridge::gameRunGoing());
    EXPECT_TRUE(bridge::runUnlessGameRuns([&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST(GameThreadGateTest, TasksStillWaitingRunWhenTheRunEnds) {
    int ran = 0;
    {
        GameThread game;
        ASSERT_TRUE(game.begun());
        bridge::runWithGame([&] { ++ran; });
        bridge::runWithGame([&] { ++ran; });
        EXPECT_EQ(ran, 0);
    }
    EXPECT_EQ(ran, 2);
}

// A post to a run (a lifecycle event) either comes before the run's last
// clean-up, which drops it, or finds no run: never after the clean-up.
TEST(GameThreadGateTest, WhatRunsWhileTheRunGoesComesBeforeItsLastCleanUp) {
    std::atomic<int> posted = 0;
    std::atomic<int> postedAfterCleanUp = 0;
    std::atomic<bool> cleanedUp = false;
    std::atomic<bool> stop = false;
    std::thread host([&] {
        while (!stop) {
            bridge::runWhileGameRuns([&] {
                ++posted;
                if (cleanedUp) {
                    ++postedAfterCleanUp;
                }
            });
        }
    });
    for (int run = 0; run < 200; ++run) {
        cleanedUp = false;
        std::thread game([&] {
            ASSERT_TRUE(bridge::beginGameRun());
            // The host gets in at least once during each run.
            const int before = posted;
            while (posted == before) {
                std::this_thread::yield();
            }
            bridge::endGameRun([&] { cleanedUp = true; });
        });
        game.join();
    }
    stop = true;
    host.join();
    EXPECT_GE(posted, 200);
    EXPECT_EQ(postedAfterCleanUp, 0);
    EXPECT_FALSE(bridge::runWhileGameRuns([] { ADD_FAILURE() << "no run is going"; }));
}

TEST(GameThreadGateTest, ManyHostThreadsLoseNoTaskAndNeverRaceTheGame) {
    constexpr int kThreads = 8;
    constexpr int kTasksEach = 2000;
    int count = 0;  // plain: only ever touched on one thread at a time
    GameThread game;
    ASSERT_TRUE(game.begun());
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&] {
            for (int i = 0; i < kTasksEach; ++i) {
                bridge::runWithGame([&] { ++count; });
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        game.frame();
    }
    for (std::thread& host : hosts) {
        host.join();
    }
    game.end();
    EXPECT_EQ(count, kThreads * kTasksEach);
}

}  // namespace
}  // namespace bridge_test
