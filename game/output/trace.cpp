#include "game/output/trace.h"

#include <array>
#include <cstdio>

#include "game/state/game_state.h"
#include "platform/numbers/numbers.h"
#include "platform/trace/trace.h"

namespace game {

std::string KeyName(const std::string& key) {
    const std::string name = platform::KeyName(key);
    // An extended key no script line can name is still a key read in the
    // tick, so it shows as its scan code rather than as "-".
    if (key.size() == 2 && name == "-")
        return "Scan" + std::to_string(static_cast<unsigned char>(key[1]));
    return name;
}

std::string TraceText(const std::string& key) {
    const auto& g = GameState();
    std::array<char, 256> line{};
    std::snprintf(line.data(), line.size(), "%u %d %s %.9g %.9g %.9g %.9g %d %.9g %d %d",
                  static_cast<unsigned>(g.TickCount), g.RackNumber, KeyName(key).c_str(),
                  static_cast<double>(g.x), static_cast<double>(g.y), static_cast<double>(g.vx),
                  static_cast<double>(g.vy), g.GroundCode, static_cast<double>(g.TimeLeft),
                  static_cast<int>(g.Score), g.Lives);
    return line.data();
}

void TraceTick(const std::string& key) {
    platform::TraceLine(TraceText(key));
}

}  // namespace game
