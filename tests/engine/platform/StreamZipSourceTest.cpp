// The libzip source over an SDL file stream: an archive read from a stream
// that is no file (as an Android asset is not), the commands libzip sends it,
// and the stream's faults, each refused with a reason and the stream closed
// once.
#include "engine/platform/StreamZipSource.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>  // SEEK_SET, SEEK_CUR, SEEK_END for zip_source_seek
#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/platform/TempDir.h"
#include "tests/engine/platform/TestArchive.h"
#include "tests/support/NamedCase.h"

namespace {

using pexiro::testing::ArchiveEntry;
using pexiro::testing::TempDir;
using test_support::PrintTo;

constexpr const char* kPassword = "Px4r!9Qz";

// A stream over bytes in memory whose reads fail from `failFrom` on and whose
// size may be unknown, as a damaged storage or a stream SDL cannot measure
// would give; it counts its closes.
struct MemoryStream {
    std::string bytes;
    // npos means no fault: the read callback takes the smaller of this and the size, which is then
    // the size.
    std::size_t failFrom = std::string::npos;
    bool sizeKnown = true;
    std::size_t position = 0;
    int closes = 0;

    // The stream keeps a pointer to this object, so the object must stay in place and outlive the
    // stream. The callbacks are plain function pointers that cannot capture, hence the way back
    // through of().
    SDL_RWops* open() {
        SDL_RWops* stream = SDL_AllocRW();
        stream->hidden.unknown.data1 = this;
        stream->size = [](SDL_RWops* s) -> Sint64 {
            const MemoryStream& m = of(s);
            // A negative size is SDL's way of saying that the size is not known.
            return m.sizeKnown ? static_cast<Sint64>(m.bytes.size()) : -1;
        };
        stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
            MemoryStream& m = of(s);
            const Sint64 from = whence == RW_SEEK_SET   ? 0
                                : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.position)
                                                        : static_cast<Sint64>(m.bytes.size());
            // Only a position before the start is refused. One past the end is accepted, as with
            // files, and a read from there gives nothing.
            if (from + offset < 0) {
                // SDL_SetError stores the message and returns -1, which is also what a failed seek
                // returns.
                return SDL_SetError("seek before the start");
            }
            m.position = static_cast<std::size_t>(from + offset);
            return static_cast<Sint64>(m.position);
        };
        stream->read = [](SDL_RWops* s, void* into, std::size_t size, std::size_t count) {
            MemoryStream& m = of(s);
            const std::size_t end = std::min(m.bytes.size(), m.failFrom);
            // A fault looks like an early end: with 10 bytes, failFrom 4 and position 2, a request
            // for 8 gives 2 bytes and the next one gives 0, although the size still says 10. The
            // comparison comes first because end - position is unsigned and would wrap once the
            // position is past the end.
            const std::size_t n = m.position < end ? std::min(size * count, end - m.position) : 0;
            std::memcpy(into, m.bytes.data() + m.position, n);
            m.position += n;
            // SDL's read counts whole objects, not bytes.
            return n / size;
        };
        stream->write = [](SDL_RWops*, const void*, std::size_t, std::size_t) -> std::size_t {
            return 0;
        };
        stream->close = [](SDL_RWops* s) {
            // Counted before the stream is freed, because of() reads the pointer stored in it. The
            // MemoryStream itself stays, so a test can look at the count afterwards.
            ++of(s).closes;
            SDL_FreeRW(s);
            return 0;
        };
        return stream;
    }

    static MemoryStream& of(SDL_RWops* stream) {
        return *static_cast<MemoryStream*>(stream->hidden.unknown.data1);
    }
};

// The archive exists as a file only inside this function. Its folder is removed on return, so the
// tests work from bytes in memory alone.
std::string archiveBytes(const std::vector<ArchiveEntry>& entries) {
    TempDir dir;
    EXPECT_TRUE(pexiro::testing::writeArchive(dir.file("a.zip"), entries, kPassword));
    return dir.read("a.zip");
}

// What zip_open_from_source makes of the stream, in libzip's words: "" when
// it opened and every entry read as written, else the first reason.
std::string openAndReadAll(SDL_RWops* stream, const std::vector<ArchiveEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = engine::zipSourceOverStream(stream, &error);
    // ZIP_CHECKCONS adds libzip's stricter consistency checks, so a damaged archive is more likely
    // to be refused on opening than later, in the middle of an entry.
    zip_t* archive =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (archive == nullptr) {
        // Copied into a string first, because zip_error_fini releases the text that
        // zip_error_strerror points to.
        std::string reason = zip_error_strerror(&error);
        // libzip takes the source over only when the open succeeds; after a failure it still
        // belongs to the caller, and freeing it is what lets the stream be closed. A null source
        // is accepted.
        zip_source_free(source);
        zip_error_fini(&error);
        // An empty string stands for success here, so a failure without any text needs a marker of
        // its own.
        return reason.empty() ? "<no reason>" : reason;
    }
    zip_error_fini(&error);
    zip_set_default_password(archive, kPassword);
    std::string reason;
    for (const ArchiveEntry& entry : entries) {
        zip_file_t* file = zip_fopen(archive, entry.name.c_str(), 0);
        if (file == nullptr) {
            reason = zip_strerror(archive);
            break;
        }
        // One byte more than the entry should have, so that an entry that is too long shows up:
        // for 3000 bytes up to 3001 are asked for. It also gives the empty entry a buffer to read
        // into.
        std::string read(entry.bytes.size() + 1, '\0');
        const zip_int64_t got = zip_fread(file, read.data(), read.size());
        if (got < 0) {
            reason = zip_file_strerror(file);
        } else if (read.substr(0, static_cast<std::size_t>(got)) != entry.bytes) {
            reason = "<different bytes>";
        }
        zip_fclose(file);
        if (!reason.empty()) {
            break;
        }
    }
    // Nothing was changed, so the archive is dropped without writing. This releases the source
    // too, and with it the stream.
    zip_discard(archive);
    return reason;
}

// One entry that shrinks well when compressed, one short text and one without bytes, for which a
// first read that returns 0 is correct.
const std::vector<ArchiveEntry> kEntries = {{"Data/StringEN.txt", std::string(3000, 's')},
                                            {"Data/EN/ui.plist", "<plist>the sprite sheet</plist>"},
                                            {"empty.bin", ""}};

TEST(StreamZipSource, ReadsAnAesArchiveFromAStreamThatIsNoFile) {
    MemoryStream memory{archiveBytes(kEntries)};
    EXPECT_EQ(openAndReadAll(memory.open(), kEntries), "");
    EXPECT_EQ(memory.closes, 1);
}

TEST(StreamZipSource, ReadsAnArchiveFromSdlsOwnMemoryStream) {
    // SDL_RWFromConstMem does not copy, so the bytes need a name that outlives the stream.
    const std::string bytes = archiveBytes(kEntries);
    EXPECT_EQ(
        openAndReadAll(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), kEntries),
        "");
}

TEST(StreamZipSource, AnswersTheCommandsOfReading) {
    MemoryStream memory{"0123456789"};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = engine::zipSourceOverStream(memory.open(), &error);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(zip_source_open(source), 0);

    zip_stat_t st;
    zip_stat_init(&st);
    ASSERT_EQ(zip_source_stat(source, &st), 0);
    // libzip fills in only some fields of the stat; size means something only when its bit in
    // valid is set.
    EXPECT_TRUE(st.valid & ZIP_STAT_SIZE);
    EXPECT_EQ(st.size, 10u);

    char buffer[16] = {};
    EXPECT_EQ(zip_source_read(source, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(zip_source_tell(source), 4);
    // Three back from the end of 10 bytes is position 7, so the next read has "789" left to give.
    ASSERT_EQ(zip_source_seek(source, -3, SEEK_END), 0);
    EXPECT_EQ(zip_source_tell(source), 7);
    EXPECT_EQ(zip_source_read(source, buffer, sizeof buffer), 3) << "a read stops at the end";
    EXPECT_EQ(std::string(buffer, 3), "789");
    // At the end a read returns 0, which libzip keeps apart from the -1 of an error.
    EXPECT_EQ(zip_source_read(source, buffer, sizeof buffer), 0);
    ASSERT_EQ(zip_source_seek(source, 2, SEEK_SET), 0);
    // Relative to the 2 just set: 2 + 3 = 5, where the byte is '5'.
    ASSERT_EQ(zip_source_seek(source, 3, SEEK_CUR), 0);
    EXPECT_EQ(zip_source_read(source, buffer, 1), 1);
    EXPECT_EQ(buffer[0], '5');
    // The memory stream would itself accept position 11, so this refusal has to come from the
    // layer above it. Position 10, the end itself, is the last valid one.
    EXPECT_NE(zip_source_seek(source, 11, SEEK_SET), 0) << "not past the end";
    EXPECT_EQ(zip_error_code_zip(zip_source_error(source)), ZIP_ER_INVAL);
    EXPECT_NE(zip_source_seek(source, -1, SEEK_SET), 0) << "not before the start";

    // Closing ends one round of reading and keeps the stream; only freeing the source gives the
    // stream up, which the two counts around it show.
    EXPECT_EQ(zip_source_close(source), 0);
    EXPECT_EQ(memory.closes, 0) << "libzip may open the source again";
    zip_source_free(source);
    EXPECT_EQ(memory.closes, 1);
    zip_error_fini(&error);
}

TEST(StreamZipSource, IsReadOnly) {
    MemoryStream memory{"x"};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = engine::zipSourceOverStream(memory.open(), &error);
    ASSERT_NE(source, nullptr);
    // Refusing at the start of writing means that libzip never gets as far as sending bytes to the
    // stream.
    EXPECT_NE(zip_source_begin_write(source), 0);
    zip_source_free(source);
    zip_error_fini(&error);
    EXPECT_EQ(memory.closes, 1);
}

struct RefusalCase {
    const char* name;
    // A template for the case: the parameter is const, while reading changes the position and the
    // close count, so the test works on a copy.
    MemoryStream stream;
    // Compared word for word with libzip's message, including the system's text for the error
    // number after the colon.
    const char* reason;
};

class StreamZipSourceRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(StreamZipSourceRefusal, SaysWhyAndClosesTheStreamOnce) {
    MemoryStream memory = GetParam().stream;
    EXPECT_EQ(openAndReadAll(memory.open(), kEntries), GetParam().reason);
    EXPECT_EQ(memory.closes, 1);
}

// SizeUnknown holds a good archive, so the missing size alone causes the refusal.
// UnreadableFromTheStart reports its full size but gives no bytes, and that has to be named a read
// error rather than taken for a file that is no archive.
INSTANTIATE_TEST_SUITE_P(
    Streams, StreamZipSourceRefusal,
    ::testing::Values(
        // As libzip's file source: an empty file is no archive, not an empty one.
        RefusalCase{"Empty", MemoryStream{""}, "Not a zip archive"},
        RefusalCase{"NotAZip", MemoryStream{std::string(500, 'z')}, "Not a zip archive"},
        RefusalCase{"SizeUnknown", MemoryStream{archiveBytes(kEntries), std::string::npos, false},
                    "Seek error: Operation not supported"},
        RefusalCase{"UnreadableFromTheStart", MemoryStream{archiveBytes(kEntries), 0},
                    "Read error: Input/output error"}),
    test_support::CaseName{});

TEST(StreamZipSource, AReadFaultAnywhereIsRefusedWithAReason) {
    const std::string bytes = archiveBytes(kEntries);
    // Steps of 7 sample the whole archive without a run for every byte. failFrom stays below the
    // size, so at least the last byte is unreadable each time, and a zip keeps its directory at
    // the end.
    for (std::size_t failFrom = 0; failFrom < bytes.size(); failFrom += 7) {
        MemoryStream memory{bytes, failFrom};
        const std::string reason = openAndReadAll(memory.open(), kEntries);
        EXPECT_NE(reason, "") << "reads failing from byte " << failFrom;
        EXPECT_NE(reason, "<no reason>") << failFrom;
        // Bytes that are merely wrong would mean that the fault went unnoticed and cut-off data
        // was passed on as good.
        EXPECT_NE(reason, "<different bytes>") << failFrom;
        EXPECT_EQ(memory.closes, 1) << failFrom;
    }
}

}  // namespace
