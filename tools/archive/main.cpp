// pexiro-archive: writes the game's resource archive "Resources.zip" with
// libzip. Every entry is AES-256 encrypted with the archive password of the
// build settings, so the archive always matches the game it is built with.
//
//   pexiro-archive OUT.zip ROOT ENTRY...
//       stores ROOT/ENTRY under the name ENTRY ("Data/StringEN.txt")
#include <pexiro/BuildSettings.h>
#include <zip.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
    std::cerr << "pexiro-archive: " << message << "\n";
    return 1;
}

// Pictures and sounds are compressed already; deflating them again only
// costs time when the game reads them.
bool IsCompressedAlready(const std::string& name) {
    const std::string ext = fs::path(name).extension().string();
    return ext == ".png" || ext == ".mp3";
}

bool AddEntry(zip_t* archive, const fs::path& root, const std::string& name, std::string& error) {
    const fs::path file = root / name;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = file.string() + ": no such file";
        return false;
    }
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);  // -1: to the end
    if (!source) {
        error = file.string() + ": " + zip_strerror(archive);
        return false;
    }
    const zip_int64_t index =
        zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        error = name + ": " + zip_strerror(archive);
        return false;
    }
    const auto entry = static_cast<zip_uint64_t>(index);
    const zip_int32_t method = IsCompressedAlready(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(archive, entry, method, 0) != 0 ||
        zip_file_set_encryption(archive, entry, ZIP_EM_AES_256,
                                pexiro::settings::kArchivePassword) != 0) {
        error = name + ": " + zip_strerror(archive);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: pexiro-archive OUT.zip ROOT ENTRY...\n";
        return 2;
    }
    if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) {
        return Fail("this libzip cannot write AES-256 entries");
    }
    const std::string out = argv[1];
    const fs::path root = argv[2];
    const std::vector<std::string> entries(argv + 3, argv + argc);

    int code = 0;
    zip_t* archive = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string message = out + ": " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fail(message);
    }
    for (const std::string& name : entries) {
        std::string error;
        if (!AddEntry(archive, root, name, error)) {
            zip_discard(archive);  // leaves no half-written archive behind
            return Fail(error);
        }
    }
    // libzip writes a temporary file and renames it over OUT.zip on close.
    if (zip_close(archive) != 0) {
        const std::string message = out + ": " + zip_strerror(archive);
        zip_discard(archive);
        return Fail(message);
    }
    return 0;
}
