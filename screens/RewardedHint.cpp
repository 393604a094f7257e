#include "screens/RewardedHint.h"

#include <climits>  // INT_MAX, the largest hint count

#include "bridge/ObjCalls.h"
#include "screens/FlowWidgets.h"
#include "screens/StartLayer.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"

namespace rewarded_hint {

bool Ready(int coolDownSeconds) {
    return ObjCalls::ADS_IsRewardReady(coolDownSeconds);
}

void AfterNoMoreHints(StartLayer& layer) {
    if (PlayerInfo::share()->curStage == 0 && Ready(0)) {
        flow::AddAlert(layer, "askReward", StartLayer::kAlertAskReward, AlertYesNo);
    }
}

void Start() {
    ObjCalls::ADS_ShowReward();
}

void Poll(StartLayer& layer) {
    if (ObjCalls::ADS_GetRewardStatus() != 1) {
        return;
    }
    PlayEffect("pop02.mp3");
    PlayerInfo& record = *PlayerInfo::share();
    if (record.hintCount < INT_MAX) {
        ++record.hintCount;
    }
    record.Save();
    layer.UpdateHints();
}

}  // namespace rewarded_hint
