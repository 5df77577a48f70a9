/*
 * Turns each look at a pad into key strings: buttons count only when newly down since the look
 * stored for that pad, then at most one direction key follows, from a change or else a due repeat.
 */
#include "platform/web/web_pads.h"

namespace platform::web {

void WebPads::Update(int pad, const PadState& state, PadContext context, double now,
                     size_t unreadKeys, std::vector<std::string>& keys) {
    Pad& known = pads_[pad];
    for (int b = 0; b < 6; ++b)
        if (state.buttons[b] && !known.last.buttons[b])
            keys.push_back(ButtonKey(static_cast<PadButton>(b), context));
    const PadDirection pressed =
        DpadDirection(state.dpad[0], state.dpad[1], state.dpad[2], state.dpad[3]);
    const PadDirection direction =
        pressed != PadDirection::None ? pressed : StickDirection(state.stickX, state.stickY);
    std::string key = known.hold.Change(direction, now);
    // Keys already in the list, this look's buttons among them, count as unread too.
    if (key.empty()) key = known.hold.Due(now, unreadKeys + keys.size());
    if (!key.empty()) keys.push_back(key);
    known.last = state;
}

}  // namespace platform::web
