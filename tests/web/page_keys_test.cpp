// The page's keydown events become exactly the strings the programs compare
// with their key constants, as the window's key events do.
#include "platform/web/page_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "library/settings/settings.h"

namespace {

using namespace library;
using platform::web::IsFullscreenToggle;
using platform::web::PageKey;
using platform::web::ProgramTakesKey;
using platform::web::TranslatePageKey;

// One bit each, so they combine with |: Ctrl | Alt is 6 and sets both flags in Key.
enum Modifier { None = 0, Shift = 1, Ctrl = 2, Alt = 4, Meta = 8 };

// Builds the event as the page would report it: `key` is what the key means in the layout, `code`
// its place on the keyboard. The empty default for `code` covers events that name no place.
// `modifiers` is an int because two Modifier values joined with | give an int.
PageKey Key(const std::string& key, const std::string& code = "", int modifiers = None) {
    PageKey k;
    k.key = key;
    k.code = code;
    k.shift = (modifiers & Shift) != 0;
    k.ctrl = (modifiers & Ctrl) != 0;
    k.alt = (modifiers & Alt) != 0;
    k.meta = (modifiers & Meta) != 0;
    return k;
}

// A string of exactly one byte. Codes above 127 keep their bit pattern, so Chr(130) is the byte
// 0x82 even where char is signed.
std::string Chr(int code) {
    return std::string(1, static_cast<char>(code));
}

// One event and the text it must become. An empty `expected` means that the programs get nothing
// from it.
struct KeyCase {
    const char* name;
    PageKey key;
    std::string expected;
};

// Ctrl with a letter gives the letter's number in the alphabet, A = 1 to Z = 26, in either case:
// Ctrl+S is 19 and Ctrl+Shift+X is 24. Enter and Tab keep their own text under Ctrl.
TEST(PageKeys, KeysArriveAsTheirConstants) {
    // Keypad rows show that `key` decides and not the place: Numpad8 is Up or the digit 8 by what
    // `key` says. Typed characters arrive as UTF-8 and leave as one byte of code page 437: C3 A9
    // is U+00E9, which becomes 130.
    const KeyCase cases[] = {
        {"Enter", Key("Enter", "Enter"), Chr(13)},
        {"keypad Enter", Key("Enter", "NumpadEnter"), Chr(13)},
        {"Ctrl+Enter is still Enter", Key("Enter", "Enter", Ctrl), Chr(13)},
        {"Ctrl+Tab is still Tab (where the browser lets it through)", Key("Tab", "Tab", Ctrl),
         KeyTab},
        {"Esc", Key("Escape", "Escape"), KeyEsc},
        {"Esc as older browsers name it", Key("Esc"), KeyEsc},
        {"Backspace", Key("Backspace", "Backspace"), KeyBackspace},
        {"Tab", Key("Tab", "Tab"), KeyTab},
        {"Shift+Tab", Key("Tab", "Tab", Shift), KeyShiftTab},
        {"Up", Key("ArrowUp", "ArrowUp"), KeyUp},
        {"Up as older browsers name it", Key("Up"), KeyUp},
        {"Down", Key("ArrowDown", "ArrowDown"), KeyDown},
        {"Left", Key("ArrowLeft", "ArrowLeft"), KeyLeft},
        {"Right", Key("ArrowRight", "ArrowRight"), KeyRight},
        {"Shift+Right still Right", Key("ArrowRight", "ArrowRight", Shift), KeyRight},
        {"Home", Key("Home", "Home"), KeyHome},
        {"End", Key("End", "End"), KeyEnd},
        {"PgUp", Key("PageUp", "PageUp"), KeyPgUp},
        {"PgDn", Key("PageDown", "PageDown"), KeyPgDn},
        {"Ins", Key("Insert", "Insert"), KeyIns},
        {"Del", Key("Delete", "Delete"), KeyDel},
        {"keypad 8 with Num Lock off", Key("ArrowUp", "Numpad8"), KeyUp},
        {"keypad 0 with Num Lock off", Key("Insert", "Numpad0"), KeyIns},
        {"keypad point with Num Lock off", Key("Delete", "NumpadDecimal"), KeyDel},
        {"F1", Key("F1", "F1"), KeyF1},
        {"F5", Key("F5", "F5"), KeyF5},
        {"F10", Key("F10", "F10"), KeyF10},
        {"F11", Key("F11", "F11"), KeyF11},
        {"F12", Key("F12", "F12"), KeyF12},
        {"Ctrl+A", Key("a", "KeyA", Ctrl), Chr(1)},
        {"Ctrl+S", Key("s", "KeyS", Ctrl), Chr(19)},
        {"Ctrl+Shift+X", Key("X", "KeyX", Ctrl | Shift), Chr(24)},
        {"Ctrl+Z", Key("z", "KeyZ", Ctrl), Chr(26)},
        // A layout without Latin letters: the key's place names the letter.
        {"Ctrl+Cyrillic on the S key", Key("\xD1\x8B", "KeyS", Ctrl), Chr(19)},
        // A layout that moves letters: the letter wins over the place.
        {"Ctrl+Z on a German keyboard's Y place", Key("z", "KeyY", Ctrl), Chr(26)},
        {"a letter", Key("a", "KeyA"), "a"},
        {"a capital", Key("A", "KeyA", Shift), "A"},
        {"Space", Key(" ", "Space"), " "},
        {"a digit", Key("5", "Digit5"), "5"},
        {"keypad 8 with Num Lock on", Key("8", "Numpad8"), "8"},
        {"a shifted sign", Key("?", "Slash", Shift), "?"},
        {"AltGr typing @ (Ctrl and Alt)", Key("@", "KeyQ", Ctrl | Alt), "@"},
        {"e acute, 130 in code page 437", Key("\xC3\xA9", "Digit2"), Chr(130)},
        {"u umlaut", Key("\xC3\xBC", "BracketLeft"), Chr(129)},
    };
    // Expectations rather than assertions, so one wrong row does not hide those after it; the name
    // tells which row failed.
    for (const KeyCase& c : cases) EXPECT_EQ(TranslatePageKey(c.key), c.expected) << c.name;
}

// The empty string is the answer for a key the programs are not to see. These rows guard the
// limits of the rules above: Ctrl with a digit has no control code, and Meta holds back even a key
// that has a constant, such as Up.
TEST(PageKeys, KeysLeftToTheBrowser) {
    // Ctrl and Alt together count as typing, as the @ row above shows; the euro sign gives nothing
    // only because code page 437 has no place for it. Names longer than one character, such as
    // Dead or Process, must not be taken for typed text.
    const KeyCase cases[] = {
        {"Shift alone", Key("Shift", "ShiftLeft", Shift), ""},
        {"Ctrl alone", Key("Control", "ControlLeft", Ctrl), ""},
        {"Caps Lock", Key("CapsLock", "CapsLock"), ""},
        {"a dead key", Key("Dead", "BracketRight"), ""},
        {"an IME's key", Key("Process", "KeyA"), ""},
        {"Ctrl+digit", Key("1", "Digit1", Ctrl), ""},
        {"Cmd+S belongs to the system", Key("s", "KeyS", Meta), ""},
        {"Cmd+Up too", Key("ArrowUp", "ArrowUp", Meta), ""},
        {"Alt+Enter is the page's", Key("Enter", "Enter", Alt), ""},
        {"the euro sign has no code", Key("\xE2\x82\xAC", "KeyE", Ctrl | Alt), ""},
        {"nothing", Key(""), ""},
        {"a character beyond the font", Key("\xF0\x9F\x98\x80", ""), ""},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(TranslatePageKey(c.key), c.expected) << c.name;
}

// Each program takes the keys it reads and leaves the browser the rest.
TEST(PageKeys, EachProgramTakesOnlyTheKeysItReads) {
    // `text` is a key already translated, in the form TranslatePageKey returns, not a page event.
    struct TakenCase {
        const char* program;
        std::string text;
        bool taken;
    };
    // The answer depends on the program as well as on the key: Ctrl+L (12) is taken by tileforg
    // and left alone by tumbix, while Ins is the other way round. Empty text is refused, and so is
    // an ordinary letter for a program name that is not known.
    const TakenCase cases[] = {
        {"tumbix", KeyUp, true},      {"tumbix", KeyIns, true},
        {"tumbix", KeyDel, true},     {"tumbix", KeyF1, true},
        {"tumbix", KeyEsc, true},     {"tumbix", KeyBackspace, true},
        {"tumbix", Chr(13), true},    {"tumbix", Chr(7), true},  // Ctrl+G
        {"tumbix", Chr(19), true},    {"tumbix", "?", true},
        {"tumbix", " ", true},        {"tumbix", Chr(130), true},
        {"tumbix", KeyTab, false},    {"tumbix", KeyShiftTab, false},
        {"tumbix", KeyF5, false},     {"tumbix", KeyF11, false},
        {"tumbix", KeyF12, false},    {"tumbix", Chr(12), false},   // Ctrl+L
        {"tumbix", Chr(6), false},    {"tumbix", Chr(16), false},   // Ctrl+F, Ctrl+P
        {"tumbix", Chr(18), false},   {"tumbix", "", false},        // Ctrl+R
        {"tileforg", Chr(12), true},  {"tileforg", Chr(23), true},  // Ctrl+L, Ctrl+W
        {"tileforg", Chr(3), true},   {"tileforg", Chr(24), true},  // Ctrl+C, Ctrl+X
        {"tileforg", KeyPgDn, true},  {"tileforg", "q", true},
        {"tileforg", KeyIns, false},  {"tileforg", KeyDel, false},
        {"tileforg", KeyTab, false},  {"tileforg", KeyF2, false},
        {"tileforg", Chr(16), false}, {"another program", "a", false},
    };
    // The message gives the last byte as a number, because control characters would not show.
    // Empty text prints -1, as back() may not be called on an empty string. Where char is signed,
    // Chr(130) prints as -126.
    for (const TakenCase& c : cases)
        EXPECT_EQ(ProgramTakesKey(c.program, c.text), c.taken)
            << c.program << " key " << static_cast<int>(c.text.empty() ? -1 : c.text.back());
}

// Goes with the Alt+Enter row in KeysLeftToTheBrowser: the event that toggles full screen
// translates to nothing, so the program does not get an Enter as well.
TEST(PageKeys, OnlyAltEnterTogglesFullScreen) {
    EXPECT_TRUE(IsFullscreenToggle(Key("Enter", "Enter", Alt)));
    // Either Enter key will do, and Shift held as well does not stop it.
    EXPECT_TRUE(IsFullscreenToggle(Key("Enter", "NumpadEnter", Alt | Shift)));
    EXPECT_FALSE(IsFullscreenToggle(Key("Enter", "Enter")));
    // Ctrl+Enter must stay out of this, since it reaches the programs as a plain Enter.
    EXPECT_FALSE(IsFullscreenToggle(Key("Enter", "Enter", Ctrl)));
    // Alt alone is not enough; the key has to be Enter.
    EXPECT_FALSE(IsFullscreenToggle(Key("a", "KeyA", Alt)));
}

}  // namespace
