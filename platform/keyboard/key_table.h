// The PC's keys as the programs receive them: the text the non-waiting key
// read returns for each named key (one character, or 0 and the scan code),
// the control letters, and typed characters. One table for the input scripts,
// the window and the browser.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PcKey {
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    Esc,
    Enter,
    Backspace,
    Tab,
    ShiftTab,
    Space,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct PcKeyEntry {
    PcKey key;
    const char* name;  // as input scripts name it
    char code;         // the scan code after 0, or the character itself when plain
    bool extended;
};

// Every named key, in the order of PcKey.
std::span<const PcKeyEntry> PcKeys();

// What the key read returns for the key.
std::string PcKeyText(PcKey key);

// Ctrl with a letter (either case) is the control character 1 to 26; "" for
// anything but a Latin letter.
std::string ControlLetterText(char letter);

// The key strings that typed text becomes, one a character: printable ASCII
// as it is, other characters as their code page 437 codes where the font has
// them. Control characters, characters without a code and cut or stray UTF-8
// bytes give no key.
std::vector<std::string> TypedTextKeys(std::string_view utf8);

// The code page 437 code (128 to 255) whose UTF-8 form is `character`, or 0.
int CodePageCode(std::string_view character);

}  // namespace platform
