#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>  // std::min, std::max
#include <cstring>
#include <string>

#include "engine/core/Diagnostics.h"
#include "engine/render/FrameBackground.h"
#include "engine/render/Picture.h"
#include "engine/render/QuarterTurn.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TintedPictures.h"
#include "engine/render/UprightQuad.h"

namespace engine {
namespace {

// Index of SDL's render driver called `name`, or -1.
int renderDriverIndex(const char* name) {
    const int count = SDL_GetNumRenderDrivers();
    for (int i = 0; i < count; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0) {
            return i;
        }
    }
    return -1;
}

SDL_Renderer* createGlRenderer(SDL_Window* window) {
    for (const char* name : {"opengl", "opengles2"}) {
        const int index = renderDriverIndex(name);
        if (index < 0) {
            continue;
        }
        if (SDL_Renderer* sdl = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED)) {
            return sdl;
        }
    }
    return nullptr;
}

// Brings SDL's video up for offscreen rendering, once per process: without a
// display the "offscreen" driver gives OpenGL through EGL (an explicit
// SDL_VIDEODRIVER in the environment still wins). Video and the GL library
// then stay loaded until the process ends: loading the GL driver again for
// every renderer costs a tenth of a second, and Mesa's driver loses track of
// its memory when it is unloaded.
bool offscreenVideoReady() {
    static const bool ready = [] {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return false;
        }
        SDL_GL_LoadLibrary(nullptr);  // fails quietly where there is no GL
        return true;
    }();
    return ready;
}

// Waits until the GL driver has drawn everything asked of it so far. Nothing
// paces an offscreen GL renderer (no display, no vertical sync), so frames
// drawn back to back would queue up in the driver: llvmpipe keeps dozens of
// frames in flight, each holding its own half megabyte of binned geometry.
void finishGlWork() {
    using GlFinish = void (*)();
    static const auto finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    if (finish != nullptr) {
        finish();
    }
}

// What the frame shows outside the design area and where nothing is drawn.
constexpr Color4B kClearColour{0, 0, 0, 255};

SDL_Color toSdl(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

}  // namespace

// `preferred` Accelerated falls back to software; `kind` says which was made.
SDL_Renderer* Renderer::createWindowDevice(SDL_Window* window, RendererKind preferred,
                                           RendererKind& kind) {
    kind = preferred;
    SDL_Renderer* sdl = preferred == RendererKind::Accelerated
                            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)
                            : nullptr;
    if (sdl == nullptr) {
        if (preferred == RendererKind::Accelerated) {
            warn("renderer", std::string("no accelerated renderer (") + SDL_GetError() +
                                 "), drawing in software");
        }
        kind = RendererKind::Software;
        // The window's own pixel buffer (X11 shared memory) takes software
        // frames; SDL would otherwise load the GL driver to show them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdl == nullptr) {
        warn("renderer", std::string("cannot draw into the window: ") + SDL_GetError());
    }
    return sdl;
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, Size designSize,
                                                    RendererKind preferred, WindowFrames frames) {
    if (window == nullptr) {
        return nullptr;
    }
    RendererKind kind = preferred;
    SDL_Renderer* sdl = createWindowDevice(window, preferred, kind);
    if (sdl == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer(sdl, kind, designSize));
    renderer->window_ = window;
    renderer->frames_ = frames;
    return renderer;
}

bool Renderer::recreateDevice() {
    // The old device goes first: SDL gives a window one renderer at a time.
    tinted_.reset();
    if (canvas_ != nullptr) {
        SDL_DestroyTexture(canvas_);
        canvas_ = nullptr;
    }
    SDL_DestroyRenderer(device_->sdl);
    SDL_Renderer* sdl = nullptr;
    if (window_ != nullptr) {
        sdl = createWindowDevice(window_, kind_, kind_);
    } else if (ownedWindow_ != nullptr) {
        sdl = createGlRenderer(ownedWindow_);
    } else if (ownedSurface_ != nullptr) {
        sdl = SDL_CreateSoftwareRenderer(ownedSurface_);
    }
    // Pictures see the old device expire and upload themselves to the new one.
    device_ = std::make_shared<RenderDevice>(RenderDevice{sdl});
    if (sdl == nullptr) {
        warn("renderer", std::string("no renderer after the device was reset: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::prepareWindowAttributes() {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

std::unique_ptr<Renderer> Renderer::createOffscreen(int pixelWidth, int pixelHeight,
                                                    Size designSize, RendererKind preferred) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        return nullptr;
    }
    if (preferred == RendererKind::Accelerated && offscreenVideoReady()) {
        SDL_Window* window = SDL_CreateWindow("offscreen", 0, 0, pixelWidth, pixelHeight,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_Renderer* sdl = window != nullptr ? createGlRenderer(window) : nullptr;
        if (sdl != nullptr) {
            std::unique_ptr<Renderer> renderer(
                new Renderer(sdl, RendererKind::Accelerated, designSize));
            renderer->ownedWindow_ = window;
            return renderer;
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (sdl == nullptr) {
        warn("renderer", std::string("cannot make an offscreen renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer(sdl, RendererKind::Software, designSize));
    renderer->ownedSurface_ = surface;
    return renderer;
}

Renderer::Renderer(SDL_Renderer* sdl, RendererKind kind, Size designSize)
    : device_(std::make_shared<RenderDevice>(RenderDevice{sdl})),
      kind_(kind),
      designSize_(designSize) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    tinted_.reset();  // its textures live on the SDL renderer
    if (canvas_ != nullptr) {
        SDL_DestroyTexture(canvas_);
    }
    // Destroying the renderer frees every texture on it; pictures see the
    // device expire and stop touching their textures.
    SDL_DestroyRenderer(device_->sdl);
    device_.reset();
    if (ownedWindow_ != nullptr) {
        SDL_DestroyWindow(ownedWindow_);
    }
    SDL_FreeSurface(ownedSurface_);
}

std::string Renderer::backendName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(device_->sdl, &info) != 0) {
        return {};
    }
    return info.name;
}

int Renderer::outputWidth() const {
    int w = 0;
    SDL_GetRendererOutputSize(device_->sdl, &w, nullptr);
    return w;
}

int Renderer::outputHeight() const {
    int h = 0;
    SDL_GetRendererOutputSize(device_->sdl, nullptr, &h);
    return h;
}

Renderer::Mapping Renderer::mapping() const {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(device_->sdl, &w, &h);
    Mapping map;
    map.width = w;
    map.height = h;
    if (designSize_.width <= 0.f || designSize_.height <= 0.f) {
        return map;
    }
    const float pw = static_cast<float>(w);
    const float ph = static_cast<float>(h);
    map.scale = std::min(pw / designSize_.width, ph / designSize_.height);
    map.offsetX = (pw - designSize_.width * map.scale) * 0.5f;
    map.offsetY = (ph - designSize_.height * map.scale) * 0.5f;
    return map;
}

Vec2 Renderer::designToPixel(Vec2 design) const {
    const Mapping map = mapping();
    return {map.offsetX + design.x * map.scale,
            map.offsetY + (designSize_.height - design.y) * map.scale};
}

Vec2 Renderer::pixelToDesign(Vec2 pixel) const {
    const Mapping map = mapping();
    if (map.scale <= 0.f) {
        return {};
    }
    return {(pixel.x - map.offsetX) / map.scale,
            designSize_.height - (pixel.y - map.offsetY) / map.scale};
}

Vec2 Renderer::windowPointToDesign(Vec2 point) const {
    if (window_ == nullptr) {
        return pixelToDesign(point);
    }
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) {
        return pixelToDesign(point);
    }
    return pixelToDesign({point.x * static_cast<float>(outputWidth()) / static_cast<float>(ww),
                          point.y * static_cast<float>(outputHeight()) / static_cast<float>(wh)});
}

// A kept window frame is drawn into a canvas texture that can be shown and
// read again. Offscreen targets (surface, EGL pbuffer) keep their pixels and
// are drawn directly, as is a window whose frames are not kept.
bool Renderer::prepareCanvas() {
    if (window_ == nullptr || frames_ != WindowFrames::Kept) {
        return false;
    }
    const int w = outputWidth();
    const int h = outputHeight();
    if (canvas_ != nullptr) {
        int cw = 0;
        int ch = 0;
        SDL_QueryTexture(canvas_, nullptr, nullptr, &cw, &ch);
        if (cw == w && ch == h) {
            return true;
        }
        SDL_DestroyTexture(canvas_);
    }
    canvas_ =
        SDL_CreateTexture(device_->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    return canvas_ != nullptr;
}

SDL_Rect Renderer::designArea(const Mapping& map) const {
    if (map.offsetX < 0.5f && map.offsetY < 0.5f) {
        return SDL_Rect{0, 0, map.width, map.height};
    }
    return SDL_Rect{static_cast<int>(map.offsetX), static_cast<int>(map.offsetY),
                    static_cast<int>(designSize_.width * map.scale + 0.5f),
                    static_cast<int>(designSize_.height * map.scale + 0.5f)};
}

// Black where the backdrop, if any, does not reach, its colour where it
// does, and the clip set to the design area for the frame's quads.
void Renderer::clearFrame(const Mapping& map, const SDL_Rect& area,
                          const std::optional<Backdrop>& backdrop) {
    SDL_Renderer* sdl = device_->sdl;
    SDL_RenderSetClipRect(sdl, nullptr);
    const Color4B colour = backdrop ? backdrop->colour : kClearColour;
    SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(sdl);
    const int width = map.width;
    const int height = map.height;
    if (backdrop && colour != kClearColour) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, kClearColour.r, kClearColour.g, kClearColour.b, 255);
        for (const SDL_Rect& outside : outsideOf(backdrop->pixels, width, height)) {
            SDL_RenderFillRect(sdl, &outside);
        }
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    }
    const bool whole = area.x == 0 && area.y == 0 && area.w == width && area.h == height;
    SDL_RenderSetClipRect(sdl, whole ? nullptr : &area);
}

void Renderer::drawBatch(const BatchPlanner::Batch& batch) {
    SDL_Texture* sdlTexture = nullptr;
    const Picture* picture = nullptr;
    if (batch.texture != nullptr) {
        // Only our own pictures carry pixels; anything else is not drawn.
        picture = dynamic_cast<const Picture*>(batch.texture);
        sdlTexture = picture != nullptr ? picture->textureFor(device_) : nullptr;
        if (sdlTexture == nullptr) {
            return;
        }
    }
    indices_.clear();
    if (kind_ == RendererKind::Software) {
        drawSoftwareBatch(batch, picture, sdlTexture);
    } else {
        for (std::size_t quad : batch.quads) {
            addTriangles(quad, sdlTexture);
        }
        drawTriangles(sdlTexture);
    }
    ++lastFrameDrawCalls_;
}

void Renderer::addTriangles(std::size_t quad, SDL_Texture* texture) {
    const int base = static_cast<int>(quad * 4);
    // The second triangle starts at a copy of the first corner where the
    // software renderer would otherwise blit the picture unturned.
    int secondStart = base;
    if (texture != nullptr && kind_ == RendererKind::Software &&
        textureTurnedAcrossBox(&vertices_[quad * 4])) {
        const SDL_Vertex first = vertices_[quad * 4];
        secondStart = static_cast<int>(vertices_.size());
        vertices_.push_back(first);
    }
    for (int index : {base, base + 1, base + 2, secondStart, base + 2, base + 3}) {
        indices_.push_back(index);
    }
}

void Renderer::drawTriangles(SDL_Texture* texture) {
    if (indices_.empty()) {
        return;
    }
    SDL_RenderGeometry(device_->sdl, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    indices_.clear();
}

// In the quads' order: runs of other quads go to SDL_RenderGeometry between
// the fills and blits.
void Renderer::drawSoftwareBatch(const BatchPlanner::Batch& batch, const Picture* picture,
                                 SDL_Texture* texture) {
    const int pictureWidth = picture != nullptr ? picture->pixelWidth() : 0;
    const int pictureHeight = picture != nullptr ? picture->pixelHeight() : 0;
    for (std::size_t quad : batch.quads) {
        const std::optional<UprightQuad> upright =
            uprightQuad(&vertices_[quad * 4], pictureWidth, pictureHeight);
        if (!upright) {
            snapForSoftwareTriangles(&vertices_[quad * 4], pictureWidth, pictureHeight);
            addTriangles(quad, texture);
            continue;
        }
        drawTriangles(texture);
        if (upright->pixels.w > 0 && upright->pixels.h > 0) {
            drawUpright(*upright, picture, texture);
        }
    }
    drawTriangles(texture);
}

void Renderer::drawUpright(const UprightQuad& quad, const Picture* picture, SDL_Texture* texture) {
    SDL_Renderer* sdl = device_->sdl;
    const SDL_Color c = quad.color;
    if (picture == nullptr) {
        // An opaque fill replaces what is there: no blending needed.
        SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(sdl, &quad.pixels);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        return;
    }
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 &&
                       quad.source.w == quad.pixels.w && quad.source.h == quad.pixels.h &&
                       !quad.mirroredAcross && !quad.mirroredDown;
    if (plain) {
        SDL_RenderCopy(sdl, texture, &quad.source, &quad.pixels);
        return;
    }
    if (!tinted_) {
        tinted_ = std::make_unique<TintedPictures>(sdl);
    }
    const TintedPictures::Look look{quad.pixels.w, quad.pixels.h, c, quad.mirroredAcross,
                                    quad.mirroredDown};
    if (SDL_Texture* copy = tinted_->copyOf(*picture, quad.source, look)) {
        SDL_RenderCopy(sdl, copy, nullptr, &quad.pixels);
    }
}

void Renderer::drawFrame(const DrawList& frame) {
    SDL_Renderer* sdl = device_->sdl;
    if (sdl == nullptr) {
        return;  // the device was reset and none could be made again
    }
    const bool onCanvas = prepareCanvas();
    if (onCanvas) {
        SDL_SetRenderTarget(sdl, canvas_);
    }
    const Mapping map = mapping();
    const float designHeight = designSize_.height;
    const auto toPixel = [&](Vec2 design) {
        return SDL_FPoint{map.offsetX + design.x * map.scale,
                          map.offsetY + (designHeight - design.y) * map.scale};
    };
    const std::vector<DrawQuad>& quads = frame.quads();
    const SDL_Rect area = designArea(map);
    std::optional<Backdrop> backdrop;
    if (!quads.empty()) {
        const DrawQuad& first = quads.front();
        backdrop =
            backdropOf(first,
                       {toPixel(first.corners[0].position), toPixel(first.corners[1].position),
                        toPixel(first.corners[2].position), toPixel(first.corners[3].position)},
                       area);
    }
    clearFrame(map, area, backdrop);

    vertices_.clear();
    textures_.clear();
    boxes_.clear();
    for (std::size_t q = backdrop ? 1 : 0; q < quads.size(); ++q) {
        const DrawQuad& quad = quads[q];
        PixelBox box{1e30f, 1e30f, -1e30f, -1e30f};
        for (const DrawVertex& corner : quad.corners) {
            const SDL_FPoint p = toPixel(corner.position);
            vertices_.push_back(
                SDL_Vertex{p, toSdl(corner.color), SDL_FPoint{corner.uv.x, corner.uv.y}});
            box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x),
                   std::max(box.y1, p.y)};
        }
        // One pixel of margin: quads that only share an edge may both touch
        // the pixels along it.
        boxes_.push_back({box.x0 - 1.f, box.y0 - 1.f, box.x1 + 1.f, box.y1 + 1.f});
        textures_.push_back(quad.texture);
    }
    planner_.plan(textures_, boxes_);
    lastFrameDrawCalls_ = 0;
    for (const BatchPlanner::Batch& batch : planner_.batches()) {
        drawBatch(batch);
    }
    if (tinted_) {
        tinted_->endFrame();
    }
    ++framesDrawn_;

    if (onCanvas) {
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderSetClipRect(sdl, nullptr);
    }
    showFrame();
}

void Renderer::presentLastFrame() {
    if (window_ != nullptr && frames_ == WindowFrames::Direct) {
        return;  // the window shows it still, and nothing else holds it
    }
    showFrame();
}

void Renderer::showFrame() {
    SDL_Renderer* sdl = device_->sdl;
    if (canvas_ != nullptr) {
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl, canvas_, nullptr, nullptr);
    }
    SDL_RenderPresent(sdl);
    if (ownedWindow_ != nullptr) {
        finishGlWork();  // the offscreen GL renderer: one frame in flight at most
    }
}

bool Renderer::readRect(int x, int y, int w, int h, Color4B* out) const {
    SDL_Renderer* sdl = device_->sdl;
    if (canvas_ != nullptr) {
        SDL_SetRenderTarget(sdl, canvas_);
    }
    // RGBA32 is the bytes R, G, B, A in memory whatever the endianness: Color4B's layout.
    static_assert(sizeof(Color4B) == 4);
    const SDL_Rect rect{x, y, w, h};
    const int result = SDL_RenderReadPixels(sdl, &rect, SDL_PIXELFORMAT_RGBA32, out, w * 4);
    if (canvas_ != nullptr) {
        SDL_SetRenderTarget(sdl, nullptr);
    }
    for (int i = 0; i < w * h; ++i) {
        out[i].a = 255;  // a frame is opaque; some targets leave their alpha channel undefined
    }
    return result == 0;
}

std::optional<FrameImage> Renderer::readPixels() const {
    FrameImage image;
    image.width = outputWidth();
    image.height = outputHeight();
    if (image.width <= 0 || image.height <= 0) {
        return std::nullopt;
    }
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height));
    if (!readRect(0, 0, image.width, image.height, image.pixels.data())) {
        return std::nullopt;
    }
    return image;
}

std::optional<Color4B> Renderer::readPixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= outputWidth() || y >= outputHeight()) {
        return std::nullopt;
    }
    Color4B pixel;
    if (!readRect(x, y, 1, 1, &pixel)) {
        return std::nullopt;
    }
    return pixel;
}

bool Renderer::savePng(const std::string& path) const {
    std::optional<FrameImage> image = readPixels();
    if (!image) {
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32,
                                           image->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
