#include "platform/web/page_keys.h"

#include <string_view>
#include <vector>

#include "platform/keyboard/key_table.h"

namespace platform::web {

namespace {

struct NamedPageKey {
    std::string_view name;
    PcKey pcKey;
};

// The browser's names of the keys that type no character. The keypad's
// cursor block arrives under these names with Num Lock off, and as digits
// with Num Lock on. Older browsers spell a few of them shorter.
constexpr NamedPageKey NamedKeys[] = {
    {"Enter", PcKey::Enter},   {"Escape", PcKey::Esc},
    {"Esc", PcKey::Esc},       {"Backspace", PcKey::Backspace},
    {"Tab", PcKey::Tab},       {"ArrowUp", PcKey::Up},
    {"Up", PcKey::Up},         {"ArrowDown", PcKey::Down},
    {"Down", PcKey::Down},     {"ArrowLeft", PcKey::Left},
    {"Left", PcKey::Left},     {"ArrowRight", PcKey::Right},
    {"Right", PcKey::Right},   {"Home", PcKey::Home},
    {"End", PcKey::End},       {"PageUp", PcKey::PgUp},
    {"PageDown", PcKey::PgDn}, {"Insert", PcKey::Ins},
    {"Delete", PcKey::Del},    {"Del", PcKey::Del},
    {"F1", PcKey::F1},         {"F2", PcKey::F2},
    {"F3", PcKey::F3},         {"F4", PcKey::F4},
    {"F5", PcKey::F5},         {"F6", PcKey::F6},
    {"F7", PcKey::F7},         {"F8", PcKey::F8},
    {"F9", PcKey::F9},         {"F10", PcKey::F10},
    {"F11", PcKey::F11},       {"F12", PcKey::F12},
};

// A key value that is one character, not the name of a key: names are words.
bool IsOneCharacter(std::string_view key) {
    if (key.empty()) return false;
    unsigned char lead = static_cast<unsigned char>(key[0]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    return key.size() == length;
}

}  // namespace

bool IsFullscreenToggle(const PageKey& key) {
    return key.key == "Enter" && key.alt;
}

std::string TranslatePageKey(const PageKey& key) {
    // Cmd shortcuts belong to the browser and the system.
    if (key.meta || IsFullscreenToggle(key)) return "";
    if (key.key == "Tab" && key.shift) return PcKeyText(PcKey::ShiftTab);
    for (const NamedPageKey& named : NamedKeys)
        if (named.name == key.key) return PcKeyText(named.pcKey);
    // Control letters as in the window: Alt held as well is more likely AltGr
    // typing a character, and layouts without Latin letters fall back to the
    // key's place.
    if (key.ctrl && !key.alt) {
        if (key.key.size() == 1) {
            std::string control = ControlLetterText(key.key[0]);
            if (!control.empty()) return control;
        }
        if (key.code.size() == 4 && key.code.rfind("Key", 0) == 0)
            return ControlLetterText(key.code[3]);
        return "";
    }
    if (!IsOneCharacter(key.key)) return "";
    std::vector<std::string> typed = TypedTextKeys(key.key);
    return typed.size() == 1 ? typed[0] : "";
}

}  // namespace platform::web
