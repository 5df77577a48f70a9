// The library's settings record with its commands, and the key constants that
// the non-waiting key read returns for the editing, cursor and function keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace library {

struct LibrarySettingsRecord {
    int16_t WRITEPROTECTED = 0;
    int16_t MOVEPUSHBUTTONS = 0;
    int16_t TRANSLATIONTABLE = 0;
    int16_t SKIPSIZE = 0;
    int16_t NUMBLOCKS = 0;
    int16_t XSIZE = 0;
    int16_t YSIZE = 0;
    int16_t DLGBORDER = 0;
    int16_t CellsAcross = 0;  // whole part of ScreenMaxX / XSIZE
    int16_t CellsDown = 0;    // whole part of ScreenMaxY / YSIZE
};

LibrarySettingsRecord& LibrarySettings();
// Picture number per character code, used while TRANSLATIONTABLE is 1.
std::array<int16_t, 256>& TranslationTable();
void ResetLibrarySettings();  // for tests: everything back to 0

void ApplySettingCommand(const std::string& command);
int16_t IsWriteProtected();

// Key constants: one character, or 0 followed by the scan code.
inline const std::string KeyEnd{'\0', 79};
inline const std::string KeyHome{'\0', 71};
inline const std::string KeyUp{'\0', 72};
inline const std::string KeyDown{'\0', 80};
inline const std::string KeyLeft{'\0', 75};
inline const std::string KeyRight{'\0', 77};
inline const std::string KeyEsc{'\x1b'};
inline const std::string KeyPgUp{'\0', 73};
inline const std::string KeyPgDn{'\0', 81};
inline const std::string KeyIns{'\0', 82};
inline const std::string KeyDel{'\0', 83};
inline const std::string KeyBackspace{'\b'};
inline const std::string KeyShiftTab{'\0', 15};
inline const std::string KeyTab{'\t'};
inline const std::string KeyF1{'\0', 59};
inline const std::string KeyF2{'\0', 60};
inline const std::string KeyF3{'\0', 61};
inline const std::string KeyF4{'\0', 62};
inline const std::string KeyF5{'\0', 63};
inline const std::string KeyF6{'\0', 64};
inline const std::string KeyF7{'\0', 65};
inline const std::string KeyF8{'\0', 66};
inline const std::string KeyF9{'\0', 67};
inline const std::string KeyF10{'\0', 68};
inline const std::string KeyF11{'\0', static_cast<char>(133)};
inline const std::string KeyF12{'\0', static_cast<char>(134)};

// The start-up question both programs ask on the text screen ("Are you playing
// on a write-protected disk? Y/N"), repeated until Y or N, and handed on as
// "WriteProtected YES" or "WriteProtected NO".
void AskWriteProtected();

}  // namespace library
