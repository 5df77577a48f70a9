/*
 * Turns a key read during play into its effect. HandleKey finds the key through KeyEffectOf in a
 * fixed table, then changes the ball's speed, spends stock, sets flags in the game state or opens
 * a screen. It never ends a life itself: it sets Alive or RackCompleted, and the loop running the
 * ticks acts on them. Screens that cover the rack erase the ball first and afterwards redraw the
 * rack, then the ball.
 */
#include "game/play/game_keys.h"

#include <array>
#include <cstdint>
#include <span>

#include "game/output/ball_drawing.h"
#include "game/play/pickups.h"
#include "game/play/scoring.h"
#include "game/state/game_state.h"
#include "library/screen/dialog_box.h"
#include "library/screen/number_prompt.h"
#include "library/settings/instructions.h"
#include "library/settings/settings.h"
#include "platform/keyboard/keyboard.h"
#include "platform/screen/screen.h"
#include "platform/text/text.h"

using library::ConfirmExitToDos;
using library::GDialogBox3;
using library::KeyDel;
using library::KeyDown;
using library::KeyEnd;
using library::KeyEsc;
using library::KeyF1;
using library::KeyHome;
using library::KeyIns;
using library::KeyLeft;
using library::KeyPgDn;
using library::KeyPgUp;
using library::KeyRight;
using library::KeyUp;
using library::MessageBox;
using library::ShowInstructions;

namespace game {

namespace {
// Added once for each key handled, so pushes pile up: three to the right from rest give a vx of
// about 1.2. Diagonal keys add the full amount on both axes.
constexpr float Push = 0.4f;

struct KeyBinding {
    // As a pointer it needs only the string's address, which is valid even if the library's key
    // strings are constructed after this table.
    const std::string* key;
    KeyAction action;
    float dvx, dvy;
};

const std::string KeyA{"a"}, KeyCapitalA{"A"}, KeyZ{"z"}, KeyCapitalZ{"Z"};
const std::string KeyComma{","}, KeyPeriod{"."}, KeySpace{" "}, KeyX{"x"}, KeyQuestion{"?"};
const std::string KeyCtrlG{"\x07"}, KeyS{"s"}, KeyCapitalS{"S"}, KeyCtrlS{"\x13"};
const std::string KeyP{"p"}, KeyCapitalP{"P"}, KeyB{"b"}, KeyCapitalB{"B"};

// The first match from the top wins. The size must equal the number of entries: a larger one would
// leave null key pointers at the end, which KeyEffectOf would dereference. Screen y grows
// downwards, so an upward push is negative.
const std::array<KeyBinding, 29> KeyTable{{
    {&KeyUp, KeyAction::Push, 0.0f, -Push},
    {&KeyA, KeyAction::Push, 0.0f, -Push},
    {&KeyCapitalA, KeyAction::Push, 0.0f, -Push},
    {&KeyDown, KeyAction::Push, 0.0f, Push},
    {&KeyZ, KeyAction::Push, 0.0f, Push},
    {&KeyCapitalZ, KeyAction::Push, 0.0f, Push},
    {&KeyLeft, KeyAction::Push, -Push, 0.0f},
    {&KeyComma, KeyAction::Push, -Push, 0.0f},
    {&KeyRight, KeyAction::Push, Push, 0.0f},
    {&KeyPeriod, KeyAction::Push, Push, 0.0f},
    {&KeyPgUp, KeyAction::Push, Push, -Push},
    {&KeyPgDn, KeyAction::Push, Push, Push},
    {&KeyHome, KeyAction::Push, -Push, -Push},
    {&KeyEnd, KeyAction::Push, -Push, Push},
    {&KeySpace, KeyAction::SpendStockA, 0.0f, 0.0f},
    {&KeyIns, KeyAction::SpendStockA, 0.0f, 0.0f},
    {&KeyX, KeyAction::SpendStockB, 0.0f, 0.0f},
    {&KeyDel, KeyAction::SpendStockB, 0.0f, 0.0f},
    {&KeyQuestion, KeyAction::GiveUp, 0.0f, 0.0f},
    {&KeyCtrlG, KeyAction::GoToRack, 0.0f, 0.0f},
    {&KeyEsc, KeyAction::ExitConfirmation, 0.0f, 0.0f},
    {&KeyS, KeyAction::SoundToggle, 0.0f, 0.0f},
    {&KeyCapitalS, KeyAction::SoundToggle, 0.0f, 0.0f},
    {&KeyCtrlS, KeyAction::SoundToggle, 0.0f, 0.0f},
    {&KeyP, KeyAction::Pause, 0.0f, 0.0f},
    {&KeyCapitalP, KeyAction::Pause, 0.0f, 0.0f},
    {&KeyB, KeyAction::CoverScreen, 0.0f, 0.0f},
    {&KeyCapitalB, KeyAction::CoverScreen, 0.0f, 0.0f},
    {&KeyF1, KeyAction::Help, 0.0f, 0.0f},
}};

constexpr float SoundBoxSeconds = 0.5f;
// This is -32767, so the subtraction of 1 in GoToRack gives -32768 and still fits in 16 bits.
constexpr int16_t LowestGoToRack = INT16_MIN + 1;
}  // namespace

namespace {
// Keys are a character or two: compared in place, without a library call for
// each entry of the table.
bool SameKey(const std::string& a, const std::string& b) {
    // Equal lengths are settled first, which keeps the index below valid for both strings.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
}  // namespace

KeyEffect KeyEffectOf(const std::string& key) {
    for (const KeyBinding& binding : KeyTable) {
        if (SameKey(*binding.key, key)) return KeyEffect{binding.action, binding.dvx, binding.dvy};
    }
    return KeyEffect{};
}

void HandleKey(const std::string& key) {
    auto& g = GameState();
    const KeyEffect effect = KeyEffectOf(key);
    switch (effect.action) {
        case KeyAction::None:
            break;
        case KeyAction::Push:
            g.vx = g.vx + effect.dvx;
            g.vy = g.vy + effect.dvy;
            break;
        case KeyAction::SpendStockA:
            SpendStock(Stock::A);
            break;
        case KeyAction::SpendStockB:
            SpendStock(Stock::B);
            break;
        case KeyAction::GiveUp:
            // Ends the life as a lost ball. With the checkpoint forgotten as well, the next life
            // begins on the start block.
            g.Alive = 0;
            ForgetCheckpoint();
            break;
        case KeyAction::GoToRack:
            GoToRack();
            break;
        case KeyAction::ExitConfirmation:
            ConfirmExitToDos();
            break;
        case KeyAction::SoundToggle:
            ToggleSound();
            break;
        case KeyAction::Pause:
            MessageBox("Game Paused", 14);
            break;
        case KeyAction::CoverScreen:
            ShowCoverScreen();
            break;
        case KeyAction::Help:
            ShowHelp();
            break;
    }
}

void GoToRack() {
    auto& g = GameState();
    platform::LocateText(1, 1);
    // The lowest 16-bit number has no rack before it for the completion box.
    const int16_t number = library::InputNumberOverScreen("", LowestGoToRack, INT16_MAX);
    // The jump is played as the completion of the rack before the one wanted: typing 12 stores 11,
    // and the completion step is left to move on from there.
    g.RackNumber = number - 1;
    // "No rack held" must differ from the number typed, or rack 0 would go on
    // with the grid in play instead of being loaded.
    g.LoadedRack = number == 0 ? -1 : 0;
    // Leaves the life loop by way of completion, so while the ball is alive and time is left the
    // jump costs no life.
    g.RackCompleted = 1;
}

void ToggleSound() {
    auto& g = GameState();
    // Swaps 0 and 1, the two values this expects, and does so before the box opens so that the box
    // names the new state.
    g.SoundSetting = static_cast<int16_t>(1 - g.SoundSetting);
    std::string result;
    GDialogBox3("Sound is now", g.SoundSetting != 0 ? "ON" : "OFF", result, 9, SoundBoxSeconds);
}

void ShowCoverScreen() {
    EraseBall();
    platform::ClearScreen();
    for (int i = 0; i < 2; ++i) {
        // The text imitates a DOS disk error, printed twice as if the retry had failed.
        platform::PrintText("Not ready reading drive A");
        platform::PrintText("Abort, Retry, Fail?r");
        platform::PrintText("");
    }
    // No tick runs during this wait, so the ball and the time left stand still. The key that ends
    // it is read here and does not reach HandleKey.
    while (platform::InKey().empty()) {
    }
    // The rack must be complete before the ball goes on, because DrawBall saves the pixels beneath
    // it and those are put back when the ball moves.
    DrawRack();
    DrawBall();
}

void ShowHelp() {
    EraseBall();
    ShowInstructions(std::span<const int16_t>(GameAssets().GlyphSet));
    // Draws from the grid as it now stands, so blocks changed during play return in their present
    // state, together with the time bar, counters and score.
    DrawRack();
    DrawBall();
}

}  // namespace game
