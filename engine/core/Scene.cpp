#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

RefPtr<Scene> Scene::create() {
    return make<Scene>();
}

Scene::Scene() {
    setContentSize(Director::instance().designSize());
}

}  // namespace engine
