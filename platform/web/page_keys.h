// The page's keyboard events as the programs' key strings: the browser's
// names of keys put through the platform's one key table.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// What a keydown event says of its key.
struct PageKey {
    std::string key;   // KeyboardEvent.key: "Enter", "ArrowUp", "a", "é"
    std::string code;  // KeyboardEvent.code, the key's place: "KeyA", "Numpad8"
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// The key string the non-waiting key read returns for the event, or "" when
// the key is not the programs' (the page and the browser keep it).
std::string TranslatePageKey(const PageKey& key);

// Whether the program named `program` ("tumbix", "tileforg") gives the key
// string a meaning: every typed character, and of the other keys those of its
// table. A key it gives none stays the browser's (F5 reloads, Tab moves on).
bool ProgramTakesKey(std::string_view program, const std::string& text);

// Alt+Enter toggles full screen, as in the window; it never reaches the program.
bool IsFullscreenToggle(const PageKey& key);

}  // namespace platform::web
