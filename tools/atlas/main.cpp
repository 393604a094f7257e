// pexiro-atlas: packs the game's pictures into one sprite sheet, and draws a
// contact sheet of a packed sheet.
//
//   pexiro-atlas pack OUT.plist PICTURE.png...
//       writes OUT.plist and, beside it, OUT.png (frames named by file name)
//   pexiro-atlas contact SHEET.plist PICTURES.txt FONT.ttf OUT.png
//       draws every frame of SHEET on both backgrounds with its name
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/AtlasPlist.h"
#include "tools/atlas/AtlasPlist.h"
#include "tools/atlas/ContactSheet.h"
#include "tools/atlas/PictureList.h"
#include "tools/atlas/SheetImage.h"
#include "tools/atlas/SkylinePacker.h"
#include "tools/atlas/Surface.h"

namespace fs = std::filesystem;

namespace {

// The gap in pixels around each frame. A single 60x60 picture claims 62x62 of the 62x62 left in a
// 64x64 sheet and just fits; one of 61x60 needs 128x64.
constexpr int kPadding = 2;
constexpr int kMaxSide = 4096;

int Fail(const std::string& message) {
    std::cerr << "pexiro-atlas: " << message << "\n";
    return 1;
}

bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // Tells whether the file could be opened. Copying through rdbuf leaves this stream's state
    // alone, so an empty file counts as read and gives empty text.
    return static_cast<bool>(in);
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Flushing before the test brings out write errors that would otherwise appear only when the
    // stream closes.
    return static_cast<bool>(out.flush());
}

// Loads all pictures, packs their sizes, copies the pixels and writes the two files. The map holds
// bare pointers for ComposeSheet, while the vector owns the surfaces and must outlive that call.
int Pack(const fs::path& plistPath, const std::vector<std::string>& inputs) {
    std::vector<atlas::SurfacePtr> owned;
    std::map<std::string, SDL_Surface*> pictures;
    std::vector<atlas::FrameSize> sizes;
    for (const std::string& input : inputs) {
        std::string error;
        atlas::SurfacePtr picture = atlas::LoadPng(input, error);
        if (!picture) {
            return Fail(error);
        }
        // Folders are dropped from the name, so a/ok.png and b/ok.png would both be the frame
        // "ok.png"; the map refuses the second, and the run stops.
        const std::string name = fs::path(input).filename().string();
        if (!pictures.emplace(name, picture.get()).second) {
            return Fail("two pictures are called " + name);
        }
        sizes.push_back({name, picture->w, picture->h});
        // Moving the owner does not move the surface, so the pointer in the map stays valid.
        owned.push_back(std::move(picture));
    }

    const auto layout = atlas::PackFrames(sizes, kPadding, kMaxSide);
    if (!layout) {
        return Fail("the pictures do not fit in a sheet of " + std::to_string(kMaxSide) +
                    " pixels a side");
    }
    const atlas::SurfacePtr sheet = atlas::ComposeSheet(*layout, pictures);
    if (!sheet) {
        return Fail(std::string("cannot compose the sheet: ") + SDL_GetError());
    }
    // For out/ui.plist the texture is "ui.png", without a folder. The picture is saved beside the
    // plist, and Contact joins the name to the plist's folder in the same way.
    const atlas::Atlas result{plistPath.stem().string() + ".png", *layout};
    std::string error;
    if (!atlas::SavePng(sheet.get(), (plistPath.parent_path() / result.texture).string(), error)) {
        return Fail(error);
    }
    // Written last, so a picture that cannot be saved leaves no new description behind.
    if (!WriteText(plistPath, atlas::WriteAtlasPlist(result))) {
        return Fail("cannot write " + plistPath.string());
    }
    return 0;
}

// Reads the description with the engine's own parser, so the contact sheet shows the frames as the
// engine finds them.
int Contact(const fs::path& plistPath, const fs::path& listPath, const std::string& fontPath,
            const std::string& outPath) {
    std::string xml;
    if (!ReadText(plistPath, xml)) {
        return Fail("cannot read " + plistPath.string());
    }
    const auto sheetAtlas = engine::parseAtlasPlist(xml);
    if (!sheetAtlas) {
        return Fail(plistPath.string() + " is not a sprite sheet description");
    }
    std::ifstream listFile(listPath);
    std::string error;
    const auto pictures = atlas::ReadPictureList(listFile, error);
    // A file that did not open gives an empty list and no error text, so opening is tested
    // separately and gets its own message.
    if (!listFile.is_open() || !pictures) {
        return Fail(listPath.string() + ": " + (error.empty() ? "cannot read" : error));
    }
    const atlas::SurfacePtr sheet =
        atlas::LoadPng((plistPath.parent_path() / sheetAtlas->texture).string(), error);
    if (!sheet) {
        return Fail(error);
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 20);
    if (!font) {
        return Fail(fontPath + ": " + TTF_GetError());
    }
    const atlas::SurfacePtr contact =
        atlas::DrawContactSheet(*sheetAtlas, sheet.get(), *pictures, font);
    // Closed before the result is checked, so both outcomes release the font, and before main
    // shuts SDL2_ttf down.
    TTF_CloseFont(font);
    if (!contact) {
        return Fail(std::string("cannot draw the contact sheet: ") + SDL_GetError());
    }
    return atlas::SavePng(contact.get(), outPath, error) ? 0 : Fail(error);
}

// Exit code 2 marks a wrong command line; Fail returns 1 for work that went wrong.
int Usage() {
    std::cerr << "usage: pexiro-atlas pack OUT.plist PICTURE.png...\n"
                 "       pexiro-atlas contact SHEET.plist PICTURES.txt FONT.ttf OUT.png\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        return Usage();
    }
    // The two report differently: IMG_Init returns the formats it has ready, so 0 means no PNG
    // support, while TTF_Init returns 0 on success.
    if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        return Fail(std::string("cannot start SDL2_image or SDL2_ttf: ") + SDL_GetError());
    }
    int result = 0;
    // The count includes the command word, so 3 means an output and at least one picture.
    if (args[0] == "pack" && args.size() >= 3) {
        result = Pack(args[1], {args.begin() + 2, args.end()});
    } else if (args[0] == "contact" && args.size() == 5) {
        result = Contact(args[1], args[2], args[3], args[4]);
    } else {
        result = Usage();
    }
    // By now Pack or Contact has returned and released its surfaces and font, so the libraries can
    // shut down.
    TTF_Quit();
    IMG_Quit();
    return result;
}
