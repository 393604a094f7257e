#include "tests/engine/render/RenderTestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>  // getpid for unique scratch folders

#include <atomic>
#include <cstdlib>  // std::abs
#include <ostream>
#include <stdexcept>
#include <string>

namespace engine::test {
namespace {

Uint32 argb(Color4B c) {
    return (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
}

}  // namespace

std::shared_ptr<Picture> quarterPicture(int width, int height,
                                        const std::array<Color4B, 4>& quarters) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        throw std::runtime_error(SDL_GetError());
    }
    const int left = width / 2;
    const int top = height / 2;
    const SDL_Rect parts[4] = {{0, 0, left, top},
                               {left, 0, width - left, top},
                               {0, top, left, height - top},
                               {left, top, width - left, height - top}};
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        SDL_FillRect(surface.get(), &parts[i], argb(quarters[i]));
    }
    return Picture::fromSurface(std::move(surface));
}

std::shared_ptr<Picture> twoBandPicture(int width, int height, Color4B top, Color4B bottom) {
    return quarterPicture(width, height, {top, top, bottom, bottom});
}

std::shared_ptr<Picture> solidPicture(int width, int height, Color4B color) {
    return twoBandPicture(width, height, color, color);
}

void writePng(const Picture& picture, const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&picture.surface()), path.c_str()) != 0) {
        throw std::runtime_error(SDL_GetError());
    }
}

std::string kindName(const ::testing::TestParamInfo<RendererKind>& info) {
    return info.param == RendererKind::Accelerated ? "OpenGL" : "Software";
}

std::unique_ptr<Renderer> offscreenRenderer(RendererKind kind, int pixelWidth, int pixelHeight,
                                            Size designSize) {
    std::unique_ptr<Renderer> renderer =
        Renderer::createOffscreen(pixelWidth, pixelHeight, designSize, kind);
    if (!renderer || renderer->kind() != kind) {
        return nullptr;
    }
    return renderer;
}

Color4B pixelAtDesign(const Renderer& renderer, const FrameImage& image, Vec2 design) {
    const Vec2 p = renderer.designToPixel(design);
    return image.at(static_cast<int>(p.x), static_cast<int>(p.y));
}

bool near(Color4B actual, Color4B expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance &&
           std::abs(actual.a - expected.a) <= tolerance;
}

ScratchFolder::ScratchFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("pexiro-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace engine::test

namespace engine {

void PrintTo(const Color4B& c, std::ostream* out) {
    *out << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
}

}  // namespace engine
