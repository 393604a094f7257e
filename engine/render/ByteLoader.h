// How the render caches read resource files: a hook that returns the whole
// file for a name, or nothing. The game plugs its file utilities (search paths,
// resource archive) in here; the default reads the name as a plain file path.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Bytes = std::vector<unsigned char>;
using ByteLoader = std::function<std::optional<Bytes>(const std::string& name)>;

// Reads a whole file from disk; nothing when it cannot be opened or read.
std::optional<Bytes> readFileBytes(const std::string& path);

}  // namespace engine
