// The per-tick trace line: tick rack key x y vx vy ground timeleft score lives.
#pragma once

#include <string>

// The key as a script's `key` line names it ("Up", "Ctrl+G", "Space", "x"),
// or "-" for no key.
std::string KeyName(const std::string& key);
std::string TraceText(const std::string& key);
void TraceTick(const std::string& key);
