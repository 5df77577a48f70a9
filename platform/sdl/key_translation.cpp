#include "platform/sdl/key_translation.h"

#include <cstring>

#include "platform/font.h"

namespace platform::sdl {

namespace {

struct KeyEntry {
    SDL_Keycode key;
    int code;  // below 256 a plain character, from 256 on 0 + (code - 256)
};

constexpr int Extended(int scan) {
    return 256 + scan;
}

// Keys that reach the programs without going through the text input. The
// keypad's cursor block only arrives here with Num Lock off: with Num Lock on
// the same keys type digits through the text input.
constexpr KeyEntry PlainKeys[] = {
    {SDLK_RETURN, 13},           {SDLK_KP_ENTER, 13},           {SDLK_RETURN2, 13},
    {SDLK_ESCAPE, 27},           {SDLK_BACKSPACE, 8},           {SDLK_TAB, 9},
    {SDLK_UP, Extended(72)},     {SDLK_DOWN, Extended(80)},     {SDLK_LEFT, Extended(75)},
    {SDLK_RIGHT, Extended(77)},  {SDLK_HOME, Extended(71)},     {SDLK_END, Extended(79)},
    {SDLK_PAGEUP, Extended(73)}, {SDLK_PAGEDOWN, Extended(81)}, {SDLK_INSERT, Extended(82)},
    {SDLK_DELETE, Extended(83)}, {SDLK_F1, Extended(59)},       {SDLK_F2, Extended(60)},
    {SDLK_F3, Extended(61)},     {SDLK_F4, Extended(62)},       {SDLK_F5, Extended(63)},
    {SDLK_F6, Extended(64)},     {SDLK_F7, Extended(65)},       {SDLK_F8, Extended(66)},
    {SDLK_F9, Extended(67)},     {SDLK_F10, Extended(68)},      {SDLK_F11, Extended(133)},
    {SDLK_F12, Extended(134)},
};

// The keypad by position, whatever the layout calls its keys.
struct KeypadEntry {
    SDL_Scancode scancode;
    int code;
};
constexpr KeypadEntry KeypadKeys[] = {
    {SDL_SCANCODE_KP_8, Extended(72)}, {SDL_SCANCODE_KP_2, Extended(80)},
    {SDL_SCANCODE_KP_4, Extended(75)}, {SDL_SCANCODE_KP_6, Extended(77)},
    {SDL_SCANCODE_KP_7, Extended(71)}, {SDL_SCANCODE_KP_1, Extended(79)},
    {SDL_SCANCODE_KP_9, Extended(73)}, {SDL_SCANCODE_KP_3, Extended(81)},
    {SDL_SCANCODE_KP_0, Extended(82)}, {SDL_SCANCODE_KP_PERIOD, Extended(83)},
};

std::string CodeText(int code) {
    if (code >= 256) return std::string{'\0', static_cast<char>(code - 256)};
    return std::string(1, static_cast<char>(code));
}

bool Held(Uint16 modifiers, int which) {
    return (modifiers & which) != 0;
}

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte,
// so that bad input is skipped a byte at a time).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The code page 437 code whose UTF-8 form is this sequence, or 0.
int CodePageCode(const char* sequence, size_t length) {
    for (int code = 128; code < 256; ++code) {
        const char* utf8 = CharacterUtf8(static_cast<unsigned char>(code));
        if (utf8 && std::strlen(utf8) == length && std::memcmp(utf8, sequence, length) == 0)
            return code;
    }
    return 0;
}

}  // namespace

bool IsFullscreenToggle(const SDL_Keysym& key) {
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && Held(key.mod, KMOD_ALT);
}

std::string TranslateKeyDown(const SDL_Keysym& key) {
    if (IsFullscreenToggle(key)) return "";
    if (key.sym == SDLK_TAB && Held(key.mod, KMOD_SHIFT)) return CodeText(Extended(15));
    for (const KeyEntry& entry : PlainKeys)
        if (entry.key == key.sym) return CodeText(entry.code);
    if (!Held(key.mod, KMOD_NUM))
        for (const KeypadEntry& entry : KeypadKeys)
            if (entry.scancode == key.scancode) return CodeText(entry.code);
    // Control letters type no text, so they are taken from the key itself; with
    // Alt held as well it is more likely AltGr typing a character. Layouts
    // without Latin letters fall back to the key's position.
    if (Held(key.mod, KMOD_CTRL) && !Held(key.mod, KMOD_ALT)) {
        if (key.sym >= SDLK_a && key.sym <= SDLK_z) return CodeText(key.sym - SDLK_a + 1);
        if (key.sym >= 128 && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
            return CodeText(key.scancode - SDL_SCANCODE_A + 1);
    }
    return "";
}

std::vector<std::string> TranslateTextInput(const char* utf8) {
    std::vector<std::string> keys;
    if (!utf8) return keys;
    size_t total = std::strlen(utf8);
    for (size_t i = 0; i < total;) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t length = SequenceLength(lead);
        if (i + length > total) break;
        if (lead >= 32 && lead < 127) {
            keys.push_back(std::string(1, static_cast<char>(lead)));
        } else if (length > 1) {
            int code = CodePageCode(utf8 + i, length);
            if (code != 0) keys.push_back(std::string(1, static_cast<char>(code)));
        }
        i += length;
    }
    return keys;
}

}  // namespace platform::sdl
