// Turns the window's keyboard events into the strings the non-waiting key read
// returns: one character, or 0 followed by the PC scan code for extended keys.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace platform::sdl {

// What a key press means to the programs. Printable characters are left to the
// text input (so keyboard layouts, Shift and Caps Lock work as the desktop
// types them): for those, and for keys the programs never see, the result is
// empty. Alt+Enter belongs to the window and also gives "".
std::string TranslateKeyDown(const SDL_Keysym& key);

// Alt+Enter toggles full screen; it never reaches the program.
bool IsFullscreenToggle(const SDL_Keysym& key);

// The characters of a text-input event, one key string each. ASCII passes as
// it is; other characters become their code page 437 codes where the font has
// them, and are dropped where it has not.
std::vector<std::string> TranslateTextInput(const char* utf8);

}  // namespace platform::sdl
