#include "engine/platform/ResourceArchive.h"

#include <SDL.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>  // why SDL could not open the archive's file
#include <cstdint>

#include "engine/platform/StreamZipSource.h"

namespace engine {
namespace {

constexpr zip_flags_t kLookupFlags = ZIP_FL_ENC_GUESS;
// No resource comes near this; a larger size means a damaged directory.
constexpr zip_uint64_t kMaxEntrySize = zip_uint64_t{256} << 20;

// The index of a file entry, or -1 for a missing name or a folder entry.
zip_int64_t fileIndex(zip_t* archive, const std::string& entry) {
    if (entry.empty() || entry.back() == '/') {
        return -1;
    }
    return zip_name_locate(archive, entry.c_str(), kLookupFlags);
}

std::string errorText(int code) {
    zip_error_t zerr;
    zip_error_init_with_code(&zerr, code);
    std::string text = zip_error_strerror(&zerr);
    zip_error_fini(&zerr);
    return text;
}

// Why SDL_RWFromFile could not open the archive, in libzip's words as its own
// file source said it: "No such file", else "Can't open file: " and the
// system's reason (SDL's, where the system gave none).
std::string cannotOpen(int systemError) {
    if (systemError == ENOENT) {
        return errorText(ZIP_ER_NOENT);
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_error_set(&zerr, ZIP_ER_OPEN, systemError);
    std::string text = zip_error_strerror(&zerr);  // "Can't open file: <the system's reason>"
    zip_error_fini(&zerr);
    if (systemError == 0) {
        text = text.substr(0, text.find(": ")) + ": " + SDL_GetError();
    }
    return text;
}

// The archive read through SDL's file stream of `path` (ResourceArchive.h).
// The zip error code alone makes the message, as zip_open() gave it.
zip_t* openThroughStream(const std::string& path, std::string& error) {
    errno = 0;
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    if (stream == nullptr) {
        error = cannotOpen(errno);
        return nullptr;
    }
    zip_error_t zerr;
    zip_error_init(&zerr);
    zip_source_t* source = zipSourceOverStream(stream, &zerr);
    zip_t* archive = source != nullptr
                         ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerr)
                         : nullptr;
    if (archive == nullptr) {
        error = errorText(zip_error_code_zip(&zerr));
        zip_source_free(source);  // closes the stream; the archive did not take it over
    }
    zip_error_fini(&zerr);
    return archive;
}

// Opens the entry that `st` describes for reading, or says why not. An
// encryption method that libzip lacks is refused here: libzip's own refusal
// leaks the stream it had begun to build (libzip 1.7.3), so a damaged
// directory flagging an entry with "strong encryption" would leak on every
// attempt.
zip_file_t* openEntry(zip_t* archive, zip_uint64_t index, const zip_stat_t& st,
                      std::string& error) {
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(st.encryption_method, 0)) {
        error = errorText(ZIP_ER_ENCRNOTSUPP);
        return nullptr;
    }
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    if (file == nullptr) {
        error = zip_strerror(archive);
    }
    return file;
}

// Opening an encrypted entry checks the password against the verifier that
// the entry carries, so this is cheap even for a large archive.
bool passwordFits(zip_t* archive, std::string& error) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, index, 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE) {
            continue;
        }
        zip_file_t* file = openEntry(archive, index, st, error);
        if (file == nullptr) {
            return false;
        }
        zip_fclose(file);
        return true;
    }
    return true;
}

// Reads the entry to its end into `bytes`; true when that is exactly `size`
// bytes and libzip found nothing wrong. The buffer grows with the data that
// arrives rather than with the size the directory announces, which a damaged
// archive may set to hundreds of megabytes for a few bytes of data. Reading
// one byte past the announced size makes libzip reach the end, where it
// checks the CRC, and shows an entry longer than its header says.
bool readWhole(zip_file_t* file, zip_uint64_t size, std::vector<unsigned char>& bytes) {
    constexpr zip_uint64_t kChunk = 64 * 1024;
    zip_uint64_t total = 0;
    for (;;) {
        const zip_uint64_t want = std::min(kChunk, size + 1 - total);
        bytes.resize(static_cast<std::size_t>(total + want));
        const zip_int64_t got = zip_fread(file, bytes.data() + total, want);
        if (got < 0) {
            return false;
        }
        total += static_cast<zip_uint64_t>(got);
        if (got == 0 || total > size) {
            break;
        }
    }
    bytes.resize(static_cast<std::size_t>(total));
    return total == size;
}

}  // namespace

ResourceArchive::ResourceArchive(zip* archive, std::string path)
    : archive_(archive), path_(std::move(path)) {}

ResourceArchive::~ResourceArchive() {
    zip_discard(archive_);
}

std::unique_ptr<ResourceArchive> ResourceArchive::open(const std::string& path,
                                                       const std::string& password,
                                                       std::string& error) {
    zip_t* archive = openThroughStream(path, error);
    if (archive == nullptr) {
        return nullptr;
    }
    if (zip_set_default_password(archive, password.c_str()) != 0 || !passwordFits(archive, error)) {
        if (error.empty()) {
            error = zip_strerror(archive);
        }
        zip_discard(archive);
        return nullptr;
    }
    return std::unique_ptr<ResourceArchive>(new ResourceArchive(archive, path));
}

bool ResourceArchive::contains(const std::string& entry) const {
    return fileIndex(archive_, entry) >= 0;
}

std::vector<ResourceArchive::FileEntry> ResourceArchive::files() const {
    std::vector<FileEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            continue;
        }
        std::string name(st.name);
        if (!name.empty() && name.back() != '/') {
            entries.push_back({std::move(name), st.size});
        }
    }
    return entries;
}

std::optional<std::vector<unsigned char>> ResourceArchive::read(const std::string& entry,
                                                                std::string& error) const {
    const zip_int64_t index = fileIndex(archive_, entry);
    if (index < 0) {
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
        error = zip_strerror(archive_);
        return std::nullopt;
    }
    if (st.size > kMaxEntrySize) {
        error = "entry too large";
        return std::nullopt;
    }
    zip_file_t* file = openEntry(archive_, static_cast<zip_uint64_t>(index), st, error);
    if (file == nullptr) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    const bool whole = readWhole(file, st.size, bytes);
    if (!whole) {
        const bool libzipSawNoFault = zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_OK;
        error = libzipSawNoFault ? "entry data differs in length from its header"
                                 : zip_file_strerror(file);
    }
    zip_fclose(file);
    if (!whole) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
