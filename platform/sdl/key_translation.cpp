#include "platform/sdl/key_translation.h"

#include "platform/keyboard/key_table.h"

namespace platform::sdl {

namespace {

// Keys that reach the programs without going through the text input. The
// keypad's cursor block only arrives here with Num Lock off: with Num Lock on
// the same keys type digits through the text input.
struct KeyEntry {
    SDL_Keycode key;
    PcKey pcKey;
};
constexpr KeyEntry PlainKeys[] = {
    {SDLK_RETURN, PcKey::Enter},
    {SDLK_KP_ENTER, PcKey::Enter},
    {SDLK_RETURN2, PcKey::Enter},
    {SDLK_ESCAPE, PcKey::Esc},
    {SDLK_BACKSPACE, PcKey::Backspace},
    {SDLK_TAB, PcKey::Tab},
    {SDLK_UP, PcKey::Up},
    {SDLK_DOWN, PcKey::Down},
    {SDLK_LEFT, PcKey::Left},
    {SDLK_RIGHT, PcKey::Right},
    {SDLK_HOME, PcKey::Home},
    {SDLK_END, PcKey::End},
    {SDLK_PAGEUP, PcKey::PgUp},
    {SDLK_PAGEDOWN, PcKey::PgDn},
    {SDLK_INSERT, PcKey::Ins},
    {SDLK_DELETE, PcKey::Del},
    {SDLK_F1, PcKey::F1},
    {SDLK_F2, PcKey::F2},
    {SDLK_F3, PcKey::F3},
    {SDLK_F4, PcKey::F4},
    {SDLK_F5, PcKey::F5},
    {SDLK_F6, PcKey::F6},
    {SDLK_F7, PcKey::F7},
    {SDLK_F8, PcKey::F8},
    {SDLK_F9, PcKey::F9},
    {SDLK_F10, PcKey::F10},
    {SDLK_F11, PcKey::F11},
    {SDLK_F12, PcKey::F12},
};

// The keypad by position, whatever the layout calls its keys.
struct KeypadEntry {
    SDL_Scancode scancode;
    PcKey pcKey;
};
constexpr KeypadEntry KeypadKeys[] = {
    {SDL_SCANCODE_KP_8, PcKey::Up},   {SDL_SCANCODE_KP_2, PcKey::Down},
    {SDL_SCANCODE_KP_4, PcKey::Left}, {SDL_SCANCODE_KP_6, PcKey::Right},
    {SDL_SCANCODE_KP_7, PcKey::Home}, {SDL_SCANCODE_KP_1, PcKey::End},
    {SDL_SCANCODE_KP_9, PcKey::PgUp}, {SDL_SCANCODE_KP_3, PcKey::PgDn},
    {SDL_SCANCODE_KP_0, PcKey::Ins},  {SDL_SCANCODE_KP_PERIOD, PcKey::Del},
};

bool Held(Uint16 modifiers, int which) {
    return (modifiers & which) != 0;
}

}  // namespace

bool IsFullscreenToggle(const SDL_Keysym& key) {
    return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && Held(key.mod, KMOD_ALT);
}

std::string TranslateKeyDown(const SDL_Keysym& key) {
    if (IsFullscreenToggle(key)) return "";
    if (key.sym == SDLK_TAB && Held(key.mod, KMOD_SHIFT)) return PcKeyText(PcKey::ShiftTab);
    for (const KeyEntry& entry : PlainKeys)
        if (entry.key == key.sym) return PcKeyText(entry.pcKey);
    if (!Held(key.mod, KMOD_NUM))
        for (const KeypadEntry& entry : KeypadKeys)
            if (entry.scancode == key.scancode) return PcKeyText(entry.pcKey);
    // Control letters type no text, so they are taken from the key itself; with
    // Alt held as well it is more likely AltGr typing a character. Layouts
    // without Latin letters fall back to the key's position.
    if (Held(key.mod, KMOD_CTRL) && !Held(key.mod, KMOD_ALT)) {
        if (key.sym >= SDLK_a && key.sym <= SDLK_z)
            return ControlLetterText(static_cast<char>(key.sym));
        if (key.sym >= 128 && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
            return ControlLetterText(static_cast<char>('a' + (key.scancode - SDL_SCANCODE_A)));
    }
    return "";
}

std::vector<std::string> TranslateTextInput(const char* utf8) {
    if (!utf8) return {};
    return TypedTextKeys(utf8);
}

}  // namespace platform::sdl
