/*
 * Resets the four shared state records by assigning freshly default-initialised ones over them.
 */
#include "game/game_state.h"

void ResetGameState() {
    GameAssets() = GameAssetsRecord{};
    GameState() = GameStateRecord{};
    RackGrid() = RackGridRecord{};
    DrawingState() = DrawingStateRecord{};
}
