// The window's key events become exactly the strings the programs compare
// with their key constants.
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/settings/settings.h"

using namespace library;

namespace {

using platform::sdl::IsFullscreenToggle;
using platform::sdl::TranslateKeyDown;
using platform::sdl::TranslateTextInput;

// Builds the key event data the cases pass in. A key without a character needs no scancode
// argument, because it is recovered from the key code: SDLK_UP is 0x40000052, and clearing the
// mask bit leaves 0x52, the scancode of Up. A character key such as SDLK_a keeps
// SDL_SCANCODE_UNKNOWN unless the caller names a position, so those cases rest on the key code
// alone.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE,
               SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = mod;
    // Keys without a character carry their scancode inside the key code.
    if (scancode == SDL_SCANCODE_UNKNOWN && (sym & SDLK_SCANCODE_MASK))
        scancode = static_cast<SDL_Scancode>(sym & ~SDLK_SCANCODE_MASK);
    key.scancode = scancode;
    return key;
}

// One row of the key tables. The name only labels a failure; an empty expected string means that
// the key press itself must yield no key.
struct KeyCase {
    const char* name;
    SDL_Keysym key;
    std::string expected;
};

// Makes a string of exactly one byte. The count constructor keeps code 0 as a character instead of
// ending the string there, and codes above 127 keep their byte: 130 becomes 0x82 whether or not
// char is signed.
std::string Chr(int code) {
    return std::string(1, static_cast<char>(code));
}

// A letter with Ctrl gives its place in the alphabet, A 1 to Z 26, and Shift or Caps Lock does not
// change it. Key code 0x044B is no Latin letter, so that case can only reach 19 through the
// scancode of S, the nineteenth letter.
TEST(KeyTranslation, KeysArriveAsTheirConstants) {
    // With the Num Lock bit clear the keypad digits and point act as cursor and editing keys; the
    // next test sets KMOD_NUM and expects them to give nothing here.
    const Uint16 numOff = KMOD_NONE;
    const KeyCase cases[] = {
        {"Enter", Key(SDLK_RETURN), Chr(13)},
        {"keypad Enter", Key(SDLK_KP_ENTER), Chr(13)},
        {"keypad Enter with Num Lock", Key(SDLK_KP_ENTER, KMOD_NUM), Chr(13)},
        {"Esc", Key(SDLK_ESCAPE), KeyEsc},
        {"Backspace", Key(SDLK_BACKSPACE), KeyBackspace},
        {"Tab", Key(SDLK_TAB), KeyTab},
        {"Shift+Tab", Key(SDLK_TAB, KMOD_LSHIFT), KeyShiftTab},
        {"right Shift+Tab", Key(SDLK_TAB, KMOD_RSHIFT), KeyShiftTab},
        {"Up", Key(SDLK_UP), KeyUp},
        {"Down", Key(SDLK_DOWN), KeyDown},
        {"Left", Key(SDLK_LEFT), KeyLeft},
        {"Right", Key(SDLK_RIGHT), KeyRight},
        {"Home", Key(SDLK_HOME), KeyHome},
        {"End", Key(SDLK_END), KeyEnd},
        {"PgUp", Key(SDLK_PAGEUP), KeyPgUp},
        {"PgDn", Key(SDLK_PAGEDOWN), KeyPgDn},
        {"Ins", Key(SDLK_INSERT), KeyIns},
        {"Del", Key(SDLK_DELETE), KeyDel},
        {"Shift+Up still Up", Key(SDLK_UP, KMOD_LSHIFT), KeyUp},
        {"keypad 8", Key(SDLK_KP_8, numOff), KeyUp},
        {"keypad 2", Key(SDLK_KP_2, numOff), KeyDown},
        {"keypad 4", Key(SDLK_KP_4, numOff), KeyLeft},
        {"keypad 6", Key(SDLK_KP_6, numOff), KeyRight},
        {"keypad 7", Key(SDLK_KP_7, numOff), KeyHome},
        {"keypad 1", Key(SDLK_KP_1, numOff), KeyEnd},
        {"keypad 9", Key(SDLK_KP_9, numOff), KeyPgUp},
        {"keypad 3", Key(SDLK_KP_3, numOff), KeyPgDn},
        {"keypad 0", Key(SDLK_KP_0, numOff), KeyIns},
        {"keypad point", Key(SDLK_KP_PERIOD, numOff), KeyDel},
        {"F1", Key(SDLK_F1), KeyF1},
        {"F2", Key(SDLK_F2), KeyF2},
        {"F3", Key(SDLK_F3), KeyF3},
        {"F4", Key(SDLK_F4), KeyF4},
        {"F5", Key(SDLK_F5), KeyF5},
        {"F6", Key(SDLK_F6), KeyF6},
        {"F7", Key(SDLK_F7), KeyF7},
        {"F8", Key(SDLK_F8), KeyF8},
        {"F9", Key(SDLK_F9), KeyF9},
        {"F10", Key(SDLK_F10), KeyF10},
        {"F11", Key(SDLK_F11), KeyF11},
        {"F12", Key(SDLK_F12), KeyF12},
        {"Ctrl+A", Key(SDLK_a, KMOD_LCTRL), Chr(1)},
        {"Ctrl+G", Key(SDLK_g, KMOD_LCTRL), Chr(7)},
        {"Ctrl+S", Key(SDLK_s, KMOD_RCTRL), Chr(19)},
        {"Ctrl+X", Key(SDLK_x, KMOD_LCTRL), Chr(24)},
        {"Ctrl+Z", Key(SDLK_z, KMOD_LCTRL), Chr(26)},
        {"Ctrl+Shift+X", Key(SDLK_x, KMOD_LCTRL | KMOD_LSHIFT), Chr(24)},
        {"Ctrl+Caps+X", Key(SDLK_x, KMOD_LCTRL | KMOD_CAPS), Chr(24)},
        // A layout without Latin letters: the key's position names the letter.
        {"Ctrl+Cyrillic on the S key", Key(0x044B, KMOD_LCTRL, SDL_SCANCODE_S), Chr(19)},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(TranslateKeyDown(c.key), c.expected) << c.name;
}

// Printable keys must give an empty string because their character comes through
// TranslateTextInput; answering here as well would enter it twice. Alt also cancels the control
// code: Ctrl+A gives 1, but Ctrl+Alt+A gives nothing.
TEST(KeyTranslation, KeysLeftToTheTextInputOrToNobody) {
    const KeyCase cases[] = {
        {"a letter types through the text input", Key(SDLK_a), ""},
        {"a Shifted letter too", Key(SDLK_a, KMOD_LSHIFT), ""},
        {"Space too", Key(SDLK_SPACE), ""},
        {"a digit too", Key(SDLK_5), ""},
        {"keypad 8 with Num Lock types 8", Key(SDLK_KP_8, KMOD_NUM), ""},
        {"keypad point with Num Lock types", Key(SDLK_KP_PERIOD, KMOD_NUM), ""},
        {"Alt+Enter belongs to the window", Key(SDLK_RETURN, KMOD_LALT), ""},
        {"Alt+keypad Enter too", Key(SDLK_KP_ENTER, KMOD_RALT), ""},
        {"Shift alone", Key(SDLK_LSHIFT, KMOD_LSHIFT), ""},
        {"Ctrl alone", Key(SDLK_LCTRL, KMOD_LCTRL), ""},
        {"Ctrl+Alt+A (AltGr on some desktops)", Key(SDLK_a, KMOD_LCTRL | KMOD_LALT), ""},
        {"Ctrl+digit", Key(SDLK_1, KMOD_LCTRL), ""},
        {"Caps Lock", Key(SDLK_CAPSLOCK, KMOD_CAPS), ""},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(TranslateKeyDown(c.key), c.expected) << c.name;
}

// Either Alt with either Enter counts. The same combinations translate to an empty string in the
// test above, so a toggle does not reach the program as an Enter too.
TEST(KeyTranslation, OnlyAltEnterTogglesFullScreen) {
    EXPECT_TRUE(IsFullscreenToggle(Key(SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(IsFullscreenToggle(Key(SDLK_RETURN, KMOD_RALT)));
    EXPECT_TRUE(IsFullscreenToggle(Key(SDLK_KP_ENTER, KMOD_LALT)));
    EXPECT_FALSE(IsFullscreenToggle(Key(SDLK_RETURN)));
    EXPECT_FALSE(IsFullscreenToggle(Key(SDLK_RETURN, KMOD_LCTRL)));
    // Alt is not enough by itself; the key must be an Enter.
    EXPECT_FALSE(IsFullscreenToggle(Key(SDLK_a, KMOD_LALT)));
}

// The input is UTF-8 and the result holds one single-byte string for each character that has a
// code. The three bytes C3 BC 78 therefore give two keys, 129 and "x", while the three bytes of
// the euro sign vanish together and leave no stray keys.
TEST(KeyTranslation, TextInputGivesOneKeyACharacter) {
    struct TextCase {
        const char* text;
        std::vector<std::string> expected;
    };
    const TextCase cases[] = {
        {"a", {"a"}},
        {"A", {"A"}},
        {" ", {" "}},
        {"?", {"?"}},
        {"~", {"~"}},
        {"ab", {"a", "b"}},
        {"\xC3\xA9", {Chr(130)}},  // e acute, 130 in code page 437
        {"\xC3\xBC"
         "x",
         {Chr(129), "x"}},     // u umlaut, then x
        {"\xE2\x82\xAC", {}},  // the euro sign has no code
        {"\xC3", {}},          // a cut sequence is dropped
        {"", {}},
    };
    for (const TextCase& c : cases) EXPECT_EQ(TranslateTextInput(c.text), c.expected) << c.text;
    // A null pointer counts as no text, just like the empty string in the table.
    EXPECT_TRUE(TranslateTextInput(nullptr).empty());
}

}  // namespace
