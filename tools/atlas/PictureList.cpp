/*
 * Splits each line at whitespace and stops at the first bad one, so the caller gets the whole list
 * in file order or nothing. A stream that cannot be read gives an empty list without an error; the
 * caller has to check that the file opened.
 */
#include "tools/atlas/PictureList.h"

#include <set>
#include <sstream>

namespace atlas {

std::optional<std::vector<PictureEntry>> ReadPictureList(std::istream& in, std::string& error) {
    std::vector<PictureEntry> entries;
    std::set<std::string> seen;
    std::string line;
    // Skipped lines count too, so the number in a message matches the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) {
            words.push_back(word);
        }
        if (words.empty() || words.front().front() == '#') {
            continue;
        }
        if (words.size() != 3) {
            error = "line " + std::to_string(number) + ": expected name, place and tint";
            return std::nullopt;
        }
        if (!seen.insert(words[0]).second) {
            error = "line " + std::to_string(number) + ": " + words[0] + " listed twice";
            return std::nullopt;
        }
        entries.push_back({words[0], words[1], words[2]});
    }
    return entries;
}

}  // namespace atlas
