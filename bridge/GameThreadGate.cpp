#include "bridge/GameThreadGate.h"

#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace bridge {
namespace {

struct Gate {
    // Recursive: a task run at once may call another native on its thread.
    std::recursive_mutex mutex;
    bool running = false;
    std::thread::id gameThread;
    std::deque<GameTask> waiting;
};

Gate& gate() {
    static Gate instance;
    return instance;
}

// Everything waiting, taken off the queue under the lock.
std::deque<GameTask> takeWaiting(Gate& g) {
    std::lock_guard lock(g.mutex);
    return std::exchange(g.waiting, {});
}

}  // namespace

void runWithGame(GameTask task) {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    if (g.running && std::this_thread::get_id() != g.gameThread) {
        g.waiting.push_back(std::move(task));
        return;
    }
    task();
}

bool runUnlessGameRuns(const GameTask& task) {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    if (g.running) {
        return false;
    }
    task();
    return true;
}

bool runWhileGameRuns(const GameTask& task) {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    if (!g.running) {
        return false;
    }
    task();
    return true;
}

bool beginGameRun() {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    if (g.running) {
        return false;
    }
    g.running = true;
    g.gameThread = std::this_thread::get_id();
    return true;
}

void runHandedOverTasks() {
    // Outside the lock: a task may make host calls that take a while, and
    // the host's threads keep handing over meanwhile.
    for (GameTask& task : takeWaiting(gate())) {
        task();
    }
}

void endGameRun(const GameTask& lastly) {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    while (!g.waiting.empty()) {
        GameTask task = std::move(g.waiting.front());
        g.waiting.pop_front();
        task();
    }
    if (lastly) {
        lastly();
    }
    g.running = false;
    g.gameThread = {};
}

bool gameRunGoing() {
    Gate& g = gate();
    std::lock_guard lock(g.mutex);
    return g.running;
}

}  // namespace bridge
