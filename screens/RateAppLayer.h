// The rate prompt: an invisible layer that the main layer adds once per start.
// 0.3 s later it reads the time stored under "rate_time" in the settings
// store: with none stored it schedules the first prompt 15 minutes ahead;
// before the stored time it goes away; at or after it, it shows an alert with
// a title, two messages and five stars. Confirm (or the stars) opens the
// game's store page and thanks the player, and the next prompt comes 100
// days later; cancel postpones it by a day. The layer then fades out for a
// second and removes itself.
#pragma once

#include <cstdint>

#include "engine/core/Layer.h"
#include "screens/CCAlert.h"
#include "screens/Tags.h"

// Its two alerts' tags, kPromptTag and kThanksTag, come from tags::RatePrompt
// (screens/Tags.h).
class RateAppLayer : public engine::Layer, public CCAlertDelegate, public tags::RatePrompt {
  public:
    static constexpr const char* kRateTimeKey = "rate_time";
    // Delays from now, in seconds.
    static constexpr std::int64_t kFirstDelay = 900;
    static constexpr std::int64_t kPostponeDelay = 86'400;
    static constexpr std::int64_t kRatedDelay = 8'640'000;
    static constexpr double kCheckDelay = 0.3;
    static constexpr double kFadeOut = 1.0;

    // A new layer that checks the schedule 0.3 s after it is made (null on failure).
    static engine::RefPtr<RateAppLayer> create();

    const char* className() const override { return "RateAppLayer"; }

    void CheckRateApp();
    // The star row: the same as the prompt's confirm button.
    void menuCallbackStar(engine::Node* sender);
    void onAlertOk(CCAlert* alert) override;
    void onAlertCancel(CCAlert* alert) override;

  protected:
    ~RateAppLayer() override = default;

  private:
    bool init();
    void ShowPrompt();
    // Stores now + delay in seconds (64 bits), unless that is not positive.
    static void ScheduleIn(std::int64_t delay);
    // Fades out for a second, then removes the layer.
    void RemoveLayer();
};
