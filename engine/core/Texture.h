// A picture that can be drawn: the scene graph only needs its pixel size; the
// renderer backend owns the pixels and implements this interface.
#pragma once

namespace engine {

class Texture {
  public:
    virtual ~Texture() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
};

}  // namespace engine
