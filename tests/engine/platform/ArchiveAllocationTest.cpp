// A damaged archive whose directory announces far more data than the file
// holds: reading the entry fails with a reason and never reserves the
// announced size. This program replaces the global operator new to record
// the largest single allocation, so it is a program of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>  // std::malloc, std::free behind the counting operator new
#include <new>
#include <random>
#include <string>

#include "engine/platform/ResourceArchive.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/TestArchive.h"

namespace {

std::atomic<std::size_t> largestAllocation{0};

}  // namespace

void* operator new(std::size_t size) {
    std::size_t seen = largestAllocation.load();
    while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// Not inlined, so that the compiler does not pair the free() with a new
// expression at the call site and warn of a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using pexiro::testing::TempDir;
using pexiro::testing::writeArchive;

constexpr const char* kPassword = "Px4r!9Qz";
constexpr std::uint32_t kAnnounced = 200u << 20;

void putLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    }
}

// Sets the uncompressed size of `entry` in its local header and in the
// central directory alike, so that the archive stays self-consistent.
void announceSize(std::string& zip, const std::string& entry, std::uint32_t size) {
    struct Header {
        const char* signature;
        std::size_t nameLengthAt, nameAt, sizeAt;
    };
    for (const Header h : {Header{"PK\x03\x04", 26, 30, 22}, Header{"PK\x01\x02", 28, 46, 24}}) {
        for (std::size_t at = zip.find(h.signature); at != std::string::npos;
             at = zip.find(h.signature, at + 4)) {
            const auto length = static_cast<std::size_t>(
                static_cast<unsigned char>(zip[at + h.nameLengthAt]) |
                static_cast<unsigned char>(zip[at + h.nameLengthAt + 1]) << 8);
            if (zip.compare(at + h.nameAt, length, entry) == 0) {
                putLittleEndian32(zip, at + h.sizeAt, size);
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

struct OverclaimCase {
    const char* label;
    zip_uint16_t encryption;
    std::string contents;
};

void PrintTo(const OverclaimCase& c, std::ostream* out) {
    *out << c.label;
}

class OverclaimedEntry : public ::testing::TestWithParam<OverclaimCase> {};

TEST_P(OverclaimedEntry, FailsWithAReasonWithoutReservingTheAnnouncedSize) {
    const OverclaimCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.file("Resources.zip");
    ASSERT_TRUE(writeArchive(path, {{"Data/StringEN.txt", c.contents}}, kPassword, c.encryption));
    std::string zip = dir.read("Resources.zip");
    announceSize(zip, "Data/StringEN.txt", kAnnounced);
    dir.write("Resources.zip", zip);

    std::string error;
    const auto archive = engine::ResourceArchive::open(path, kPassword, error);
    ASSERT_NE(archive, nullptr) << error;
    largestAllocation = 0;
    EXPECT_FALSE(archive->read("Data/StringEN.txt", error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error, "No error");  // a reason, not libzip's text for no fault
    EXPECT_LT(largestAllocation.load(), std::size_t{1} << 20);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, OverclaimedEntry,
    ::testing::Values(OverclaimCase{"AesDeflated", ZIP_EM_AES_256, std::string(3000, 't')},
                      OverclaimCase{"AesStored", ZIP_EM_AES_256, noise(3000)},
                      OverclaimCase{"PlainDeflated", ZIP_EM_NONE, std::string(3000, 't')},
                      OverclaimCase{"PlainStored", ZIP_EM_NONE, noise(3000)},
                      OverclaimCase{"TraditionalDeflated", ZIP_EM_TRAD_PKWARE,
                                    std::string(3000, 't')}),
    [](const ::testing::TestParamInfo<OverclaimCase>& tested) { return tested.param.label; });

}  // namespace
