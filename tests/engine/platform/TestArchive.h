// Builds small zip archives for the tests with libzip: each entry stored
// with the given encryption (AES-256 by default) under one password.
#pragma once

#include <zip.h>

#include <string>
#include <vector>

namespace pexiro::testing {

struct ArchiveEntry {
    std::string name;
    std::string bytes;
};

// Returns whether the archive was written.
inline bool writeArchive(const std::string& path, const std::vector<ArchiveEntry>& entries,
                         const std::string& password, zip_uint16_t method = ZIP_EM_AES_256) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return false;
    }
    for (const ArchiveEntry& entry : entries) {
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);  // not taken over by the archive
            zip_discard(archive);
            return false;
        }
        if (method != ZIP_EM_NONE &&
            zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), method,
                                    password.c_str()) != 0) {
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

}  // namespace pexiro::testing
