#include "host/desktop/activity/HostCallLog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/NamedCase.h"

namespace desktop {

// Readable failure messages: [name, signature, args...] x times.
void PrintTo(const HostCallRecord& call, std::ostream* out) {
    *out << '[' << call.name << ", " << call.signature;
    for (const bridge::HostArg& arg : call.args) {
        *out << ", ";
        std::visit([out](const auto& v) { *out << testing::PrintToString(v); }, arg);
    }
    *out << "] x" << call.times;
}

namespace {

using Args = std::vector<bridge::HostArg>;
using test_support::PrintTo;

struct Call {
    std::string name;
    std::string signature;
    Args args;
};

const Call kPoll{"onCB_RewardStatus", "()I", {}};
const Call kReady{"onCB_HasReward", "()I", {}};
const Call kShow{"onCB_Show", "()V", {}};
const Call kBannerOn{"onAdmobVisibled", "(Z)V", {true}};
const Call kBannerOff{"onAdmobVisibled", "(Z)V", {false}};
const Call kReport1{"onReportAchievement", "(ILjava/lang/String;I)V", {1, std::string("all"), 1}};
const Call kReport2{"onReportAchievement", "(ILjava/lang/String;I)V", {2, std::string("all"), 1}};

HostCallRecord kept(const Call& call, std::int64_t times) {
    return {call.name, call.signature, call.args, times};
}

struct LogCase {
    const char* name;
    std::size_t maxRecords;
    std::vector<Call> calls;
    std::vector<HostCallRecord> kept;
    std::int64_t droppedCalls;
};

std::vector<Call> repeated(const std::vector<Call>& run, int count) {
    std::vector<Call> calls;
    for (int i = 0; i < count; ++i) {
        calls.insert(calls.end(), run.begin(), run.end());
    }
    return calls;
}

const LogCase kLogCases[] = {
    {"NothingCalled", 4, {}, {}, 0},
    {"OneCall", 4, {kBannerOn}, {kept(kBannerOn, 1)}, 0},
    {"RepeatsInARowAreOneRecord", 4, repeated({kPoll}, 3), {kept(kPoll, 3)}, 0},
    {"AnotherArgumentIsAnotherRecord",
     4,
     {kBannerOn, kBannerOff, kBannerOff},
     {kept(kBannerOn, 1), kept(kBannerOff, 2)},
     0},
    {"OnlyTheFirstArgumentDiffers",
     4,
     {kReport1, kReport2, kReport1},
     {kept(kReport1, 1), kept(kReport2, 1), kept(kReport1, 1)},
     0},
    {"SameValueOfAnotherTypeIsAnotherRecord",
     4,
     {{"m", "(I)V", {1}}, {"m", "(I)V", {true}}},
     {HostCallRecord{"m", "(I)V", {1}, 1}, HostCallRecord{"m", "(I)V", {true}, 1}},
     0},
    {"SameNameWithAnotherSignatureIsAnotherRecord",
     4,
     {kShow, {"onCB_Show", "()I", {}}},
     {kept(kShow, 1), HostCallRecord{"onCB_Show", "()I", {}, 1}},
     0},
    {"ARepeatAfterAnotherCallStartsANewRecord",
     4,
     {kPoll, kPoll, kShow, kPoll},
     {kept(kPoll, 2), kept(kShow, 1), kept(kPoll, 1)},
     0},
    {"PastTheCapTheOldestRecordGoes",
     2,
     {kBannerOn, kShow, kPoll},
     {kept(kShow, 1), kept(kPoll, 1)},
     1},
    {"ADroppedRecordCountsEveryCallItHeld",
     2,
     {kPoll, kPoll, kPoll, kShow, kBannerOn},
     {kept(kShow, 1), kept(kBannerOn, 1)},
     3},
    {"RepeatsAtTheCapDropNothing",
     2,
     {kShow, kPoll, kPoll, kPoll},
     {kept(kShow, 1), kept(kPoll, 3)},
     0},
    {"AlternatingPollsStayBounded",
     3,
     repeated({kReady, kPoll}, 10),
     {kept(kPoll, 1), kept(kReady, 1), kept(kPoll, 1)},
     17},
    {"ACapOfZeroKeepsTheLastRecord", 0, {kShow, kPoll, kPoll}, {kept(kPoll, 2)}, 1},
};

class HostCallLogTest : public testing::TestWithParam<LogCase> {};

TEST_P(HostCallLogTest, KeepsRunsOfRepeatsAndTheNewestRecords) {
    HostCallLog log(GetParam().maxRecords);
    for (const Call& call : GetParam().calls) {
        log.record(call.name, call.signature, call.args);
    }
    const std::vector<HostCallRecord> records(log.records().begin(), log.records().end());
    EXPECT_EQ(records, GetParam().kept);
    EXPECT_EQ(log.droppedCalls(), GetParam().droppedCalls);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostCallLogTest, testing::ValuesIn(kLogCases),
                         test_support::CaseName{});

TEST(HostCallLogCount, CountsTheCallsOfAMethodAmongTheKeptRecords) {
    HostCallLog log(3);
    for (const Call& call : {kShow, kPoll, kPoll, kReady, kPoll, kReady, kReady}) {
        log.record(call.name, call.signature, call.args);
    }
    EXPECT_EQ(log.timesCalled("onCB_RewardStatus"), 1);  // the first two went with their record
    EXPECT_EQ(log.timesCalled("onCB_HasReward"), 3);
    EXPECT_EQ(log.timesCalled("onCB_Show"), 0);
    EXPECT_EQ(log.droppedCalls(), 3);
}

}  // namespace
}  // namespace desktop
