// Every data file the game names exists in the built data: the names in the
// game's sources, and every picture of the asset build's picture list.
#include <gtest/gtest.h>
#include <pexiro/BuildSettings.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/assets/BuiltData.h"
#include "tests/assets/SourceNames.h"
#include "tests/assets/TestPaths.h"
#include "tools/atlas/PictureList.h"

namespace assets_test {
namespace {

const std::vector<std::string> kGameFolders = {"puzzle",  "engine", "services",
                                               "screens", "bridge", "host"};
const std::vector<std::string> kLanguageCodes = {"EN", "SC", "TC"};

// The names of tests/assets/names-not-shipped.txt.
std::set<std::string> NamesNotShipped() {
    std::ifstream in(kSourceRoot / "tests/assets/names-not-shipped.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        if (words >> name && name.front() != '#') {
            names.insert(name);
        }
    }
    return names;
}

// "String%s.txt" stands for one file per language.
std::vector<std::string> Expanded(const std::string& name) {
    const size_t at = name.find("%s");
    if (at == std::string::npos) {
        return {name};
    }
    std::vector<std::string> names;
    for (const std::string& code : kLanguageCodes) {
        names.push_back(std::string(name).replace(at, 2, code));
    }
    return names;
}

class BuiltDataTest : public testing::Test {
  protected:
    // Sounds are played as "Data/" + name; pictures may be frames of the sheet.
    bool Ships(const std::string& name) const {
        const bool sound = name.size() > 4 && name.compare(name.size() - 4, 4, ".mp3") == 0;
        if (sound && name.rfind("Data/", 0) != 0) {
            return data_.locate("Data/" + name, kEnglishSearch).has_value();
        }
        return frames_.count(name) || data_.locate(name, kEnglishSearch).has_value();
    }

    void SetUp() override {
        if (const auto sheet = data_.spriteSheet(kEnglishSearch)) {
            for (const auto& frame : sheet->atlas.frames) {
                frames_.insert(frame.name);
            }
        }
    }

    BuiltData data_{kResourceRoot, pexiro::settings::kArchivePassword};
    std::set<std::string> frames_;
};

TEST_F(BuiltDataTest, EveryDataFileNamedInTheSourcesShips) {
    const std::set<std::string> notShipped = NamesNotShipped();
    std::vector<std::string> missing;
    for (const SourceName& found : DataNamesInSources(kSourceRoot, kGameFolders)) {
        if (found.name.find('%') != std::string::npos &&
            found.name.find("%s") == std::string::npos) {
            continue;  // a format for something else than a language code
        }
        for (const std::string& name : Expanded(found.name)) {
            if (!notShipped.count(name) && !Ships(name)) {
                missing.push_back(name + " (" + found.where + ")");
            }
        }
    }
    EXPECT_TRUE(missing.empty()) << "named in the sources but not in " << kResourceRoot << ":\n"
                                 << testing::PrintToString(missing);
}

TEST_F(BuiltDataTest, NamesListedAsNotShippedAreAbsent) {
    const std::set<std::string> notShipped = NamesNotShipped();
    ASSERT_FALSE(notShipped.empty());
    for (const std::string& name : notShipped) {
        EXPECT_FALSE(Ships(name)) << name;
    }
}

TEST_F(BuiltDataTest, EveryPictureOfThePictureListShips) {
    std::ifstream in(kSourceRoot / "assets/art/pictures.txt");
    std::string error;
    const auto pictures = atlas::ReadPictureList(in, error);
    ASSERT_TRUE(pictures) << error;
    ASSERT_FALSE(pictures->empty());
    for (const atlas::PictureEntry& p : *pictures) {
        if (p.place == "sheet") {
            EXPECT_TRUE(frames_.count(p.name)) << p.name << " is not a frame of ui.plist";
        } else {
            // Loose pictures are read as files, also before the sheet is loaded.
            EXPECT_TRUE(std::filesystem::is_regular_file(kResourceRoot / p.place / p.name))
                << p.place << "/" << p.name;
            EXPECT_TRUE(data_.locate(p.name, kBeforeLanguage)) << p.name;
        }
    }
}

TEST_F(BuiltDataTest, TheGamesFixedFilesShipForEveryLanguage) {
    // The files the start-up itself opens, by the names it opens them with.
    const std::vector<std::pair<std::string, std::vector<std::string>>> files = {
        {"StringEN.txt", kBeforeLanguage},
        {"StringSC.txt", kBeforeLanguage},
        {"StringTC.txt", kBeforeLanguage},
        {"corva_logo.png", kBeforeLanguage},
        {"ui.plist", kEnglishSearch},
        {"ui.plist", kChineseSearch},
        {"font/Dosis-Bold.ttf", kEnglishSearch},
        {"font/NotoSansCJK-SC-Subset.otf", kEnglishSearch},
        {"font/NotoSansCJK-TC-Subset.otf", kEnglishSearch},
        {"Data/click.mp3", kEnglishSearch},
        {"Data/pop.mp3", kEnglishSearch},
        {"Data/pop02.mp3", kEnglishSearch},
        {"Data/finish.mp3", kEnglishSearch},
    };
    for (const auto& [name, searchPaths] : files) {
        EXPECT_TRUE(data_.read(name, searchPaths)) << name;
    }
}

}  // namespace
}  // namespace assets_test
