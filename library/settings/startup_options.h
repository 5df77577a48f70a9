// The configuration file (family name + ".CFG") and the start-up menus for
// graphics mode and sound, with the offer to reset the high-score table.
#pragma once

#include <cstdint>
#include <string>

void ChooseStartupOptions(const std::string& familyName, int16_t& graphicsMode, int16_t& soundCode,
                          int16_t offerSoundBlaster);

// Whether a mode code is one of the graphics modes the menus offer, the
// modes whose image sets the family ships.
bool IsGraphicsMode(int16_t modeCode);
