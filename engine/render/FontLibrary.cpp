/*
 * Opens fonts on demand and caches at three levels: file bytes by name, open fonts by source and
 * size, and chains of fonts by request. Each level refers to the one below, chains to fonts and
 * fonts to file bytes, so they must be torn down from the top. Failures are cached as null too,
 * which keeps a missing font from being tried again for every text.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Diagnostics.h"

namespace engine {
namespace {

constexpr const char* kSystemCjkCollection = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kMaxPixelSize = 1024;

}  // namespace

FontLibrary::FontLibrary(ByteLoader loader) : loader_(std::move(loader)) {
    TTF_Init();
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed while SDL_ttf is still running.
    closeAll();
    TTF_Quit();
}

void FontLibrary::setLoader(ByteLoader loader) {
    // The fonts read from the bytes in files_, so they close before those are released.
    closeAll();
    files_.clear();
    loader_ = std::move(loader);
}

void FontLibrary::setCjkScript(CjkScript script) {
    if (script != script_) {
        closeAll();
        script_ = script;
    }
}

void FontLibrary::closeAll() {
    // Chains hold plain pointers to the fonts closed below, so references returned by chain() end
    // here.
    chains_.clear();
    for (auto& [key, font] : fonts_) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    fonts_.clear();
}

std::shared_ptr<const Bytes> FontLibrary::fileBytes(const std::string& name) {
    if (auto found = files_.find(name); found != files_.end()) {
        return found->second;
    }
    std::shared_ptr<const Bytes> bytes;
    if (loader_) {
        // An empty file counts as missing.
        if (std::optional<Bytes> loaded = loader_(name); loaded && !loaded->empty()) {
            bytes = std::make_shared<const Bytes>(std::move(*loaded));
        }
    }
    files_.emplace(name, bytes);
    return bytes;
}

TTF_Font* FontLibrary::open(const Source& source, int pixelSize) {
    const auto key = std::make_tuple(source.name, source.face, source.fromDisk, pixelSize);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* font = nullptr;
    if (source.fromDisk) {
        font = TTF_OpenFontIndex(source.name.c_str(), pixelSize, source.face);
    } else if (std::shared_ptr<const Bytes> bytes = fileBytes(source.name)) {
        // The stream reads the bytes in place without a copy; files_ keeps them alive for as long
        // as the font is open. The argument 1 below hands the stream to SDL_ttf to close.
        SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        font = stream != nullptr ? TTF_OpenFontIndexRW(stream, 1, pixelSize, source.face) : nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

const std::vector<TTF_Font*>& FontLibrary::chain(const std::string& fontName, int pixelSize,
                                                 bool withFallbacks) {
    const auto key = std::make_tuple(fontName, pixelSize, withFallbacks);
    if (auto found = chains_.find(key); found != chains_.end()) {
        return found->second;
    }
    std::vector<TTF_Font*> fonts;
    if (!withFallbacks) {
        TTF_Font* font = pixelSize > 0 && pixelSize <= kMaxPixelSize
                             ? open({fontName, 0, false}, pixelSize)
                             : nullptr;
        // A missing font takes the full chain instead, copied into this request's own entry. A
        // size out of range also goes this way and ends up with an empty list.
        fonts = font != nullptr ? std::vector<TTF_Font*>{font} : chain(fontName, pixelSize, true);
    } else if (pixelSize > 0 && pixelSize <= kMaxPixelSize) {
        const bool simplified = script_ == CjkScript::Simplified;
        const Source sources[] = {
            {fontName, 0, false},
            {simplified ? "font/NotoSansCJK-SC-Subset.otf" : "font/NotoSansCJK-TC-Subset.otf", 0,
             false},
            {kSystemCjkCollection, simplified ? 2 : 3, true},
        };
        for (const Source& source : sources) {
            if (TTF_Font* font = open(source, pixelSize)) {
                fonts.push_back(font);
            } else if (&source == &sources[0] && reportedMissing_.insert(fontName).second) {
                warn("text", "cannot open font \"" + fontName + "\"; using the fallback font");
            }
        }
    }
    // Elements of a std::map stay in place when others are added, so the reference holds until
    // closeAll().
    return chains_.emplace(key, std::move(fonts)).first->second;
}

}  // namespace engine
