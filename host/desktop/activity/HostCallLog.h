// The log of host method calls the desktop host keeps for the state dump.
// The game polls some host methods every frame, so the log stays bounded:
// a call that repeats the one before it (same method and arguments) only
// counts up that record's `times`, and past kMaxRecords records the oldest
// are dropped, with the number of calls they stood for kept in
// droppedCalls(). A repeated call allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HostInterface.h"

namespace desktop {

// One host method call, or a run of identical ones in a row: [name,
// signature, arguments...] in the dump, with {"times": k} when k > 1.
struct HostCallRecord {
    std::string name;
    std::string signature;
    std::vector<bridge::HostArg> args;
    std::int64_t times = 1;  // how many times it was made in a row

    bool operator==(const HostCallRecord&) const = default;
};

class HostCallLog {
  public:
    static constexpr std::size_t kMaxRecords = 4096;

    // `maxRecords` below 1 keeps one record.
    explicit HostCallLog(std::size_t maxRecords = kMaxRecords);

    void record(std::string_view name, std::string_view signature,
                std::span<const bridge::HostArg> args);

    // The kept records, oldest first.
    const std::deque<HostCallRecord>& records() const { return records_; }
    // Calls whose records were dropped to keep the log bounded (a dropped
    // record counts its `times`).
    std::int64_t droppedCalls() const { return droppedCalls_; }
    // Calls of the method `name` among the kept records.
    std::int64_t timesCalled(std::string_view name) const;

  private:
    std::size_t maxRecords_;
    std::deque<HostCallRecord> records_;
    std::int64_t droppedCalls_ = 0;
};

}  // namespace desktop
