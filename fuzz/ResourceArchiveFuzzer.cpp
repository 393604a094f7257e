// Fuzz target of the resource archive opener. The bytes become a zip file,
// opened with the game's archive password. A refused archive says why. An
// opened one is then listed through libzip, and every entry is looked up and
// read: a file entry is found, a folder entry is not, and a read gives the
// entry's announced size or fails with a reason. (Each read of an AES entry
// derives its key anew, some milliseconds under ASan, so each is read once.)
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ResourceArchive.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchFolder.h"
#include "pexiro/BuildSettings.h"

namespace {

using pexiro::fuzz::check;
using pexiro::fuzz::scratchFolder;

struct ListedEntry {
    std::string name;
    std::optional<std::uint64_t> size;  // when the central directory gives one
    bool first = false;                 // the first entry of that name
};

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

std::vector<ListedEntry> listEntries(const std::string& path) {
    int code = 0;
    const std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    check(archive != nullptr, "an archive that opened can be listed");
    std::vector<ListedEntry> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (name == nullptr) {
            continue;
        }
        ListedEntry entry{name, std::nullopt, false};
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), index, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            entry.size = st.size;
        }
        entry.first = zip_name_locate(archive.get(), name, ZIP_FL_ENC_GUESS) == i;
        entries.push_back(std::move(entry));
    }
    return entries;
}

void checkEntry(const engine::ResourceArchive& archive, const ListedEntry& entry) {
    const bool folder = entry.name.empty() || entry.name.back() == '/';
    check(archive.contains(entry.name) != folder, "file entries are found, folders are not");
    if (folder) {
        return;
    }
    std::string error;
    const auto bytes = archive.read(entry.name, error);
    if (!bytes) {
        check(!error.empty(), "a failed read says why");
    } else if (entry.first && entry.size) {
        check(bytes->size() == *entry.size, "a read entry has its announced size");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = scratchFolder().write(
        "Resources.zip", std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    const auto archive =
        engine::ResourceArchive::open(path, pexiro::settings::kArchivePassword, error);
    if (!archive) {
        check(!error.empty(), "a refused archive says why");
        return 0;
    }
    check(!archive->contains("") && !archive->contains("Data/"), "names of folders are not files");
    for (const ListedEntry& entry : listEntries(path)) {
        checkEntry(*archive, entry);
    }
    return 0;
}
