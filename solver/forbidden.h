// What a search may not use: ground codes and blocks whose pixels end an
// attempt as soon as the ball enters one, and stock keys it does not offer.
// Taking a rack's idea away this way shows whether the rack needs it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game_state.h"

namespace solver {

struct Forbidden {
    std::array<bool, game::AccelEntries> codes{};  // ground codes 0..21
    std::array<bool, game::GroundBlocks> blocks{};
    bool stockA = false;  // Space and Ins
    bool stockB = false;  // x and Del

    void ForbidCode(int code);
    void ForbidBlock(int block);
    bool Pixel(int16_t block, int16_t code) const;
    bool Any() const;
    // The tick just played made the ball enter a forbidden pixel; `before` is
    // the ball's pixel mark before the tick.
    struct Mark {
        int16_t lastIX = 0, lastIY = 0, groundCode = 0;
    };
    static Mark MarkNow();
    bool Entered(const Mark& before) const;
    bool Offers(const std::string& key) const;
    std::vector<std::string> Offered(const std::vector<std::string>& keys) const;
};

}  // namespace solver
