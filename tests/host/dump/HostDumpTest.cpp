#include "host/desktop/activity/HostDump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

struct Call {
    std::string name;
    std::string signature;
    std::vector<bridge::HostArg> args;
};

struct CallLogCase {
    const char* name;
    std::size_t maxRecords;
    std::vector<Call> calls;
    std::string json;
};

const Call kPoll{"onCB_RewardStatus", "()I", {}};
const Call kShow{"onCB_ShowReward", "()V", {}};
const Call kReport{"onReportAchievement", "(ILjava/lang/String;I)V", {50, std::string("a"), 1}};

const CallLogCase kCallLogCases[] = {
    {"Empty", 4, {}, "{\n  \"calls\": []\n}"},
    {"ACallMadeOnceIsThePlainArray",
     4,
     {kShow, {"onAdmobVisibled", "(Z)V", {true}}},
     "{\n"
     "  \"calls\": [\n"
     "    [\"onCB_ShowReward\", \"()V\"],\n"
     "    [\"onAdmobVisibled\", \"(Z)V\", true]\n"
     "  ]\n"
     "}"},
    {"RepeatsEndInTheirCount",
     4,
     {kPoll, kPoll, kPoll, kReport, kReport},
     "{\n"
     "  \"calls\": [\n"
     "    [\"onCB_RewardStatus\", \"()I\", {\"times\": 3}],\n"
     "    [\"onReportAchievement\", \"(ILjava/lang/String;I)V\", 50, \"a\", 1, {\"times\": 2}]\n"
     "  ]\n"
     "}"},
    {"DroppedCallsAreCountedAfterTheList",
     1,
     {kPoll, kPoll, kShow},
     "{\n"
     "  \"calls\": [\n"
     "    [\"onCB_ShowReward\", \"()V\"]\n"
     "  ],\n"
     "  \"callsDropped\": 2\n"
     "}"},
};

class CallLogDumpTest : public testing::TestWithParam<CallLogCase> {};

TEST_P(CallLogDumpTest, WritesEachRecordWithItsCount) {
    HostCallLog log(GetParam().maxRecords);
    for (const Call& call : GetParam().calls) {
        log.record(call.name, call.signature, call.args);
    }
    JsonWriter out;
    out.beginObject();
    writeCallLog(out, log);
    out.endObject();
    EXPECT_EQ(out.str(), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Cases, CallLogDumpTest, testing::ValuesIn(kCallLogCases),
                         test_support::CaseName{});

}  // namespace
}  // namespace desktop
