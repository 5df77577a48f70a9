/*
 * Asks whether the disk is write-protected, clearing the screen and asking again until the answer,
 * after Capitals, is Y, N or empty, then passes the choice on as a WriteProtected setting command.
 */
#include "library/files/text_routines.h"
#include "library/settings/settings.h"
#include "platform/keyboard/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

namespace library {

void AskWriteProtected() {
    std::string answer;
    do {
        platform::ClearScreen();
        platform::PrintText("Are you playing on a write-protected disk? Y/N");
        platform::PrintText("");
        answer = Capitals(platform::InputLine("(N) "));
    } while (!answer.empty() && answer != "Y" && answer != "N");
    // An empty answer counts as "N".
    ApplySettingCommand(answer == "Y" ? "WriteProtected YES" : "WriteProtected NO");
}

}  // namespace library
