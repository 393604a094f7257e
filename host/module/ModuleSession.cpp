#include "host/module/ModuleSession.h"

#include <SDL.h>

#include "bridge/GameThreadGate.h"
#include "bridge/ObjCalls.h"
#include "engine/core/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"

namespace module_loop {

ModuleSession::ModuleSession(ModuleDisplay& display)
    : director_(engine::Director::instance()), display_(display) {
    director_.setFrameSink(&display_.renderer());
    input_.openGamepads();
}

ModuleSession::~ModuleSession() {
    director_.setFrameSink(nullptr);
}

void ModuleSession::run() {
    while (!ended()) {
        runFrame();
    }
    // The game ended itself (the exit alert): the host finishes its activity.
    if (!endedByHost_) {
        ObjCalls::EndApplication();
    }
}

bool ModuleSession::ended() const {
    return director_.hasEnded() || engine::applicationEndRequested();
}

void ModuleSession::runFrame() {
    const double frameStart = director_.clock().now();
    bridge::runHandedOverTasks();
    input_.beginFrame(frameStart);
    handleEvents();
    engine::Renderer& renderer = display_.renderer();
    if (renderer.designSize() != director_.designSize()) {
        renderer.setDesignSize(director_.designSize());
        director_.setNeedsRedraw();
    }
    director_.mainLoopOnce();
    if (audioPending_ && renderer.framesDrawn() > 0) {
        audioPending_ = false;
        engine::AudioEngine::resetInstance(engine::AudioOutput::Device);
        engine::AudioEngine::instance();
    }
    const double left = director_.frameInterval() - (director_.clock().now() - frameStart);
    if (left > 0.0) {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

void ModuleSession::handleEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        const engine::Renderer& renderer = display_.renderer();
        const auto point = [&renderer](Sint32 x, Sint32 y) {
            return renderer.windowPointToDesign({static_cast<float>(x), static_cast<float>(y)});
        };
        // The mouse plays where there is one; a touch screen's fingers come as
        // finger events, the copies SDL makes of them as mouse events are left.
        const bool fromMouse = event.button.which != SDL_TOUCH_MOUSEID;
        if (event.type == SDL_MOUSEBUTTONDOWN && fromMouse && !input_.fingerDown() &&
            event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
            mouseDown_ = true;
            input_.setMouseDown(true);
            touchBegan(point(event.button.x, event.button.y));
        } else if (event.type == SDL_MOUSEMOTION && fromMouse && mouseDown_) {
            touchMoved(point(event.motion.x, event.motion.y));
        } else if (event.type == SDL_MOUSEBUTTONUP && fromMouse && mouseDown_ &&
                   event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = false;
            input_.setMouseDown(false);
            touchEnded(point(event.button.x, event.button.y));
        } else if (event.type == SDL_WINDOWEVENT &&
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            display_.renderer().presentLastFrame();  // the design area fitted anew
        } else if (event.type == SDL_RENDER_DEVICE_RESET) {
            // A phone that resumed without its GL context: a new renderer,
            // or the game ends (its host starts a fresh process).
            if (display_.renderer().recreateDevice()) {
                director_.setNeedsRedraw();
            } else {
                director_.end();
            }
        } else if (event.type == SDL_RENDER_TARGETS_RESET) {
            director_.setNeedsRedraw();  // the kept frame's texture lost its pixels
        } else {
            input_.handle(event, display_.window(), renderer);
        }
    }
}

void ModuleSession::touchBegan(engine::Vec2 location) {
    director_.touchBegan(kTouch, location);
}

void ModuleSession::touchMoved(engine::Vec2 location) {
    director_.touchMoved(kTouch, location);
}

void ModuleSession::touchEnded(engine::Vec2 location) {
    director_.touchEnded(kTouch, location);
}

void ModuleSession::keyBack() {
    director_.keyReleased(engine::kKeyBack);
}

void ModuleSession::keyPressed(int command) {
    director_.keyPressed(command);
}

void ModuleSession::background() {
    lifecycle_.background();
}

void ModuleSession::foreground() {
    lifecycle_.foreground();
}

void ModuleSession::quit() {
    endedByHost_ = true;
    director_.end();
}

}  // namespace module_loop
