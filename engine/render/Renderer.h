// The renderer backend: turns the director's DrawList into pixels with SDL2's
// 2D renderer (SDL_RenderGeometry, one call per run of quads that share a
// texture). It maps the design area onto the output pixels with one uniform
// scale so that the whole design area is shown (centred, black borders when the
// aspect ratios differ), origin bottom-left and y up.
//
// Quads of one texture are drawn together, also when other quads come between
// them in the list but do not overlap them (see BatchPlanner.h).
//
// Two ways to make one:
//   - for a window (the desktop program): accelerated renderer, falling back to
//     SDL's software renderer;
//   - offscreen (headless runs, tests, benchmarks): SDL's "offscreen" video
//     driver with its OpenGL renderer where EGL is available, else SDL's
//     software renderer on an RGB888 surface.
// Blending is straight (non-premultiplied) alpha throughout: pictures and text
// keep straight alpha, and vertex colours multiply colour and alpha.
//
// A frame is drawn only when drawFrame is called; in between the last frame
// stays presented (presentLastFrame shows it again, e.g. after an expose event).
//
// A window's frame is kept or drawn straight into the window (WindowFrames):
// a desktop or phone window's back buffer is undefined after a present, so
// there the frame is drawn into a texture and copied to the window, which
// lets it be shown and read again. A browser's canvas shows its last frame
// until a new one is drawn, and drawing into a texture would cost the page a
// framebuffer check, a round trip to the browser's GPU process, every frame:
// there frames go straight into the canvas.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Geometry.h"
#include "engine/render/BatchPlanner.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

class Picture;
class TintedPictures;
struct RenderDevice;
struct Backdrop;
struct UprightQuad;

// Pixels read back from a frame, rows from the top.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<Color4B> pixels;

    Color4B at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

enum class RendererKind { Accelerated, Software };

enum class WindowFrames {
    Kept,    // drawn into a texture of the renderer, then copied to the window
    Direct,  // drawn into the window itself
};

#ifdef __EMSCRIPTEN__
constexpr WindowFrames kPlatformWindowFrames = WindowFrames::Direct;
#else
constexpr WindowFrames kPlatformWindowFrames = WindowFrames::Kept;
#endif

class Renderer final : public FrameSink {
  public:
    // Draws into `window` (not owned; it must outlive the renderer).
    // `preferred` Accelerated falls back to software; Software draws in
    // software. Null when neither can be made.
    static std::unique_ptr<Renderer> createForWindow(
        SDL_Window* window, Size designSize, RendererKind preferred = RendererKind::Accelerated,
        WindowFrames frames = kPlatformWindowFrames);
    // Sets SDL's GL attributes for a window this renderer is to draw into;
    // call it before the window is made. Frames are quads drawn in order, so
    // the window gets no depth buffer (a browser would otherwise give the
    // page's canvas one, the size of the canvas).
    static void prepareWindowAttributes();
    // Renders without a display at pixelWidth x pixelHeight. `preferred`
    // Accelerated tries OpenGL on the offscreen video driver first and falls
    // back to software; Software goes straight to the surface renderer. Null
    // only when not even a software renderer can be made.
    static std::unique_ptr<Renderer> createOffscreen(
        int pixelWidth, int pixelHeight, Size designSize,
        RendererKind preferred = RendererKind::Accelerated);

    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer() override;

    // After SDL_RENDER_DEVICE_RESET (the GPU's context was lost for good: a
    // phone resumed without it, a driver reset): a new SDL renderer on the
    // same output, of the same kind where it can be made (else software).
    // Pictures upload themselves to it when next drawn; the last frame is
    // gone, so the next one must be drawn whole. False when no renderer could
    // be made: nothing is drawn from then on.
    bool recreateDevice();

    void drawFrame(const DrawList& frame) override;
    // Shows the kept frame again; a window drawn into directly keeps showing
    // its last frame by itself, and this does nothing there.
    void presentLastFrame();

    // The last drawn frame at the output's pixel size; nothing when reading fails.
    // A window drawn into directly holds the frame only until it is shown (in
    // a browser, until the current task ends): read it straight after drawFrame.
    std::optional<FrameImage> readPixels() const;
    // One pixel of the last drawn frame (pixels, y down); nothing outside the
    // output or when reading fails. Reading also waits for the frame to finish.
    std::optional<Color4B> readPixelAt(int x, int y) const;
    // Writes the last drawn frame as a PNG; false when reading or writing fails.
    bool savePng(const std::string& path) const;

    RendererKind kind() const { return kind_; }
    // SDL's name of the renderer in use ("opengl", "software", ...).
    std::string backendName() const;

    Size designSize() const { return designSize_; }
    void setDesignSize(Size designSize) { designSize_ = designSize; }
    int outputWidth() const;
    int outputHeight() const;
    // Design units to output pixels (y down) and back, for the current output size.
    Vec2 designToPixel(Vec2 design) const;
    Vec2 pixelToDesign(Vec2 pixel) const;
    // A window coordinate (as SDL's mouse events give it; differs from pixels on
    // high-density screens) to design units.
    Vec2 windowPointToDesign(Vec2 point) const;

    // SDL_RenderGeometry calls of the last drawn frame, and frames drawn so far.
    int lastFrameDrawCalls() const { return lastFrameDrawCalls_; }
    long framesDrawn() const { return framesDrawn_; }

  private:
    struct Mapping {
        float scale = 1.f;
        float offsetX = 0.f;
        float offsetY = 0.f;
        int width = 0;  // the output's pixels
        int height = 0;
    };

    Renderer(SDL_Renderer* sdl, RendererKind kind, Size designSize);
    static SDL_Renderer* createWindowDevice(SDL_Window* window, RendererKind preferred,
                                            RendererKind& kind);
    Mapping mapping() const;
    bool prepareCanvas();
    // The pixels the frame draws in: the design area, or the whole output
    // when the design area leaves less than half a pixel of it.
    SDL_Rect designArea(const Mapping& map) const;
    void clearFrame(const Mapping& map, const SDL_Rect& area,
                    const std::optional<Backdrop>& backdrop);
    // Copies the kept frame to the window, if any, and presents.
    void showFrame();
    void drawBatch(const BatchPlanner::Batch& batch);
    // The index list of quad `quad` for SDL_RenderGeometry.
    void addTriangles(std::size_t quad, SDL_Texture* texture);
    void drawTriangles(SDL_Texture* texture);
    // Software: upright one-colour quads as fills and one-to-one blits.
    void drawSoftwareBatch(const BatchPlanner::Batch& batch, const Picture* picture,
                           SDL_Texture* texture);
    void drawUpright(const UprightQuad& quad, const Picture* picture, SDL_Texture* texture);
    bool readRect(int x, int y, int w, int h, Color4B* out) const;

    std::shared_ptr<RenderDevice> device_;
    RendererKind kind_;
    Size designSize_;
    SDL_Window* window_ = nullptr;                // the window drawn into, when any
    SDL_Window* ownedWindow_ = nullptr;           // hidden window of the offscreen GL renderer
    SDL_Surface* ownedSurface_ = nullptr;         // target of the offscreen software renderer
    WindowFrames frames_ = WindowFrames::Direct;  // Kept: a window's frame goes to canvas_
    SDL_Texture* canvas_ = nullptr;               // a window's kept frame
    // The frame being drawn; kept across frames so that a frame allocates nothing.
    // Four per quad, in output pixels; then the corners that drawBatch copies
    // for quarter-turned quads on the software renderer (see QuarterTurn.h).
    std::vector<SDL_Vertex> vertices_;
    std::vector<const Texture*> textures_;
    std::vector<PixelBox> boxes_;
    BatchPlanner planner_;
    std::vector<int> indices_;                // of the batch being drawn
    std::unique_ptr<TintedPictures> tinted_;  // software only
    int lastFrameDrawCalls_ = 0;
    long framesDrawn_ = 0;
};

}  // namespace engine
