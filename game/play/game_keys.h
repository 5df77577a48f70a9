// The keys read during play, in the order they are matched, and the screens
// they open: go to rack, exit confirmation, sound toggle, pause, cover, help.
#pragma once

#include <string>

namespace game {

enum class KeyAction {
    None,
    Push,
    SpendStockA,
    SpendStockB,
    GiveUp,
    GoToRack,
    ExitConfirmation,
    SoundToggle,
    Pause,
    CoverScreen,
    Help,
};

struct KeyEffect {
    KeyAction action = KeyAction::None;
    float dvx = 0.0f;  // the push, for KeyAction::Push
    float dvy = 0.0f;
};

// The first entry of the key table that matches; KeyAction::None for a key
// the game ignores.
KeyEffect KeyEffectOf(const std::string& key);
void HandleKey(const std::string& key);

void GoToRack();
void ToggleSound();
void ShowCoverScreen();
void ShowHelp();

}  // namespace game
