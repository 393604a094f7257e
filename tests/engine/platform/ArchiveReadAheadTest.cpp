// Reading a resource archive ahead on a worker thread: what is planned, what
// is handed out, and what is left to the caller's own read.
#include "engine/platform/ArchiveReadAhead.h"

#include <gtest/gtest.h>

#include <chrono>   // the deadline for the worker
#include <cstdlib>  // std::exit in the ending program
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/TestArchive.h"

namespace {

using engine::ArchiveReadAhead;
using engine::ResourceArchive;
using pexiro::testing::ArchiveEntry;
using pexiro::testing::TempDir;

constexpr const char* kPassword = "Px4r!9Qz";

std::string text(const std::optional<std::vector<unsigned char>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

bool finishes(const ArchiveReadAhead& ahead) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ahead.done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ahead.done();
}

class ArchiveReadAheadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pexiro::testing::writeArchive(path_, kEntries, kPassword));
        std::string error;
        const auto archive = ResourceArchive::open(path_, kPassword, error);
        ASSERT_NE(archive, nullptr) << error;
        files_ = archive->files();
    }

    // 60, 200, 60 and 60 bytes: with at most 100 bytes an entry and 130 in
    // all, "first" and "second" are read ahead.
    const std::vector<ArchiveEntry> kEntries = {{"Data/first.txt", std::string(60, 'a')},
                                                {"Data/huge.bin", std::string(200, 'h')},
                                                {"Data/second.txt", std::string(60, 'b')},
                                                {"Data/third.txt", std::string(60, 'c')}};
    const ArchiveReadAhead::Limits kLimits{100, 130};
    TempDir dir_;
    const std::string path_ = dir_.file("Resources.zip");
    std::vector<ResourceArchive::FileEntry> files_;
};

TEST_F(ArchiveReadAheadTest, ArchiveListsItsFilesWithTheirSizes) {
    ASSERT_EQ(files_.size(), kEntries.size());
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        EXPECT_EQ(files_[i].name, kEntries[i].name);
        EXPECT_EQ(files_[i].size, kEntries[i].bytes.size());
    }
}

TEST_F(ArchiveReadAheadTest, HandsOutThePlannedEntriesOnce) {
    ArchiveReadAhead ahead(path_, kPassword, files_, kLimits);
    ASSERT_TRUE(finishes(ahead));
    EXPECT_EQ(text(ahead.take("Data/second.txt")), kEntries[2].bytes);
    EXPECT_EQ(text(ahead.take("Data/first.txt")), kEntries[0].bytes);
    EXPECT_EQ(text(ahead.take("Data/first.txt")), "<none>") << "handed out once";
    EXPECT_EQ(text(ahead.take("Data/huge.bin")), "<none>") << "over the entry limit";
    EXPECT_EQ(text(ahead.take("Data/third.txt")), "<none>") << "over the total limit";
    EXPECT_EQ(text(ahead.take("Data/missing.txt")), "<none>");
}

TEST_F(ArchiveReadAheadTest, AnEntryTakenEarlyIsTheCallersOrRight) {
    ArchiveReadAhead ahead(path_, kPassword, files_, kLimits);
    // Whether the worker got there first or not, nothing else is handed out.
    const std::string early = text(ahead.take("Data/second.txt"));
    EXPECT_TRUE(early == "<none>" || early == kEntries[2].bytes) << early;
    ASSERT_TRUE(finishes(ahead));
    EXPECT_EQ(text(ahead.take("Data/second.txt")), "<none>");
    EXPECT_EQ(text(ahead.take("Data/first.txt")), kEntries[0].bytes);
}

TEST_F(ArchiveReadAheadTest, WhatTheWorkerCannotReadIsLeftToTheCaller) {
    ArchiveReadAhead wrongPassword(path_, "wrong!!!", files_, kLimits);
    ArchiveReadAhead noFile(dir_.file("gone.zip"), kPassword, files_, kLimits);
    for (ArchiveReadAhead* ahead : {&wrongPassword, &noFile}) {
        ASSERT_TRUE(finishes(*ahead));
        EXPECT_EQ(text(ahead->take("Data/first.txt")), "<none>");
    }
}

TEST(ArchiveReadAheadExitTest, AProgramEndingWhileTheWorkerReadsEndsCleanly) {
    // Forty AES entries keep the worker busy (a key derivation each) when the
    // program ends; the crypto library's clean-up at exit must not run under it.
    TempDir dir;
    std::vector<ArchiveEntry> many;
    for (int i = 0; i < 40; ++i) {
        many.push_back({"Data/entry" + std::to_string(i) + ".txt", std::string(100, 'x')});
    }
    const std::string path = dir.file("Resources.zip");
    ASSERT_TRUE(pexiro::testing::writeArchive(path, many, kPassword));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::string error;
            const auto archive = ResourceArchive::open(path, kPassword, error);
            static ArchiveReadAhead* ahead =
                new ArchiveReadAhead(path, kPassword, archive->files());
            std::exit(ahead->done() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
