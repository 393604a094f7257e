// Reads the game's C++ sources for the names of data files they use: string
// literals (comments skipped) that name a picture, sound, sprite sheet, font
// or text file, such as "btn_home.png" or "font/Dosis-Bold.ttf".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assets_test {

struct SourceName {
    std::string name;
    std::string where;  // "screens/StartLayer.cpp:42"
};

// The string literals of one C++ source text, in order, with their lines.
struct Literal {
    std::string text;
    int line = 0;
};
std::vector<Literal> StringLiterals(const std::string& source);

// True for a literal that names a data file: a file name with a stem and one of
// the extensions .png .mp3 .plist .ttf .otf .txt, made only of letters, digits
// and "_-./%".
bool NamesDataFile(const std::string& literal);

// Every data file name in the C++ sources (.h .hpp .cpp .cc .inc) below the
// given folders of `sourceRoot`; folders that do not exist are skipped.
std::vector<SourceName> DataNamesInSources(const std::filesystem::path& sourceRoot,
                                           const std::vector<std::string>& folders);

// The keys the sources look up as literals: GetString("key").
std::vector<std::string> LookedUpKeys(const std::filesystem::path& sourceRoot,
                                      const std::vector<std::string>& folders);

}  // namespace assets_test
