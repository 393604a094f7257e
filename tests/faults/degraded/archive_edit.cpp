// faults-archive-edit: changes a copy of the game's resource archive for
// starts with damaged resources.
//
//   faults-archive-edit rekey IN.zip OUT.zip PASSWORD
//       every entry of IN.zip, read with the build's archive password, is
//       written to OUT.zip AES-256 encrypted with PASSWORD
//   faults-archive-edit drop ARCHIVE.zip ENTRY...
//       removes the entries; the others stay as they are
#include <pexiro/BuildSettings.h>
#include <zip.h>

#include <cstdlib>  // std::malloc: libzip frees the entry buffers it is handed
#include <iostream>
#include <string>

namespace {

int Fail(const std::string& message) {
    std::cerr << "faults-archive-edit: " << message << "\n";
    return 1;
}

// Reads entry `index` of `in` whole into a buffer that `out` takes over.
bool CopyEntry(zip_t* in, zip_t* out, zip_uint64_t index, const char* password,
               std::string& error) {
    zip_stat_t stat;
    if (zip_stat_index(in, index, 0, &stat) != 0) {
        error = zip_strerror(in);
        return false;
    }
    zip_file_t* file = zip_fopen_index(in, index, 0);
    if (file == nullptr) {
        error = std::string(stat.name) + ": " + zip_strerror(in);
        return false;
    }
    void* bytes = std::malloc(stat.size > 0 ? stat.size : 1);
    const zip_int64_t read = bytes != nullptr ? zip_fread(file, bytes, stat.size) : -1;
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        std::free(bytes);
        error = std::string(stat.name) + ": cannot read it whole";
        return false;
    }
    zip_source_t* source = zip_source_buffer(out, bytes, stat.size, 1);
    if (source == nullptr) {
        std::free(bytes);
        error = zip_strerror(out);
        return false;
    }
    const zip_int64_t added = zip_file_add(out, stat.name, source, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
        zip_source_free(source);
        error = std::string(stat.name) + ": " + zip_strerror(out);
        return false;
    }
    if (zip_file_set_encryption(out, static_cast<zip_uint64_t>(added), ZIP_EM_AES_256, password) !=
        0) {
        error = std::string(stat.name) + ": " + zip_strerror(out);
        return false;
    }
    return true;
}

// Writes the archive out; libzip renames a temporary file over `path`.
int Close(zip_t* archive, const char* path) {
    if (zip_close(archive) != 0) {
        const std::string message = std::string(path) + ": " + zip_strerror(archive);
        zip_discard(archive);
        return Fail(message);
    }
    return 0;
}

int Rekey(const char* inPath, const char* outPath, const char* password) {
    int code = 0;
    zip_t* in = zip_open(inPath, ZIP_RDONLY, &code);
    if (in == nullptr) {
        return Fail(std::string(inPath) + ": cannot open it");
    }
    zip_set_default_password(in, pexiro::settings::kArchivePassword);
    zip_t* out = zip_open(outPath, ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (out == nullptr) {
        zip_discard(in);
        return Fail(std::string(outPath) + ": cannot create it");
    }
    const zip_int64_t count = zip_get_num_entries(in, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        std::string error;
        if (!CopyEntry(in, out, static_cast<zip_uint64_t>(i), password, error)) {
            zip_discard(out);
            zip_discard(in);
            return Fail(error);
        }
    }
    // The entries' buffers are read when the archive is written, so `in`
    // may go first.
    zip_discard(in);
    return Close(out, outPath);
}

int Drop(const char* path, char** names, int count) {
    int code = 0;
    zip_t* archive = zip_open(path, 0, &code);
    if (archive == nullptr) {
        return Fail(std::string(path) + ": cannot open it");
    }
    for (int i = 0; i < count; ++i) {
        const zip_int64_t index = zip_name_locate(archive, names[i], 0);
        if (index < 0 || zip_delete(archive, static_cast<zip_uint64_t>(index)) != 0) {
            zip_discard(archive);
            return Fail(std::string(path) + ": no entry " + names[i]);
        }
    }
    return Close(archive, path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "rekey" && argc == 5) {
        return Rekey(argv[2], argv[3], argv[4]);
    }
    if (command == "drop" && argc > 3) {
        return Drop(argv[2], argv + 3, argc - 3);
    }
    std::cerr << "usage: faults-archive-edit rekey IN.zip OUT.zip PASSWORD\n"
                 "       faults-archive-edit drop ARCHIVE.zip ENTRY...\n";
    return 2;
}
