/*
 * Tells a search whether a tick took the ball into a forbidden pixel and which keys it may still
 * try. MarkNow has to run before the tick and Entered after it, since both read the one shared
 * game state.
 */
#include "solver/forbidden.h"

#include "library/settings/settings.h"

namespace solver {

using game::AccelEntries;
using game::GameState;
using game::GroundBlocks;
using library::KeyDel;
using library::KeyIns;

namespace {
const std::string KeySpace = " ";
const std::string KeyStockB = "x";
}  // namespace

void Forbidden::ForbidCode(int code) {
    if (code >= 0 && code < AccelEntries) codes[static_cast<size_t>(code)] = true;
}

void Forbidden::ForbidBlock(int block) {
    if (block >= 0 && block < GroundBlocks) blocks[static_cast<size_t>(block)] = true;
}

// Either match is enough. The range checks come first, so a number outside its table counts as
// allowed instead of indexing past the array.
bool Forbidden::Pixel(int16_t block, int16_t code) const {
    return (block >= 0 && block < GroundBlocks && blocks[static_cast<size_t>(block)]) ||
           (code >= 0 && code < AccelEntries && codes[static_cast<size_t>(code)]);
}

bool Forbidden::Any() const {
    for (bool b : codes)
        if (b) return true;
    for (bool b : blocks)
        if (b) return true;
    return stockA || stockB;
}

Forbidden::Mark Forbidden::MarkNow() {
    const auto& g = GameState();
    return {g.LastIX, g.LastIY, g.GroundCode};
}

// Without a pixel entry the block and ground code of the last entry stand,
// already allowed; the block number is stale before the first entry.
bool Forbidden::Entered(const Mark& before) const {
    const auto& g = GameState();
    // One difference suffices: from (10, 20) to (11, 20) is an entry even when the ground code
    // stays the same.
    const bool entry =
        g.LastIX != before.lastIX || g.LastIY != before.lastIY || g.GroundCode != before.groundCode;
    return entry && Pixel(g.CurrentBlock, g.GroundCode);
}

bool Forbidden::Offers(const std::string& key) const {
    if (key == KeySpace || key == KeyIns) return !stockA;
    if (key == KeyStockB || key == KeyDel) return !stockB;
    return true;
}

// Keeps the order and any duplicates of `keys`; the result is empty when every key is withheld.
std::vector<std::string> Forbidden::Offered(const std::vector<std::string>& keys) const {
    std::vector<std::string> offered;
    for (const std::string& key : keys)
        if (Offers(key)) offered.push_back(key);
    return offered;
}

}  // namespace solver
