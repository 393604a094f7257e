/*
 * Reads a file in binary mode, so its bytes arrive unchanged; an empty file gives an empty vector,
 * not nothing.
 */
#include "engine/render/ByteLoader.h"

#include <fstream>
#include <iterator>

namespace engine {

std::optional<Bytes> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
