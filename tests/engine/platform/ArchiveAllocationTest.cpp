// Damaged archives and memory. A directory that announces far more data than
// the file holds: reading the entry fails with a reason and never reserves
// the announced size. A directory that flags an entry with an encryption
// method libzip lacks: the entry is refused with a reason (and, under the
// asan preset, LeakSanitizer finds nothing left behind). This program counts
// its allocations to know the largest single one, so it is a program of its
// own.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/ResourceArchive.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/TestArchive.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/NamedCase.h"

namespace {

using pexiro::testing::ArchiveEntry;
using pexiro::testing::largestAllocation;
using pexiro::testing::resetLargestAllocation;
using pexiro::testing::TempDir;
using pexiro::testing::writeArchive;
using test_support::PrintTo;

constexpr const char* kPassword = "Px4r!9Qz";
constexpr std::uint32_t kAnnounced = 200u << 20;

// A field of an entry's two headers: where it sits in the local header and
// in the central directory record, and how many bytes it has.
struct HeaderField {
    std::size_t local;
    std::size_t central;
    std::size_t width;
};
constexpr HeaderField kFlags{6, 8, 2};
constexpr HeaderField kUncompressedSize{22, 24, 4};

// Replaces `field` of `entry` by change(old value) in both of its headers,
// so that the archive stays self-consistent.
template <typename Change>
void editField(std::string& zip, const std::string& entry, HeaderField field, Change change) {
    struct Header {
        const char* signature;
        std::size_t nameLengthAt, nameAt, fieldAt;
    };
    const auto readLittleEndian = [&zip](std::size_t at, std::size_t width) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= std::uint32_t{static_cast<unsigned char>(zip[at + i])} << (8 * i);
        }
        return value;
    };
    for (const Header h :
         {Header{"PK\x03\x04", 26, 30, field.local}, Header{"PK\x01\x02", 28, 46, field.central}}) {
        for (std::size_t at = zip.find(h.signature); at != std::string::npos;
             at = zip.find(h.signature, at + 4)) {
            const std::size_t length = readLittleEndian(at + h.nameLengthAt, 2);
            if (zip.compare(at + h.nameAt, length, entry) != 0) {
                continue;
            }
            const std::uint32_t value = change(readLittleEndian(at + h.fieldAt, field.width));
            for (std::size_t i = 0; i < field.width; ++i) {
                zip[at + h.fieldAt + i] = static_cast<char>(value >> (8 * i));
            }
        }
    }
}

std::string noise(std::size_t size) {
    std::mt19937 random(11);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);  // incompressible: the entry is stored
    }
    return bytes;
}

// Writes the entries as "Resources.zip" in `dir`, then changes one field of
// `entry`'s headers; returns the archive's path.
template <typename Change>
std::string damagedArchive(const TempDir& dir, const std::vector<ArchiveEntry>& entries,
                           zip_uint16_t encryption, const std::string& entry, HeaderField field,
                           Change change) {
    const std::string path = dir.file("Resources.zip");
    EXPECT_TRUE(writeArchive(path, entries, kPassword, encryption));
    std::string zip = dir.read("Resources.zip");
    editField(zip, entry, field, change);
    return dir.write("Resources.zip", zip);
}

struct OverclaimCase {
    const char* name;
    zip_uint16_t encryption;
    std::string contents;
};

class OverclaimedEntry : public ::testing::TestWithParam<OverclaimCase> {};

TEST_P(OverclaimedEntry, FailsWithAReasonWithoutReservingTheAnnouncedSize) {
    const OverclaimCase& c = GetParam();
    TempDir dir;
    const std::string path =
        damagedArchive(dir, {{"Data/StringEN.txt", c.contents}}, c.encryption, "Data/StringEN.txt",
                       kUncompressedSize, [](std::uint32_t) { return kAnnounced; });

    std::string error;
    const auto archive = engine::ResourceArchive::open(path, kPassword, error);
    ASSERT_NE(archive, nullptr) << error;
    resetLargestAllocation();
    EXPECT_FALSE(archive->read("Data/StringEN.txt", error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error, "No error");  // a reason, not libzip's text for no fault
    EXPECT_LT(largestAllocation(), std::size_t{1} << 20);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, OverclaimedEntry,
    ::testing::Values(OverclaimCase{"AesDeflated", ZIP_EM_AES_256, std::string(3000, 't')},
                      OverclaimCase{"AesStored", ZIP_EM_AES_256, noise(3000)},
                      OverclaimCase{"PlainDeflated", ZIP_EM_NONE, std::string(3000, 't')},
                      OverclaimCase{"PlainStored", ZIP_EM_NONE, noise(3000)},
                      OverclaimCase{"TraditionalDeflated", ZIP_EM_TRAD_PKWARE,
                                    std::string(3000, 't')}),
    test_support::CaseName{});

// Bit 6 of the general-purpose flags: "strong encryption", a method libzip
// does not implement.
constexpr std::uint32_t kStrongEncryption = 0x40;

struct StrongEncryptionCase {
    const char* name;
    const char* flagged;  // the entry given the flag
    bool opens;           // the first encrypted entry, which open() tries, is not flagged
};

class StrongEncryptionEntry : public ::testing::TestWithParam<StrongEncryptionCase> {};

TEST_P(StrongEncryptionEntry, IsRefusedWithAReasonAndTheRestStaysReadable) {
    const StrongEncryptionCase& c = GetParam();
    TempDir dir;
    const std::string path = damagedArchive(
        dir, {{"first.txt", "first text"}, {"second.txt", "second text"}}, ZIP_EM_TRAD_PKWARE,
        c.flagged, kFlags, [](std::uint32_t flags) { return flags | kStrongEncryption; });

    std::string error;
    const auto archive = engine::ResourceArchive::open(path, kPassword, error);
    if (!c.opens) {
        EXPECT_EQ(archive, nullptr);
        EXPECT_EQ(error, "Encryption method not supported");
        return;
    }
    ASSERT_NE(archive, nullptr) << error;
    EXPECT_TRUE(archive->contains(c.flagged));
    EXPECT_FALSE(archive->read(c.flagged, error).has_value());
    EXPECT_EQ(error, "Encryption method not supported");
    const auto first = archive->read("first.txt", error);
    ASSERT_TRUE(first.has_value()) << error;
    EXPECT_EQ(std::string(first->begin(), first->end()), "first text");
}

INSTANTIATE_TEST_SUITE_P(Entries, StrongEncryptionEntry,
                         ::testing::Values(StrongEncryptionCase{"FirstEntry", "first.txt", false},
                                           StrongEncryptionCase{"LaterEntry", "second.txt", true}),
                         test_support::CaseName{});

}  // namespace
