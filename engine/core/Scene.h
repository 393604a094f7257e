// The root of what the director shows: a node the size of the window.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
  public:
    static RefPtr<Scene> create();
    // Sized to the director's design size.
    Scene();

    const char* typeName() const override { return "Scene"; }

  protected:
    ~Scene() override = default;
};

}  // namespace engine
