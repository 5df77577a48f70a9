// The browser's pads mean what the window's do: a press is its button's key
// once, a direction its key at once and again while held, and the context
// (play, or a program waiting for a key) picks between two meanings.
#include "platform/web/web_pads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/settings/settings.h"

namespace {

using platform::PadButton;
using platform::PadContext;
using platform::web::PadState;
using platform::web::WebPads;

PadState Pressing(std::initializer_list<PadButton> buttons) {
    PadState state;
    for (PadButton b : buttons) state.buttons[static_cast<int>(b)] = true;
    return state;
}

TEST(WebPads, EachLookHandsOverWhatChanged) {
    WebPads pads;
    std::vector<std::string> keys;
    const struct {
        const char* what;
        PadState state;
        PadContext context;
        double now;
        std::vector<std::string> keys;
    } looks[] = {
        {"south in play spends the first stock",
         Pressing({PadButton::South}),
         PadContext::Playing,
         0.0,
         {" "}},
        {"still held: nothing more", Pressing({PadButton::South}), PadContext::Playing, 0.1, {}},
        {"start while a key is awaited is Enter",
         Pressing({PadButton::Start}),
         PadContext::WaitingForKey,
         0.2,
         {"\r"}},
        {"let go", PadState{}, PadContext::Playing, 0.3, {}},
        {"the stick to the right",
         [] {
             PadState s;
             s.stickX = 30000;
             return s;
         }(),
         PadContext::Playing,
         1.0,
         {library::KeyRight}},
        {"held on: a repeat after the delay",
         [] {
             PadState s;
             s.stickX = 30000;
             return s;
         }(),
         PadContext::Playing,
         1.0 + platform::DirectionHold::RepeatDelay + 0.01,
         {library::KeyRight}},
        {"the d-pad wins over the stick",
         [] {
             PadState s;
             s.stickX = 30000;
             s.dpad[0] = true;
             return s;
         }(),
         PadContext::Playing,
         2.0,
         {library::KeyUp}},
    };
    for (const auto& look : looks) {
        keys.clear();
        pads.Update(0, look.state, look.context, look.now, 0, keys);
        EXPECT_EQ(keys, look.keys) << look.what;
    }
}

TEST(WebPads, APadPulledOutHoldsNothing) {
    WebPads pads;
    std::vector<std::string> keys;
    PadState right;
    right.dpad[3] = true;
    pads.Update(1, right, PadContext::Playing, 0.0, 0, keys);
    pads.Remove(1);
    keys.clear();
    // Back again and held as before: a new press, not a repeat of the old.
    pads.Update(1, right, PadContext::Playing, 0.05, 0, keys);
    EXPECT_EQ(keys, std::vector<std::string>{library::KeyRight});
    // No repeat while the program has not read the key before.
    keys.clear();
    pads.Update(1, right, PadContext::Playing, 5.0, 1, keys);
    EXPECT_TRUE(keys.empty());
}

}  // namespace
