// The in-game key table in its order, key names and the trace line.
#include <gtest/gtest.h>

#include "game/output/trace.h"
#include "game/play/game_keys.h"
#include "game/state/game_state.h"
#include "library/settings/settings.h"

using namespace game;
using namespace library;

namespace {

// One key and what KeyEffectOf must return for it; dvx and dvy are the amounts added to the speed,
// with negative y pointing up.
struct KeyCase {
    std::string key;
    KeyAction action;
    float dvx, dvy;
};

// Letter case matters key by key: "a" and "A" both push up, but "x" spends stock B while "X" does
// nothing. The speeds are compared exactly because the table returns the constant itself, with no
// arithmetic in between.
TEST(KeyTable, EveryGameKeyAndItsEffect) {
    const float p = 0.4f;
    const KeyCase cases[] = {
        {KeyUp, KeyAction::Push, 0, -p},        {"a", KeyAction::Push, 0, -p},
        {"A", KeyAction::Push, 0, -p},          {KeyDown, KeyAction::Push, 0, p},
        {"z", KeyAction::Push, 0, p},           {"Z", KeyAction::Push, 0, p},
        {KeyLeft, KeyAction::Push, -p, 0},      {",", KeyAction::Push, -p, 0},
        {KeyRight, KeyAction::Push, p, 0},      {".", KeyAction::Push, p, 0},
        {KeyPgUp, KeyAction::Push, p, -p},      {KeyPgDn, KeyAction::Push, p, p},
        {KeyHome, KeyAction::Push, -p, -p},     {KeyEnd, KeyAction::Push, -p, p},
        {" ", KeyAction::SpendStockA, 0, 0},    {KeyIns, KeyAction::SpendStockA, 0, 0},
        {"x", KeyAction::SpendStockB, 0, 0},    {KeyDel, KeyAction::SpendStockB, 0, 0},
        {"X", KeyAction::None, 0, 0},           {"?", KeyAction::GiveUp, 0, 0},
        {"\x07", KeyAction::GoToRack, 0, 0},    {KeyEsc, KeyAction::ExitConfirmation, 0, 0},
        {"s", KeyAction::SoundToggle, 0, 0},    {"S", KeyAction::SoundToggle, 0, 0},
        {"\x13", KeyAction::SoundToggle, 0, 0}, {"p", KeyAction::Pause, 0, 0},
        {"P", KeyAction::Pause, 0, 0},          {"b", KeyAction::CoverScreen, 0, 0},
        {"B", KeyAction::CoverScreen, 0, 0},    {KeyF1, KeyAction::Help, 0, 0},
        {KeyF2, KeyAction::None, 0, 0},         {"q", KeyAction::None, 0, 0},
        {"\r", KeyAction::None, 0, 0},
    };
    for (const KeyCase& c : cases) {
        const KeyEffect effect = KeyEffectOf(c.key);
        EXPECT_EQ(effect.action, c.action) << KeyName(c.key);
        EXPECT_EQ(effect.dvx, c.dvx) << KeyName(c.key);
        EXPECT_EQ(effect.dvy, c.dvy) << KeyName(c.key);
    }
}

TEST(KeyTable, PushesAddUp) {
    auto& g = GameState();
    // This test has no fixture and the state is shared by the whole process, so the speed has to
    // be set here.
    g.vx = 0.0f;
    g.vy = 0.0f;
    for (int i = 0; i < 5; ++i) HandleKey(KeyUp);
    // Five additions of -0.4 may each round, hence the tolerant comparison; one push left and one
    // right from 0 cancel exactly.
    EXPECT_FLOAT_EQ(g.vy, -2.0f);
    HandleKey(KeyLeft);
    HandleKey(KeyRight);
    EXPECT_EQ(g.vx, 0.0f);
    HandleKey("X");
    EXPECT_EQ(g.vx, 0.0f);
}

// Giving up clears Alive and also the checkpoint, whose x of 0 stands for "none".
TEST(KeyTable, GivingUpForgetsTheCheckpoint) {
    auto& g = GameState();
    g.Alive = 1;
    g.Checkpoint = CheckpointRecord{40, 30, 200.0f};
    HandleKey("?");
    EXPECT_EQ(g.Alive, 0);
    EXPECT_EQ(g.Checkpoint.x, 0);
}

// An empty key reads "-". Control codes are named by the letter 64 places higher, so 7 becomes 71,
// "G", except for those with a name of their own such as Enter and Tab. A zero byte followed by a
// code without a name gives "Scan" and the number.
TEST(KeyNames, AsTheScriptNamesThem) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "-"},          {KeyUp, "Up"},
        {KeyPgDn, "PgDn"},  {KeyF1, "F1"},
        {KeyF12, "F12"},    {KeyEsc, "Esc"},
        {"\r", "Enter"},    {"\b", "Backspace"},
        {"\t", "Tab"},      {KeyShiftTab, "ShiftTab"},
        {" ", "Space"},     {"\x07", "Ctrl+G"},
        {"\x13", "Ctrl+S"}, {"\x01", "Ctrl+A"},
        {"x", "x"},         {"?", "?"},
        {"\x81", "\u00fc"}, {std::string{'\0', 115}, "Scan115"},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyName(c.first), c.second);
}

// Nine significant digits are enough to bring any float back unchanged, which the stof line checks
// for 0.4f; whole values such as 27 are written without a fraction.
TEST(Trace, OneLinePerTickWithExactReals) {
    ResetGameState();
    auto& g = GameState();
    g.TickCount = 12;
    g.RackNumber = 2;
    g.x = 41.4f;
    g.y = 27.0f;
    g.vx = 0.4f;
    g.vy = -0.1f;
    g.GroundCode = 11;
    g.TimeLeft = 309.8f;
    g.Score = 1234;
    g.Lives = 3;
    EXPECT_EQ(TraceText(KeyRight),
              "12 2 Right 41.4000015 27 0.400000006 -0.100000001 11 309.799988 1234 3");
    EXPECT_EQ(std::stof("0.400000006"), 0.4f);
    // With no key the field holds "-", so the number of fields in a line stays the same.
    EXPECT_EQ(TraceText("").substr(0, 7), "12 2 - ");
}

}  // namespace
