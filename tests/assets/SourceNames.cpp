#include "tests/assets/SourceNames.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "tests/assets/BuiltData.h"

namespace assets_test {
namespace {

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// True when the quote at s[i] opens a raw string: R"(...)", or with one of
// the prefixes u8, u, U, L before the R.
bool OpensRawString(const std::string& s, size_t i) {
    for (const std::string prefix : {"R", "u8R", "uR", "UR", "LR"}) {
        const size_t n = prefix.size();
        if (i >= n && s.compare(i - n, n, prefix) == 0 && (i == n || !IsWordChar(s[i - n - 1]))) {
            return true;
        }
    }
    return false;
}

// Skips a raw string literal starting at the quote after R; returns the index
// after its closing quote.
size_t SkipRawString(const std::string& s, size_t quote, int& line) {
    const size_t open = s.find('(', quote);
    if (open == std::string::npos) {
        return s.size();
    }
    const std::string close = ")" + s.substr(quote + 1, open - quote - 1) + "\"";
    const size_t end = s.find(close, open);
    const size_t stop = end == std::string::npos ? s.size() : end + close.size();
    line += static_cast<int>(std::count(s.begin() + static_cast<long>(quote),
                                        s.begin() + static_cast<long>(stop), '\n'));
    return stop;
}

// Reads a quoted literal starting at s[i] (the opening quote); returns the
// index after the closing quote and puts the unescaped-enough text in `out`.
size_t ReadQuoted(const std::string& s, size_t i, char quote, std::string& out) {
    ++i;
    while (i < s.size() && s[i] != quote && s[i] != '\n') {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i];
            ++i;
        }
        out += s[i];
        ++i;
    }
    return i + 1;
}

// The C++ sources below the folders that exist, in a stable order.
std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& sourceRoot,
                                               const std::vector<std::string>& folders) {
    static const std::set<std::string> kSourceExtensions = {".h", ".hpp", ".cpp", ".cc", ".inc"};
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders) {
        const std::filesystem::path top = sourceRoot / folder;
        if (!std::filesystem::is_directory(top)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
            if (entry.is_regular_file() &&
                kSourceExtensions.count(entry.path().extension().string())) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<Literal> StringLiterals(const std::string& s) {
    std::vector<Literal> literals;
    int line = 1;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        const char next = i + 1 < s.size() ? s[i + 1] : '\0';
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && next == '/') {
            i = s.find('\n', i);
            i = i == std::string::npos ? s.size() : i;
        } else if (c == '/' && next == '*') {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? s.size() : end + 2;
            line += static_cast<int>(std::count(s.begin() + static_cast<long>(i),
                                                s.begin() + static_cast<long>(stop), '\n'));
            i = stop;
        } else if (c == '"' && OpensRawString(s, i)) {
            i = SkipRawString(s, i, line);
        } else if (c == '"') {
            Literal literal{"", line};
            i = ReadQuoted(s, i, '"', literal.text);
            literals.push_back(literal);
        } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])) &&
                                  std::isxdigit(static_cast<unsigned char>(next)))) {
            std::string ignored;  // a character literal, not a digit separator
            i = ReadQuoted(s, i, '\'', ignored);
        } else {
            ++i;
        }
    }
    return literals;
}

bool NamesDataFile(const std::string& literal) {
    static const std::set<std::string> kExtensions = {".png", ".mp3", ".plist",
                                                      ".ttf", ".otf", ".txt"};
    const auto allowed = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' ||
               c == '/' || c == '%';
    };
    if (literal.empty() || !std::all_of(literal.begin(), literal.end(), allowed)) {
        return false;
    }
    const std::filesystem::path path(literal);
    return kExtensions.count(path.extension().string()) && !path.stem().empty() &&
           path.stem().string().front() != '.';
}

std::vector<SourceName> DataNamesInSources(const std::filesystem::path& sourceRoot,
                                           const std::vector<std::string>& folders) {
    std::vector<SourceName> names;
    for (const auto& file : SourceFiles(sourceRoot, folders)) {
        const auto text = ReadFile(file);
        for (const Literal& literal : StringLiterals(text.value_or(""))) {
            if (NamesDataFile(literal.text)) {
                const std::string relative =
                    std::filesystem::relative(file, sourceRoot).generic_string();
                names.push_back({literal.text, relative + ":" + std::to_string(literal.line)});
            }
        }
    }
    return names;
}

std::vector<std::string> LookedUpKeys(const std::filesystem::path& sourceRoot,
                                      const std::vector<std::string>& folders) {
    static const std::regex kLookUp(R"re(GetString\(\s*"([^"\\]+)")re");
    std::vector<std::string> keys;
    for (const auto& file : SourceFiles(sourceRoot, folders)) {
        const std::string text = ReadFile(file).value_or("");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kLookUp);
             it != std::sregex_iterator(); ++it) {
            keys.push_back((*it)[1].str());
        }
    }
    return keys;
}

}  // namespace assets_test
