// The configuration file (family name + ".CFG") and the start-up menus for
// graphics mode and sound, with the offer to reset the high-score table.
#pragma once

#include <cstdint>
#include <string>

namespace library {

// With offerHighScoreReset 0 the menus never ask about the high scores: the
// editor's way of keeping its user from the table without touching the file.
// A table that an older editor left under the name family + ".OHS" is first
// moved back when family + ".HSC" is missing (both present: neither is touched).
void ChooseStartupOptions(const std::string& familyName, int16_t& graphicsMode, int16_t& soundCode,
                          int16_t offerSoundBlaster, int16_t offerHighScoreReset = 1);

// The move back of a table left aside, on its own; nothing happens on a
// write-protected disk or when it fails (the table's reader then reports it).
void BringBackHighScoreFile(const std::string& familyName);

// Whether a mode code is one of the graphics modes the menus offer, the
// modes whose image sets the family ships.
bool IsGraphicsMode(int16_t modeCode);

}  // namespace library
