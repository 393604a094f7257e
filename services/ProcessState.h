// The services' process-wide state, and the one function that forgets it:
// the progress record (PlayerInfo), the string table (g_pLocalizedString)
// and the effects and music volumes (Widgets.h).
#pragma once

void ForgetServicesState();
