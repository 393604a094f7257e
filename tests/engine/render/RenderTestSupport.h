// Helpers shared by the render tests: pictures of known colours, offscreen
// renderers of either kind, reading frame pixels at design coordinates, and a
// scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"

namespace engine::test {

// A picture of one colour, or of `top` above `bottom` (each half the height).
std::shared_ptr<Picture> solidPicture(int width, int height, Color4B color);
std::shared_ptr<Picture> twoBandPicture(int width, int height, Color4B top, Color4B bottom);
// A picture cut into four quarters of the given colours: top-left, top-right,
// bottom-left, bottom-right.
std::shared_ptr<Picture> quarterPicture(int width, int height,
                                        const std::array<Color4B, 4>& quarters);

// Writes a picture as a PNG file.
void writePng(const Picture& picture, const std::filesystem::path& path);

// An offscreen renderer of the wanted kind, or null when that kind cannot be
// made here (no EGL for OpenGL).
std::unique_ptr<Renderer> offscreenRenderer(RendererKind kind, int pixelWidth, int pixelHeight,
                                            Size designSize);

// Names a renderer kind's cases "OpenGL" and "Software".
std::string kindName(const ::testing::TestParamInfo<RendererKind>& info);

// The pixel of `image` under a design point.
Color4B pixelAtDesign(const Renderer& renderer, const FrameImage& image, Vec2 design);

// True when each channel differs by at most `tolerance`.
bool near(Color4B actual, Color4B expected, int tolerance);

// A fresh folder under the system's temporary folder, removed on destruction.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::test

namespace engine {
// Readable colours in test failure messages.
void PrintTo(const Color4B& c, std::ostream* out);
}  // namespace engine
