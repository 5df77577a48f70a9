// The keyboard: the non-waiting key read and line input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Non-waiting key read: "" when no key waits, one character, or the two
// characters 0 and the scan code for an extended key.
std::string InKey();

// Line input at the text cursor: prints prompt + "? ", echoes typing,
// Backspace edits, Enter ends (and moves to the next line).
std::string InputLine(const std::string& prompt);
// The same into a 16-bit whole number: an empty reply gives 0; a reply that is
// not a number or does not fit 16 bits prints "Redo from start" and asks again.
int16_t InputNumber(const std::string& prompt);

// What the line input says when it asks for a number again.
inline constexpr const char* RedoMessage = "Redo from start";

// Blanks, an optional sign, digits and an optional decimal fraction (rounded,
// a half to the even neighbour); an empty reply is 0. Nothing when the reply is
// not a number or does not fit 16 bits.
std::optional<int16_t> ParseNumberReply(const std::string& reply);

// The line typed after the prompt, as the line input reads it; nothing when
// `untilClosed` and a close is asked for meanwhile.
std::optional<std::string> ReadReplyLine(const std::string& prompt, bool untilClosed);

}  // namespace platform
