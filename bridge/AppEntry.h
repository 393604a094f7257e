// The entry the platform glue calls when the native module starts: it creates
// the game's application object and keeps the one current instance. The
// application class lives above the bridge, so the game registers a factory.
#pragma once

#include <functional>
#include <memory>

namespace engine {
class Application;  // the bridge only owns it
}

namespace bridge {

using ApplicationFactory = std::function<std::shared_ptr<engine::Application>()>;

// The factory the entry uses; an empty one makes the entry create nothing.
void setApplicationFactory(ApplicationFactory factory);
// The application object the entry created last, or null.
engine::Application* currentApplication();
// Deletes the application object (at the end of the program).
void releaseApplication();

}  // namespace bridge

// Logs one debug line under the tag "main", deletes any previous application
// object, then creates a new one with the registered factory.
extern "C" __attribute__((visibility("default"))) void pexiro_app_init();
