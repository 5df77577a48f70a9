#include "platform/web/page_keys.h"

#include <initializer_list>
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

// The keys that type no character which each program reads, and the letters
// it reads with Ctrl. The game's play, its questions, the name entry and the
// instructions; the editor's key map and its prompts.
struct ProgramKeys {
    std::string_view program;
    std::initializer_list<PcKey> named;
    std::string_view controlLetters;
};

const ProgramKeys KeysOfPrograms[] = {
    {"tumbix",
     {PcKey::Up, PcKey::Down, PcKey::Left, PcKey::Right, PcKey::Home, PcKey::End, PcKey::PgUp,
      PcKey::PgDn, PcKey::Ins, PcKey::Del, PcKey::Esc, PcKey::Enter, PcKey::Backspace, PcKey::Space,
      PcKey::F1},
     "GS"},
    {"tileforg",
     {PcKey::Up, PcKey::Down, PcKey::Left, PcKey::Right, PcKey::Home, PcKey::End, PcKey::PgUp,
      PcKey::PgDn, PcKey::Esc, PcKey::Enter, PcKey::Backspace, PcKey::Space, PcKey::F1},
     "CGLSWX"},
};

}  // namespace

bool ProgramTakesKey(std::string_view program, const std::string& text) {
    const ProgramKeys* keys = nullptr;
    for (const ProgramKeys& candidate : KeysOfPrograms)
        if (candidate.program == program) keys = &candidate;
    if (!keys || text.empty()) return false;
    for (PcKey named : keys->named)
        if (PcKeyText(named) == text) return true;
    for (char letter : keys->controlLetters)
        if (ControlLetterText(letter) == text) return true;
    // Every other key with a character of its own types it.
    const unsigned char first = static_cast<unsigned char>(text[0]);
    return text.size() == 1 && first >= 0x20;
}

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
