#include "host/module/GameInput.h"

#include <SDL.h>

#include "engine/render/Renderer.h"
#include "host/module/Gamepads.h"
#include "host/module/KeyCommands.h"

namespace module_loop {

void dropLifecycleEvents() {
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0) {
        SDL_FlushEvents(SDL_APP_TERMINATING, SDL_APP_DIDENTERFOREGROUND);
    }
}

GameInput::GameInput(Receiver& receiver) : receiver_(receiver) {}

GameInput::~GameInput() = default;

void GameInput::openGamepads() {
    if (!pads_) {
        pads_ = std::make_unique<Gamepads>([this](int command) { receiver_.keyPressed(command); });
    }
}

void GameInput::beginFrame(double now) {
    if (pads_) {
        pads_->beginFrame(now);
    }
}

bool GameInput::handle(const SDL_Event& event, SDL_Window* window,
                       const engine::Renderer& renderer) {
    if (pads_ && pads_->handle(event)) {
        return true;
    }
    switch (event.type) {
        case SDL_QUIT:
            receiver_.quit();
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger, window, renderer);
            return true;
        case SDL_KEYDOWN:
            // SDL's repeats of a held key count as presses too.
            if (const std::optional<int> command =
                    keyCommand(event.key.keysym.sym, event.key.keysym.mod)) {
                receiver_.keyPressed(*command);
                return true;
            }
            return false;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                receiver_.keyBack();
                return true;
            }
            return false;
        default:
            return handleAppEvent(event.type);
    }
}

void GameInput::handleFinger(const SDL_TouchFingerEvent& finger, SDL_Window* window,
                             const engine::Renderer& renderer) {
    // Fingers are in fractions of the window, the transform takes window points.
    int width = 0;
    int height = 0;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &width, &height);
    }
    const engine::Vec2 location = renderer.windowPointToDesign(
        {finger.x * static_cast<float>(width), finger.y * static_cast<float>(height)});
    if (finger.type == SDL_FINGERDOWN && !fingerDown_ && !mouseDown_) {
        fingerDown_ = true;
        playingFinger_ = finger.fingerId;
        receiver_.touchBegan(location);
    } else if (fingerDown_ && finger.fingerId == playingFinger_) {
        if (finger.type == SDL_FINGERMOTION) {
            receiver_.touchMoved(location);
        } else if (finger.type == SDL_FINGERUP) {
            fingerDown_ = false;
            receiver_.touchEnded(location);
        }
    }
}

// The application events a phone's SDL posts (a Java host's lifecycle too).
bool GameInput::handleAppEvent(std::uint32_t type) {
    switch (type) {
        case SDL_APP_WILLENTERBACKGROUND:
            receiver_.background();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            receiver_.foreground();
            return true;
        case SDL_APP_TERMINATING:
            receiver_.quit();  // progress is saved at every change already
            return true;
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_LOWMEMORY:
            // The other halves of the pairs; on low memory the caches hold
            // only what the frames use, so nothing is let go.
            return true;
        default:
            return false;
    }
}

}  // namespace module_loop
