/*
 * Assigns a fresh record over each of the four, so references to them stay valid.
 */
#include "game/state/game_state.h"

namespace game {

void ResetGameState() {
    GameAssets() = GameAssetsRecord{};
    GameState() = GameStateRecord{};
    RackGrid() = RackGridRecord{};
    DrawingState() = DrawingStateRecord{};
}

}  // namespace game
