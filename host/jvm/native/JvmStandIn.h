// The Java host's stand-ins (its StandIn class) as the desktop session sees
// them: the overlay, taps, the clock, "host reward" and the state for the
// dump all go to static methods of that class through the native interface,
// from the thread that runs the game.
#pragma once

#include <jni.h>

#include <string>

#include "host/desktop/activity/StandInHost.h"

namespace jvm_host {

class JvmStandIn final : public desktop::StandInHost {
  public:
    // Resolves the class at `classPath` as the calling native method's class
    // loader sees it. Without it, or without one of its controls, nothing
    // shows over the game and the dump's "host" is null.
    JvmStandIn(JNIEnv* env, const std::string& classPath);
    ~JvmStandIn() override;
    JvmStandIn(const JvmStandIn&) = delete;
    JvmStandIn& operator=(const JvmStandIn&) = delete;

    // desktop::StandInHost
    bool overlayActive() const override;
    bool handleTap() override;
    void update(double seconds) override;
    void completeReward() override;
    desktop::OverlayView overlayView() const override;
    void writeState(desktop::JsonWriter& out) const override;

  private:
    struct Controls {
        jmethodID overlayActive = nullptr;
        jmethodID tap = nullptr;
        jmethodID update = nullptr;
        jmethodID completeReward = nullptr;
        jmethodID overlayKind = nullptr;
        jmethodID rewardSecondsLeft = nullptr;
        jmethodID achievementLines = nullptr;
        jmethodID linkNote = nullptr;
        jmethodID stateJson = nullptr;
    };

    JNIEnv* env() const;
    bool callBoolean(jmethodID method) const;
    int callInt(jmethodID method) const;
    void callVoid(jmethodID method, const jvalue* args) const;
    std::string callString(jmethodID method) const;

    jclass class_ = nullptr;  // global reference
    Controls controls_;
};

}  // namespace jvm_host
