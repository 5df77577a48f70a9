// Which key events of the window and of the browser's page go into the
// keyboard buffer. A desktop repeats a held key faster than the game reads
// keys (one a tick), so a repeat is dropped while the buffer still holds a key
// nobody has read: a held key then acts at most once per read and stops as
// soon as it is let go.
#pragma once

#include <cstddef>

namespace platform {

struct KeyRepeatRecord {
    // The text that follows a key-down belongs to it, and so does its repeat
    // flag (the text events carry none of their own).
    bool lastKeyDownRepeated = false;
};

// A key-down event; `repeated` is the window's repeat flag.
bool TakesKeyDown(KeyRepeatRecord& record, bool repeated, size_t unreadKeys);
// A text-input event. Text that no repeated key-down brought (a typed
// character, a paste) is always taken.
bool TakesTextInput(KeyRepeatRecord& record, size_t unreadKeys);

}  // namespace platform
