/*
 * Turns script key names into key strings and back, with one table serving both directions. A key
 * string is either one character or a zero byte followed by a scan code. KeyFromName tries the
 * table, then Ctrl with a letter, then a single typed character through KeysFromText. KeyName goes
 * the other way and gives "-" when it finds no name.
 */
#include "platform/key_names.h"

#include <cctype>
#include <string_view>

#include "platform/font.h"
#include "platform/platform.h"

namespace platform {

namespace {

struct NamedKey {
    std::string_view name;
    char code;  // scan code after 0, or the character itself when plain
    bool extended;
};

// F11 and F12 need their casts: where char is signed, 133 and 134 would be a narrowing error
// inside the braces.
constexpr NamedKey NamedKeys[] = {
    {"Up", 72, true},
    {"Down", 80, true},
    {"Left", 75, true},
    {"Right", 77, true},
    {"Home", 71, true},
    {"End", 79, true},
    {"PgUp", 73, true},
    {"PgDn", 81, true},
    {"Ins", 82, true},
    {"Del", 83, true},
    {"Esc", 27, false},
    {"Enter", 13, false},
    {"Backspace", 8, false},
    {"Tab", 9, false},
    {"ShiftTab", 15, true},
    {"Space", ' ', false},
    {"F1", 59, true},
    {"F2", 60, true},
    {"F3", 61, true},
    {"F4", 62, true},
    {"F5", 63, true},
    {"F6", 64, true},
    {"F7", 65, true},
    {"F8", 66, true},
    {"F9", 67, true},
    {"F10", 68, true},
    {"F11", static_cast<char>(133), true},
    {"F12", static_cast<char>(134), true},
};

std::string KeyText(const NamedKey& k) {
    // The braces give a string of two characters; one built from a C literal would end at the
    // zero.
    return k.extended ? std::string{'\0', k.code} : std::string(1, k.code);
}

bool IsKeyText(const std::string& key, const NamedKey& k) {
    return k.extended ? key.size() == 2 && key[0] == '\0' && key[1] == k.code
                      : key.size() == 1 && key[0] == k.code;
}

// Length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string KeyFromName(std::string_view name) {
    for (const NamedKey& k : NamedKeys)
        if (k.name.size() == name.size() && SameIgnoringCase(name, k.name)) return KeyText(k);
    // Either case works: for "ctrl+c" the result is 'C' - 'A' + 1 = 3.
    if (name.size() == 6 && SameIgnoringCase(name.substr(0, 5), "Ctrl+") &&
        std::isalpha(static_cast<unsigned char>(name[5])))
        return std::string(
            1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])) - 'A' + 1));
    // Whatever is left must come to exactly one key: "x" gives itself, while a misspelt "Entr"
    // gives four and so means no key.
    std::string keys = KeysFromText(name);
    return keys.size() == 1 ? keys : "";
}

std::string KeyName(const std::string& key) {
    if (key.empty()) return "-";
    // The table goes before the control letters, so 13 is named Enter and not Ctrl+M.
    for (const NamedKey& k : NamedKeys)
        if (IsKeyText(key, k)) return std::string(k.name);
    if (key.size() == 1) {
        unsigned char c = static_cast<unsigned char>(key[0]);
        if (c >= 1 && c <= 26) return std::string("Ctrl+") + static_cast<char>('A' + c - 1);
        if (c > 32 && c < 127) return key;
        return CharacterUtf8(c);
    }
    return "-";
}

std::string KeysFromText(std::string_view text) {
    std::string keys;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t n = SequenceLength(lead);
        if (n == 1) {
            keys += static_cast<char>(lead);
            ++i;
            continue;
        }
        std::string_view character = text.substr(i, n);
        for (int code = 128; code < 256; ++code) {
            if (character == CharacterUtf8(static_cast<unsigned char>(code))) {
                keys += static_cast<char>(code);
                break;
            }
        }
        // Steps over the whole sequence even when no code matched, which drops the character. If
        // the text ends inside a sequence, this step also ends the loop.
        i += n;
    }
    return keys;
}

}  // namespace platform
