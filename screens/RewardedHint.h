// The rewarded video that earns one hint: when it may be offered, starting
// it, and the host poll that grants the hint. The main layer keeps the entry
// points (its per-frame update, the alert answers, the completion panel's
// offer) and hands over here; every host call of the reward is in this unit.
#pragma once

class StartLayer;

namespace rewarded_hint {

// The completion panel offers a video only this long after the last one started.
inline constexpr int kPanelCoolDownSeconds = 30;

// Whether a video is ready and `coolDownSeconds` have passed since the last one started.
bool Ready(int coolDownSeconds);

// The OK of the "nomore_hint" alert: on the first stage, offers a video
// (the "askReward" alert) when one is ready.
void AfterNoMoreHints(StartLayer& layer);

// The OK of the "askReward" alert: starts the video.
void Start();

// Once a frame: when the host reports a watched video, plays "pop02.mp3",
// adds one hint (up to the largest count), saves and redraws the hint count.
void Poll(StartLayer& layer);

}  // namespace rewarded_hint
