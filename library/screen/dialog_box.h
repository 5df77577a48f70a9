// The dialog box drawn over the graphics screen, and its message, yes/no and
// exit-confirmation forms.
#pragma once

#include <cstdint>
#include <string>

namespace library {

void GDialogBox3(const std::string& message, const std::string& buttons, std::string& result,
                 int16_t colour, float timeOut);
void DialogBox(const std::string& message, const std::string& buttons, std::string& result,
               int16_t colour);
void MessageBox(const std::string& message, int16_t colour);
int16_t AskYesNo(const std::string& message, int16_t colour);
void ConfirmExitToDos();
// What "Exit To Dos" answered yes does: the 80-column text mode, a cleared
// screen and the end of the program with status 0.
[[noreturn]] void ExitToDos();

}  // namespace library
