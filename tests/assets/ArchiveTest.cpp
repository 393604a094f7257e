// Resources.zip: every entry AES-256 encrypted, readable with the build
// setting's password and with no other, and none hidden by a loose file.
#include <gtest/gtest.h>
#include <pexiro/BuildSettings.h>
#include <zip.h>

#include "tests/assets/BuiltData.h"
#include "tests/assets/TestPaths.h"

namespace assets_test {
namespace {

const std::filesystem::path kArchive = kResourceRoot / "Resources.zip";

class ArchiveTest : public testing::Test {
  protected:
    BuiltData data_{kResourceRoot, pexiro::settings::kArchivePassword};
};

TEST_F(ArchiveTest, EveryEntryReadsWithTheBuildPassword) {
    ASSERT_TRUE(data_.hasArchive());
    EXPECT_FALSE(data_.archiveEntries().empty());
    EXPECT_TRUE(EveryEntryReads(kArchive, pexiro::settings::kArchivePassword));
}

TEST_F(ArchiveTest, NoEntryReadsWithAnotherPassword) {
    std::string nearMiss = pexiro::settings::kArchivePassword;
    nearMiss.back() = nearMiss.back() == 'x' ? 'y' : 'x';
    for (const std::string& wrong : {std::string(), nearMiss, std::string("password")}) {
        const BuiltData other(kResourceRoot, wrong);
        for (const std::string& entry : data_.archiveEntries()) {
            EXPECT_FALSE(other.readEntry(entry)) << entry << " opens with \"" << wrong << "\"";
        }
    }
}

TEST_F(ArchiveTest, EveryEntryIsAes256Encrypted) {
    int error = 0;
    zip* archive = zip_open(kArchive.c_str(), ZIP_RDONLY, &error);
    ASSERT_TRUE(archive);
    for (const std::string& entry : data_.archiveEntries()) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        ASSERT_EQ(zip_stat(archive, entry.c_str(), 0, &stat), 0) << entry;
        EXPECT_EQ(stat.encryption_method, ZIP_EM_AES_256) << entry;
    }
    zip_discard(archive);
}

TEST_F(ArchiveTest, NoEntryIsHiddenByALooseFile) {
    // A loose file wins over the entry at the same place; a stale copy left
    // in the resource root would quietly replace what the archive holds.
    for (const std::string& entry : data_.archiveEntries()) {
        EXPECT_FALSE(std::filesystem::exists(kResourceRoot / entry)) << entry;
        const std::string name = std::filesystem::path(entry).filename().string();
        const std::string folder = std::filesystem::path(entry).parent_path().generic_string();
        EXPECT_EQ(data_.locate(name, {folder}), entry);
    }
}

}  // namespace
}  // namespace assets_test
