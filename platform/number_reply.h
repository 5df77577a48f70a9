// Reading a typed reply, and the reply as a 16-bit whole number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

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
