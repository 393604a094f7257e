#include "host/desktop/activity/HostCallLog.h"

#include <algorithm>

namespace desktop {

HostCallLog::HostCallLog(std::size_t maxRecords)
    : maxRecords_(std::max<std::size_t>(maxRecords, 1)) {}

void HostCallLog::record(std::string_view name, std::string_view signature,
                         std::span<const bridge::HostArg> args) {
    if (!records_.empty()) {
        HostCallRecord& last = records_.back();
        if (last.name == name && last.signature == signature &&
            std::equal(last.args.begin(), last.args.end(), args.begin(), args.end())) {
            ++last.times;
            return;
        }
    }
    if (records_.size() == maxRecords_) {
        droppedCalls_ += records_.front().times;
        records_.pop_front();
    }
    records_.push_back({std::string(name), std::string(signature),
                        std::vector<bridge::HostArg>(args.begin(), args.end())});
}

std::int64_t HostCallLog::timesCalled(std::string_view name) const {
    std::int64_t count = 0;
    for (const HostCallRecord& call : records_) {
        count += call.name == name ? call.times : 0;
    }
    return count;
}

}  // namespace desktop
