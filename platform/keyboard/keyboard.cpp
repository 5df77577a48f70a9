// The keyboard buffer, the non-waiting key read and line input.
#include "platform/keyboard/keyboard.h"

#include <optional>

#include "platform/core_state.h"
#include "platform/look_due.h"
#include "platform/program/signals.h"
#include "platform/recording/recorder.h"
#include "platform/text/text.h"

namespace platform {

namespace {

// A reply is held to what fits a line of its buffer; longer typing is ignored.
constexpr size_t MaxReplyLength = 255;

void EraseLastCharacter() {
    int row = TextRow(), column = TextColumn();
    if (ScreenState().wrapped) {
        // The last character filled its row and the cursor still stands on it.
    } else if (column > 1) {
        --column;
    } else if (row > 1) {
        --row;
        column = ScreenState().textColumns;
    }
    LocateText(row, column);
    PrintTextNoBreak(" ");
    LocateText(row, column);
}

}  // namespace

void PushKey(const std::string& key) {
    KeyboardRecord& k = KeyboardState();
    if (key.empty() || k.keys.size() >= KeyboardRecord::Capacity) return;
    k.keys.push_back(key);
}

namespace {

// A poll that has a script line to run, a key to take or no backend yet.
[[gnu::noinline]] std::string InKeyTheLongWay() {
    Backend& backend = CurrentBackend();
    PollRecord& poll = PollState();
    if (LookIsDue() || poll.polls >= poll.pollLook) {
        // Script lines run here count this poll as under way.
        struct UnderWay {
            explicit UnderWay(PollRecord& p) : poll(p) { poll.pollUnderWay = true; }
            ~UnderWay() { poll.pollUnderWay = false; }
            PollRecord& poll;
        } underWay(poll);
        AfterBackendStep();
    }
    KeyboardRecord& k = KeyboardState();
    std::string key;
    if (!k.keys.empty()) {
        key = std::move(k.keys.front());
        k.keys.pop_front();
        if (RecordingState().out) RecordKey(poll.polls, key);
    }
    poll.now = backend.OnPoll(!key.empty(), poll.nextLine);
    return key;
}

}  // namespace

std::string InKey() {
    PollRecord& poll = PollState();
    const uint64_t number = ++poll.polls;
    // Nothing of the script due and no key waiting, the common case of a
    // tick: the poll is the backend's alone.
    if (poll.backend && !LookIsDue() && number < poll.pollLook && KeyboardState().keys.empty()) {
        poll.now = poll.backend->OnPoll(false, poll.nextLine);
        return std::string();
    }
    return InKeyTheLongWay();
}

std::optional<std::string> ReadReplyLine(const std::string& prompt, bool untilClosed) {
    PrintTextNoBreak(prompt + "? ");
    std::string reply;
    const int closes = RunState().closeRequests;
    for (;;) {
        std::string key = InKey();
        if (untilClosed && RunState().closeRequests != closes) {
            PrintText("");
            return std::nullopt;
        }
        if (key.size() != 1) continue;
        unsigned char c = static_cast<unsigned char>(key[0]);
        if (c == 13) {
            PrintText("");
            return reply;
        }
        if (c == 8) {
            if (!reply.empty()) {
                reply.pop_back();
                EraseLastCharacter();
            }
        } else if (c >= 32 && c != 127 && reply.size() < MaxReplyLength) {
            reply += static_cast<char>(c);
            PrintTextNoBreak(key);
        }
    }
}

std::string InputLine(const std::string& prompt) {
    return *ReadReplyLine(prompt, false);
}

int16_t InputNumber(const std::string& prompt) {
    for (;;) {
        std::optional<int16_t> value = ParseNumberReply(InputLine(prompt));
        if (value) return *value;
        PrintText(RedoMessage);
    }
}

}  // namespace platform
