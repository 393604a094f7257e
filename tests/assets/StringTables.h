// The built string tables, as the game loads them, and what the game asks of
// them: the keys it looks up and the one format among their texts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/xnExtstrMini.h"

namespace assets_test {

// The language codes of the string files, from the game's own table.
std::vector<std::string> LanguageCodes();

// Every key the game looks up: the fixed keys, the stage names, Help1..13 and
// any GetString("key") literal in the sources.
std::vector<std::string> KeysTheGameLooksUp();

struct TableDeleter {
    void operator()(xnExtstrMini* table) const { table->Free(); }
};
using TablePtr = std::unique_ptr<xnExtstrMini, TableDeleter>;

// "String<code>.txt" from the built data, parsed by the game's parser; null
// when the file is not there.
TablePtr LoadTable(const std::string& code);
// The raw bytes of that file.
std::optional<std::string> TableBytes(const std::string& code);

// The key=value lines of a table file, comments and short lines left out
// (keys and values as written, before escapes are replaced).
std::vector<std::pair<std::string, std::string>> RawLines(const std::string& bytes);

// The text of `key`, or nothing when the table lacks it.
std::optional<std::string> TextOf(const xnExtstrMini& table, const std::string& key);

// The conversions of a printf format ("%d", "%5i", ...); "%%" is none.
// Nothing when the format ends inside a conversion.
std::optional<std::vector<std::string>> Conversions(const std::string& format);

// The format with one integer filled in, after checking that it has exactly
// one conversion, %d or %i without length or '*'; nothing otherwise.
std::optional<std::string> FormatWithOneInteger(const std::string& format, int value);

}  // namespace assets_test
