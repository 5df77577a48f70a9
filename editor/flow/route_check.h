// The route check: the solver's search on the grid as it stands, by the
// game's own tick; the line it found drawn over the rack, the result in a
// box with what an author should know, and any key brings the rack back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace editor {

// What the check found, for the box and for tests.
struct RouteReport {
    bool hasStart = false;
    bool solved = false;
    bool goalReachable = false;
    int ticks = 0;
    double seconds = 0;
    int barPercent = 0;
    std::vector<std::string> keys;          // the key of each tick, "" for none
    std::vector<std::pair<int, int>> path;  // the ball's pixel before each tick, and after the last
    std::vector<std::string> warnings;
};

// Searches the grid as it stands (the game's records then hold the search's
// last state; the editor's screen values are the caller's to keep).
RouteReport CheckRoute();

// The most key presses of a line (the key of each tick) within any one
// second of it; a key pressed again within two ticks is held, not pressed.
int MostPressesInASecond(const std::vector<std::string>& keys);

// The box's text.
std::string RouteText(const RouteReport& report);

// F6: the check, its line and its box, then the rack again after any key.
void RouteCheck();

}  // namespace editor
