// A string table parsed from key=value text, looked up without regard to
// ASCII case.
//
// File rules, applied line by line:
//   - lines end in a line feed, a carriage return and a line feed, or a lone
//     carriage return; empty lines vanish;
//   - "/n" and "\n" (slash or backslash, then n) become a line feed, in keys
//     and values alike, before any other rule;
//   - a line starting with ';' is a comment; a line shorter than 3 characters
//     is skipped;
//   - the line is split at its first '='; without one it is skipped; the key
//     is everything before it, untrimmed;
//   - the value loses one leading double quote, then one trailing one;
//   - when a key repeats (ignoring ASCII case) the first line wins.
// The text ends at the first NUL byte. Keys and values point into one private
// copy of the bytes and stay valid until Free().
#pragma once

#include <cstddef>
#include <map>
#include <memory>

// The key and value of one line while it is parsed.
struct StringData {
    char* key = nullptr;
    char* value = nullptr;
};

class xnExtstrMini {
  public:
    // Resolves the name through the resource search, reads the file whole and
    // parses it; null when it cannot be read.
    static xnExtstrMini* Import(const char* fileName);
    // Parses a copy of `length` bytes; never null.
    static xnExtstrMini* ImportFromMemory(const unsigned char* data, std::size_t length);

    // The value for `key`, or the very pointer `key` when there is none.
    const char* GetString(const char* key) const;
    // The same for a table that may be null (no table: `key`).
    static const char* GetString(const xnExtstrMini* table, const char* key);

    // Frees the entries, the buffer and the table itself.
    void Free();

    std::size_t size() const { return entries.size(); }

  private:
    // Byte order after folding ASCII capitals to lower case.
    struct CaseFoldLess {
        bool operator()(const char* a, const char* b) const;
    };

    xnExtstrMini() = default;
    void ParseLine(char* line);

    std::map<const char*, const char*, CaseFoldLess> entries;
    std::unique_ptr<char[]> buffer;
};
