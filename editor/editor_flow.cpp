/*
 * Runs the integrity check on a cleared screen, then calls AskWriteProtected and returns.
 */
#include "editor/editor_flow.h"

#include "library/settings/settings.h"
#include "platform/platform.h"

void RunEditor() {
    platform::ClearScreen();
    platform::CheckProgramIntegrity();
    platform::ClearScreen();
    AskWriteProtected();
}
