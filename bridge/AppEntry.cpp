#include "bridge/AppEntry.h"

#include <utility>

#include "bridge/DebugLog.h"

namespace bridge {
namespace {

ApplicationFactory& registeredFactory() {
    static ApplicationFactory factory;
    return factory;
}

// The bridge holds the only reference; the shared pointer carries the
// deleter of the concrete class, which the bridge does not know.
std::shared_ptr<engine::Application>& heldApplication() {
    static std::shared_ptr<engine::Application> application;
    return application;
}

}  // namespace

void setApplicationFactory(ApplicationFactory factory) {
    registeredFactory() = std::move(factory);
}

engine::Application* currentApplication() {
    return heldApplication().get();
}

void releaseApplication() {
    heldApplication().reset();
}

}  // namespace bridge

void pexiro_app_init() {
    bridge::debugLog("main", "pexiro_app_init");
    // The old object goes first: an application object may register itself
    // process-wide on construction and unregister on destruction.
    bridge::releaseApplication();
    const bridge::ApplicationFactory& factory = bridge::registeredFactory();
    if (factory) {
        bridge::heldApplication() = factory();
    }
}
