#include "services/ProcessState.h"

#include "services/LocalizedString.h"
#include "services/PlayerInfo.h"
#include "services/Widgets.h"

void ForgetServicesState() {
    PlayerInfo::Forget();
    LocalizedString::Forget();
    ForgetVolumes();
}
