#include "game/game_state.h"

namespace {
// The record is large (the image sets), so it lives in static storage.
GameStateRecord& Storage() {
    static GameStateRecord state;
    return state;
}
}  // namespace

GameStateRecord& GameState() {
    return Storage();
}

void ResetGameState() {
    Storage() = GameStateRecord{};
}
