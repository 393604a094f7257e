// Open fonts for text rendering, by font file name and size, with the CJK
// fallbacks behind every font: for glyphs the font lacks (Chinese, say), the
// game's subset font of the chosen script ("font/NotoSansCJK-SC-Subset.otf"
// or "font/NotoSansCJK-TC-Subset.otf", read through the loader), then the
// system's Noto Sans CJK collection (face 2 simplified, 3 traditional).
// Font files that cannot be read are remembered as missing and not read again.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/ByteLoader.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class CjkScript { Simplified, Traditional };

class FontLibrary {
  public:
    explicit FontLibrary(ByteLoader loader = readFileBytes);
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // Both close every open font.
    void setLoader(ByteLoader loader);
    void setCjkScript(CjkScript script);
    CjkScript cjkScript() const { return script_; }

    // The fonts to draw `fontName` at `pixelSize` with, in order of preference:
    // the font itself, then the CJK fallbacks that exist. When the font itself
    // is missing (reported once) the fallbacks stand in; empty when nothing
    // can be opened or the size is not positive. Without `withFallbacks` the
    // font itself alone when it exists: each fallback costs about a megabyte
    // per size, so they are opened only for texts that need them.
    const std::vector<TTF_Font*>& chain(const std::string& fontName, int pixelSize,
                                        bool withFallbacks = true);

  private:
    struct Source {
        std::string name;  // loader name, or a file path when fromDisk
        int face = 0;
        bool fromDisk = false;
    };

    TTF_Font* open(const Source& source, int pixelSize);
    std::shared_ptr<const Bytes> fileBytes(const std::string& name);
    void closeAll();

    ByteLoader loader_;
    CjkScript script_ = CjkScript::Simplified;
    // Font files by loader name; null when missing. Open fonts read from these
    // bytes, so they are dropped only after the fonts are closed.
    std::map<std::string, std::shared_ptr<const Bytes>> files_;
    std::map<std::tuple<std::string, int, bool, int>, TTF_Font*> fonts_;  // null: cannot open
    std::map<std::tuple<std::string, int, bool>, std::vector<TTF_Font*>> chains_;
    std::set<std::string> reportedMissing_;
};

}  // namespace engine
