#include "host/desktop/app/HostOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/desktop/app/DesktopHost.h"
#include "host/desktop/app/ResourceRoot.h"
#include "tests/support/NamedCase.h"

namespace desktop {
namespace {

using test_support::PrintTo;

ParsedCommandLine parse(const std::vector<std::string>& args) {
    std::vector<std::string_view> views(args.begin(), args.end());
    return parseCommandLine(views);
}

struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    std::function<void(const HostOptions&)> check;
};

class GoodCommandLineTest : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLineTest, SetsTheOptions) {
    const ParsedCommandLine parsed = parse(GetParam().args);
    ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Run) << parsed.error;
    GetParam().check(parsed.options);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, GoodCommandLineTest,
    testing::Values(GoodCase{"defaults",
                             {},
                             [](const HostOptions& o) {
                                 EXPECT_FALSE(o.headless);
                                 EXPECT_EQ(o.width, 540);
                                 EXPECT_EQ(o.height, 960);
                                 EXPECT_FALSE(o.dataFolder);
                                 EXPECT_FALSE(o.language);
                                 EXPECT_FALSE(o.epochSeconds);
                                 EXPECT_FALSE(o.scriptPath);
                                 EXPECT_TRUE(o.adsAvailable);
                                 EXPECT_TRUE(o.missingHostMethods.empty());
                                 EXPECT_EQ(o.resourceRoot, defaultResourceRoot());
                                 EXPECT_EQ(o.resourceRoot.back(), '/');
                             }},
                    GoodCase{"headless and size",
                             {"--headless", "--size", "1080x1920"},
                             [](const HostOptions& o) {
                                 EXPECT_TRUE(o.headless);
                                 EXPECT_EQ(o.width, 1080);
                                 EXPECT_EQ(o.height, 1920);
                             }},
                    GoodCase{"smallest and largest sides",
                             {"--size", "16x8192"},
                             [](const HostOptions& o) {
                                 EXPECT_EQ(o.width, 16);
                                 EXPECT_EQ(o.height, 8192);
                             }},
                    GoodCase{"data folder gets a separator",
                             {"--data", "/tmp/px"},
                             [](const HostOptions& o) { EXPECT_EQ(o.dataFolder, "/tmp/px/"); }},
                    GoodCase{"data folder keeps its separator",
                             {"--data", "rel/dir/"},
                             [](const HostOptions& o) { EXPECT_EQ(o.dataFolder, "rel/dir/"); }},
                    GoodCase{"resources",
                             {"--resources", "/"},
                             [](const HostOptions& o) { EXPECT_EQ(o.resourceRoot, "/"); }},
                    GoodCase{"language tags",
                             {"--language", "zh-Hant"},
                             [](const HostOptions& o) { EXPECT_EQ(o.language, "zh-Hant"); }},
                    GoodCase{"locale name",
                             {"--language", "zh_TW.UTF-8"},
                             [](const HostOptions& o) { EXPECT_EQ(o.language, "zh_TW.UTF-8"); }},
                    GoodCase{"epoch",
                             {"--epoch", "1700000000"},
                             [](const HostOptions& o) { EXPECT_EQ(o.epochSeconds, 1700000000); }},
                    GoodCase{"epoch zero",
                             {"--epoch", "0"},
                             [](const HostOptions& o) { EXPECT_EQ(o.epochSeconds, 0); }},
                    GoodCase{"script",
                             {"--script", "play.txt"},
                             [](const HostOptions& o) { EXPECT_EQ(o.scriptPath, "play.txt"); }},
                    GoodCase{"package name, any characters",
                             {"--package-name", "com.ex\xC3\xA4mple.\xF0\x9F\x98\x80"},
                             [](const HostOptions& o) {
                                 EXPECT_EQ(o.packageName, "com.ex\xC3\xA4mple.\xF0\x9F\x98\x80");
                             }},
                    GoodCase{"no ads",
                             {"--no-ads"},
                             [](const HostOptions& o) { EXPECT_FALSE(o.adsAvailable); }},
                    GoodCase{"missing host methods accumulate",
                             {"--host-missing", "onCB_Show,onCB_RewardStatus", "--host-missing",
                              "onCallOpenUrl"},
                             [](const HostOptions& o) {
                                 EXPECT_EQ(o.missingHostMethods,
                                           (std::set<std::string, std::less<>>{
                                               "onCB_Show", "onCB_RewardStatus", "onCallOpenUrl"}));
                             }},
                    GoodCase{"a window draws with gl by default",
                             {},
                             [](const HostOptions& o) {
                                 EXPECT_EQ(rendererKind(o), engine::RendererKind::Accelerated);
                             }},
                    GoodCase{"a headless run draws in software by default",
                             {"--headless"},
                             [](const HostOptions& o) {
                                 EXPECT_EQ(rendererKind(o), engine::RendererKind::Software);
                             }},
                    GoodCase{"gl asked for headless",
                             {"--headless", "--renderer", "gl"},
                             [](const HostOptions& o) {
                                 EXPECT_EQ(rendererKind(o), engine::RendererKind::Accelerated);
                             }},
                    GoodCase{"software asked for a window",
                             {"--renderer", "software"},
                             [](const HostOptions& o) {
                                 EXPECT_EQ(rendererKind(o), engine::RendererKind::Software);
                             }},
                    GoodCase{"the last value wins",
                             {"--size", "100x200", "--size", "300x400"},
                             [](const HostOptions& o) {
                                 EXPECT_EQ(o.width, 300);
                                 EXPECT_EQ(o.height, 400);
                             }}),
    test_support::CaseName{});

struct BadCase {
    std::string name;  // the arguments, spaced
    std::vector<std::string> args;
    const char* message;  // part of the error
};

BadCase bad(std::vector<std::string> args, const char* message) {
    std::string name;
    for (std::size_t i = 0; i < args.size(); ++i) {
        name += (i == 0 ? "" : " ") + args[i];
    }
    return {name, std::move(args), message};
}

class BadCommandLineTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLineTest, IsRefusedWithAMessage) {
    const ParsedCommandLine parsed = parse(GetParam().args);
    EXPECT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Error);
    EXPECT_NE(parsed.error.find(GetParam().message), std::string::npos) << parsed.error;
}

INSTANTIATE_TEST_SUITE_P(
    Flags, BadCommandLineTest,
    testing::Values(
        bad({"--window"}, "unknown flag '--window'"), bad({"headless"}, "unknown flag 'headless'"),
        bad({"--size=540x960"}, "unknown flag"), bad({"--size"}, "--size needs a value"),
        bad({"--size", "540"}, "WxH"), bad({"--size", "540x"}, "WxH"),
        bad({"--size", "x960"}, "WxH"), bad({"--size", "540X960"}, "WxH"),
        bad({"--size", "540x960x2"}, "WxH"), bad({"--size", "-540x960"}, "--size"),
        bad({"--size", "15x960"}, "16 to 8192"), bad({"--size", "540x8193"}, "16 to 8192"),
        bad({"--size", "99999999999x960"}, "WxH"), bad({"--data", ""}, "--data takes a folder"),
        bad({"--resources", "/no/such/folder"}, "not a folder"),
        bad({"--language", ""}, "--language"), bad({"--language", "en US"}, "--language"),
        bad({"--language", "en;rm"}, "--language"), bad({"--epoch", "soon"}, "--epoch"),
        bad({"--epoch", "1.5"}, "--epoch"), bad({"--epoch", "-1"}, "--epoch"),
        bad({"--epoch", "253402300800"}, "--epoch"), bad({"--script", ""}, "--script takes a file"),
        bad({"--package-name", ""}, "--package-name takes a name"),
        bad({"--renderer", "vulkan"}, "--renderer takes gl or software"),
        bad({"--renderer", "GL"}, "--renderer takes gl or software"),
        bad({"--host-missing", "onNothing"}, "not a host method: 'onNothing'"),
        bad({"--host-missing", "onCB_Show,"}, "not a host method: ''"),
        bad({"--host-missing", ""}, "not a host method"),
        bad({"--headless", "--bogus", "--help"}, "unknown flag '--bogus'")),
    test_support::CaseName{});

TEST(CommandLineTest, HelpWinsOverWhatFollows) {
    EXPECT_EQ(parse({"--headless", "--help", "--bogus"}).outcome, ParsedCommandLine::Outcome::Help);
}

TEST(CommandLineTest, UsageNamesEveryFlag) {
    const std::string usage = usageText("pexiro");
    for (const char* flag :
         {"--headless", "--size WxH", "--data DIR", "--resources DIR", "--language CODE",
          "--epoch SECONDS", "--script FILE", "--no-ads", "--host-missing NAME,...",
          "--renderer gl|software", "--package-name NAME", "--help"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

// The program's exit codes for a command line it refuses before starting.
int runWith(std::vector<std::string> args) {
    std::string program = "pexiro";
    std::vector<char*> argv{program.data()};
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    return runDesktopHost(static_cast<int>(argv.size()), argv.data());
}

TEST(DesktopHostExitTest, BadFlagPrintsUsageOnStderrAndExitsWithTwo) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runWith({"--size", "big"}), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("pexiro: --size takes WxH"), std::string::npos) << err;
    EXPECT_NE(err.find("usage: pexiro"), std::string::npos) << err;
}

TEST(DesktopHostExitTest, HelpPrintsUsageOnStdoutAndExitsWithZero) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(runWith({"--help"}), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("usage: pexiro"), std::string::npos);
}

TEST(DesktopHostExitTest, BadScriptIsReportedWithItsLineBeforeAnythingStarts) {
    const std::filesystem::path script =
        std::filesystem::temp_directory_path() / "pexiro-bad-script.txt";
    { std::ofstream(script) << "wait 1\n# fine so far\ntap 1\n"; }
    testing::internal::CaptureStderr();
    EXPECT_EQ(runWith({"--headless", "--script", script.string()}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find(script.string() + ":3: "),
              std::string::npos);
    std::filesystem::remove(script);
}

TEST(DesktopHostExitTest, UnreadableScriptExitsWithTwo) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runWith({"--headless", "--script", "/no/such/script.txt"}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read the script"),
              std::string::npos);
}

}  // namespace
}  // namespace desktop
