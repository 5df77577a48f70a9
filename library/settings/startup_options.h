// The configuration file (family name + ".CFG") and the start-up menus for
// graphics mode and sound, with the offer to reset the high-score table.
#pragma once

#include <cstdint>
#include <string>

void ChooseStartupOptions(const std::string& familyName, int16_t& graphicsMode, int16_t& soundCode,
                          int16_t offerSoundBlaster);
