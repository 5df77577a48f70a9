#include "game/game_flow.h"

#include "library/settings/settings.h"
#include "platform/platform.h"

void RunGame() {
    platform::ClearScreen();
    platform::CheckProgramIntegrity();
    platform::ClearScreen();
    AskWriteProtected();
}
