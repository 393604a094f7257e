#include "bridge/AppEntry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/DebugLog.h"
#include "engine/platform/Application.h"

namespace bridge_test {
namespace {

// Logs its own construction and destruction, numbered.
class RecordingApp final : public engine::Application {
  public:
    RecordingApp(std::vector<std::string>& events, int number) : events_(events), number_(number) {
        events_.push_back("create " + std::to_string(number_));
    }
    ~RecordingApp() override { events_.push_back("delete " + std::to_string(number_)); }
    bool launchFinished() override { return true; }
    void enteredBackground() override {}
    void enteringForeground() override {}
    int number() const { return number_; }

  private:
    std::vector<std::string>& events_;
    int number_;
};

class AppEntryTest : public testing::Test {
  protected:
    void SetUp() override {
        bridge::setDebugLogSink([this](std::string_view tag, std::string_view text) {
            logLines.push_back(std::string(tag) + ": " + std::string(text));
        });
        bridge::setApplicationFactory(
            [this] { return std::make_shared<RecordingApp>(events, ++created); });
    }

    void TearDown() override {
        bridge::releaseApplication();
        bridge::setApplicationFactory({});
        bridge::setDebugLogSink({});
    }

    int currentNumber() const {
        return static_cast<RecordingApp*>(bridge::currentApplication())->number();
    }

    std::vector<std::string> events;
    std::vector<std::string> logLines;
    int created = 0;
};

TEST_F(AppEntryTest, CreatesTheApplicationAndLogsOneLineUnderMain) {
    pexiro_app_init();
    EXPECT_EQ(events, std::vector<std::string>{"create 1"});
    ASSERT_NE(bridge::currentApplication(), nullptr);
    EXPECT_EQ(currentNumber(), 1);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].rfind("main: ", 0), 0u);
}

TEST_F(AppEntryTest, SecondEntryDeletesThePreviousObjectBeforeCreatingTheNext) {
    pexiro_app_init();
    pexiro_app_init();
    EXPECT_EQ(events, (std::vector<std::string>{"create 1", "delete 1", "create 2"}));
    EXPECT_EQ(currentNumber(), 2);
    EXPECT_EQ(logLines.size(), 2u);
    bridge::releaseApplication();
    EXPECT_EQ(events.back(), "delete 2");
    EXPECT_EQ(bridge::currentApplication(), nullptr);
}

TEST_F(AppEntryTest, WithoutFactoryTheEntryOnlyDeletesThePreviousObject) {
    pexiro_app_init();
    bridge::setApplicationFactory({});
    pexiro_app_init();
    EXPECT_EQ(events, (std::vector<std::string>{"create 1", "delete 1"}));
    EXPECT_EQ(bridge::currentApplication(), nullptr);
    EXPECT_EQ(logLines.size(), 2u);
}

}  // namespace
}  // namespace bridge_test
