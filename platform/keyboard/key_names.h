// The names of keys in input scripts and the key texts they stand for.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The key text (one character, or 0 and the scan code) for a script key name,
// or "" when the name means no key.
std::string KeyFromName(std::string_view name);

// The keys for each character of UTF-8 text; characters of code page 437
// beyond ASCII become their codes, others are dropped.
std::string KeysFromText(std::string_view text);

}  // namespace platform
