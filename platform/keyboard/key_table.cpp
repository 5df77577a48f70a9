/*
 * Holds the named keys and turns them, control letters and typed text into the strings a key read
 * yields. The enum value doubles as the table index, which a compile-time check keeps true.
 * TypedTextKeys splits UTF-8 by its lead bytes and leaves the search for codes beyond ASCII to
 * CodePageCode.
 */
#include "platform/keyboard/key_table.h"

#include "platform/text/font.h"

namespace platform {

namespace {

constexpr PcKeyEntry Keys[] = {
    {PcKey::Up, "Up", 72, true},
    {PcKey::Down, "Down", 80, true},
    {PcKey::Left, "Left", 75, true},
    {PcKey::Right, "Right", 77, true},
    {PcKey::Home, "Home", 71, true},
    {PcKey::End, "End", 79, true},
    {PcKey::PgUp, "PgUp", 73, true},
    {PcKey::PgDn, "PgDn", 81, true},
    {PcKey::Ins, "Ins", 82, true},
    {PcKey::Del, "Del", 83, true},
    {PcKey::Esc, "Esc", 27, false},
    {PcKey::Enter, "Enter", 13, false},
    {PcKey::Backspace, "Backspace", 8, false},
    {PcKey::Tab, "Tab", 9, false},
    {PcKey::ShiftTab, "ShiftTab", 15, true},
    {PcKey::Space, "Space", ' ', false},
    {PcKey::F1, "F1", 59, true},
    {PcKey::F2, "F2", 60, true},
    {PcKey::F3, "F3", 61, true},
    {PcKey::F4, "F4", 62, true},
    {PcKey::F5, "F5", 63, true},
    {PcKey::F6, "F6", 64, true},
    {PcKey::F7, "F7", 65, true},
    {PcKey::F8, "F8", 66, true},
    {PcKey::F9, "F9", 67, true},
    {PcKey::F10, "F10", 68, true},
    {PcKey::F11, "F11", static_cast<char>(133), true},
    {PcKey::F12, "F12", static_cast<char>(134), true},
};

constexpr bool InEnumOrder() {
    for (size_t i = 0; i < std::size(Keys); ++i)
        if (static_cast<size_t>(Keys[i].key) != i) return false;
    return true;
}
// A key added to the enum and the table at different places stops the build here, before PcKeyText
// could return another key's text.
static_assert(InEnumOrder(), "the key table is indexed by PcKey");

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte,
// so that bad input is skipped a byte at a time).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Bytes from 0xF8 up fail the test above and end here with length 1, as they start no valid
    // sequence.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::span<const PcKeyEntry> PcKeys() {
    return Keys;
}

std::string PcKeyText(PcKey key) {
    // The key must be one of the enumerators, since it is used as the index unchecked.
    const PcKeyEntry& entry = Keys[static_cast<size_t>(key)];
    return entry.extended ? std::string{'\0', entry.code} : std::string(1, entry.code);
}

std::string ControlLetterText(char letter) {
    // Both cases give the same character: 'c' and 'C' each become 3.
    if (letter >= 'a' && letter <= 'z') return std::string(1, static_cast<char>(letter - 'a' + 1));
    if (letter >= 'A' && letter <= 'Z') return std::string(1, static_cast<char>(letter - 'A' + 1));
    return "";
}

int CodePageCode(std::string_view character) {
    for (int code = 128; code < 256; ++code) {
        const char* utf8 = CharacterUtf8(static_cast<unsigned char>(code));
        // A null form is passed over, because comparing a string_view with a null pointer is
        // undefined.
        if (utf8 && character == utf8) return code;
    }
    // Zero cannot be mistaken for a match, as the codes searched start at 128.
    return 0;
}

std::vector<std::string> TypedTextKeys(std::string_view utf8) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t length = SequenceLength(lead);
        // A sequence cut off by the end of the text gives no key, and nothing can follow it.
        if (i + length > utf8.size()) break;
        // Control characters, 127 and stray bytes fit neither branch, so they are skipped a byte
        // at a time.
        if (lead >= 32 && lead < 127) {
            keys.push_back(std::string(1, static_cast<char>(lead)));
        } else if (length > 1) {
            int code = CodePageCode(utf8.substr(i, length));
            if (code != 0) keys.push_back(std::string(1, static_cast<char>(code)));
        }
        i += length;
    }
    return keys;
}

}  // namespace platform
