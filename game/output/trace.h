// The per-tick trace line: tick rack key x y vx vy ground timeleft score lives.
#pragma once

#include <string>

namespace game {

// The key as a script's `key` line names it ("Up", "Ctrl+G", "Space", "x"),
// "-" for no key, "Scan" and the code for an extended key without a name.
std::string KeyName(const std::string& key);
std::string TraceText(const std::string& key);
void TraceTick(const std::string& key);

}  // namespace game
