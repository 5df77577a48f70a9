// Held keys against a reader that takes one key a tick, as the game does: the
// desktop's repeats never pile up in the keyboard buffer, and nothing typed
// is lost.
#include "platform/keyboard/key_repeat.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using platform::KeyRepeatRecord;
using platform::TakesKeyDown;
using platform::TakesTextInput;

constexpr int TickMs = 40;  // 25 reads a second

struct Hold {
    int firstRepeatMs;  // the desktop's repeat delay
    int intervalMs;     // and rate
    int releaseMs;
};

struct HoldResult {
    int keysRead = 0;
    int lastReadMs = -1;
};

// The key goes down at 0 and repeats until it is let go; the reader takes
// one key at every tick, the events due by then having arrived first.
HoldResult PlayHold(const Hold& hold) {
    std::vector<std::pair<int, bool>> events{{0, false}};
    for (int t = hold.firstRepeatMs; t < hold.releaseMs; t += hold.intervalMs)
        events.emplace_back(t, true);
    KeyRepeatRecord record;
    std::deque<std::string> buffer;
    HoldResult result;
    size_t next = 0;
    for (int now = TickMs; now <= hold.releaseMs + 100 * TickMs; now += TickMs) {
        for (; next < events.size() && events[next].first <= now; ++next)
            if (TakesKeyDown(record, events[next].second, buffer.size())) buffer.push_back("Right");
        if (buffer.empty()) continue;
        buffer.pop_front();
        ++result.keysRead;
        result.lastReadMs = now;
    }
    return result;
}

TEST(KeyRepeat, AHeldKeyStopsWithinATickOfItsRelease) {
    const Hold holds[] = {
        {25, 25, 1500},    // 40 repeats a second for 1.5 s
        {250, 25, 1500},   // the same after the usual delay
        {500, 10, 1500},   // a very fast repeat
        {600, 33, 3000},   // a long hold
        {500, 100, 1500},  // a repeat slower than the reads
    };
    for (const Hold& hold : holds) {
        const HoldResult result = PlayHold(hold);
        EXPECT_LE(result.lastReadMs, hold.releaseMs + 2 * TickMs)
            << "repeat every " << hold.intervalMs << " ms after " << hold.firstRepeatMs;
        // It still acts about once a read for as long as it repeats.
        const int repeatsThatCouldAct =
            (hold.releaseMs - hold.firstRepeatMs) / std::max(hold.intervalMs, TickMs);
        EXPECT_GE(result.keysRead, repeatsThatCouldAct - 1)
            << "repeat every " << hold.intervalMs << " ms after " << hold.firstRepeatMs;
    }
}

// One event and what the buffer holds when it comes.
struct Event {
    enum Kind { KeyDown, KeyRepeat, Text } kind;
    size_t unreadKeys;
    bool taken;
};

TEST(KeyRepeat, OnlyRepeatsMeetingAnUnreadKeyAreDropped) {
    const struct {
        const char* what;
        std::vector<Event> events;
    } cases[] = {
        {"a repeat into an empty buffer", {{Event::KeyDown, 0, true}, {Event::KeyRepeat, 0, true}}},
        {"a repeat while the first press is unread",
         {{Event::KeyDown, 0, true}, {Event::KeyRepeat, 1, false}, {Event::KeyRepeat, 1, false}}},
        {"a distinct press while keys wait",
         {{Event::KeyDown, 0, true}, {Event::KeyRepeat, 1, false}, {Event::KeyDown, 1, true}}},
        {"typed text while keys wait", {{Event::KeyDown, 5, true}, {Event::Text, 6, true}}},
        {"text without a key press (a paste)", {{Event::Text, 3, true}, {Event::Text, 4, true}}},
        {"the text of a repeated character key while keys wait",
         {{Event::KeyRepeat, 1, false}, {Event::Text, 1, false}}},
        {"the text of a repeated character key into an empty buffer",
         {{Event::KeyRepeat, 0, true}, {Event::Text, 0, true}}},
        {"text after a repeat belongs to that repeat only",
         {{Event::KeyRepeat, 1, false}, {Event::Text, 1, false}, {Event::Text, 1, true}}},
        {"a press after a repeat brings its own text",
         {{Event::KeyRepeat, 1, false}, {Event::KeyDown, 1, true}, {Event::Text, 1, true}}},
    };
    for (const auto& c : cases) {
        KeyRepeatRecord record;
        for (size_t i = 0; i < c.events.size(); ++i) {
            const Event& e = c.events[i];
            const bool taken = e.kind == Event::Text
                                   ? TakesTextInput(record, e.unreadKeys)
                                   : TakesKeyDown(record, e.kind == Event::KeyRepeat, e.unreadKeys);
            EXPECT_EQ(taken, e.taken) << c.what << ", event " << i + 1;
        }
    }
}

}  // namespace
