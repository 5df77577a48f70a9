/*
 * Carries a key-down's repeat flag over to the text event after it, so that both face the same
 * unread-key test.
 */
#include "platform/keyboard/key_repeat.h"

namespace platform {

bool TakesKeyDown(KeyRepeatRecord& record, bool repeated, size_t unreadKeys) {
    record.lastKeyDownRepeated = repeated;
    return !repeated || unreadKeys == 0;
}

bool TakesTextInput(KeyRepeatRecord& record, size_t unreadKeys) {
    const bool repeated = record.lastKeyDownRepeated;
    // The flag serves one text event; later text with no key-down of its own counts as fresh.
    record.lastKeyDownRepeated = false;
    return !repeated || unreadKeys == 0;
}

}  // namespace platform
