#include "game/game_state.h"

void ResetGameState() {
    GameState() = GameStateRecord{};
    GameAssets() = GameAssetsRecord{};
}
