#include "tools/solver/solution_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/platform.h"
#include "tools/solver/solver_world.h"

namespace solver {

namespace {

// Keys go over in batches of this many; each batch is handed over while the
// keys already waiting last this many ticks, so a run may drift far from the
// plan's timing before the buffer (64 keys at least) runs dry or overflows.
constexpr size_t BatchSize = 16;
constexpr size_t Lead = 24;

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", s);
    return text;
}

double Millis(double s) {
    return std::round(s * 1000.0) / 1000.0;
}

std::string KeyLine(const std::vector<std::string>& keys, size_t first, size_t end) {
    std::string line = "key";
    for (size_t i = first; i < end; ++i) {
        line += ' ';
        line += platform::KeyName(keys[i].empty() ? FillerKey : keys[i]);
    }
    line += '\n';
    return line;
}

}  // namespace

std::string SolutionScript(const SolutionRequest& r) {
    const std::string number = std::to_string(r.rackNumber);
    std::string s;
    s += "# Rack " + number + ": " + r.title + "\n";
    s += "# Written by the rack solver; the test plays it headless in a copy of the\n";
    s += "# play folder whose TUMBIX.CFG says NONE (no sound), with this seed:\n";
    s += "# seed " + std::to_string(std::lround(r.seed)) + "\n";
    s += "# " + std::to_string(r.keys.size()) + " ticks; \"" + FillerKey +
         "\" is a key the game ignores, one for each tick that presses nothing.\n";
    s += "key Enter\n";
    s += "wait 0.5\n";
    s += "# The title screen: the first key shows the help line, the second starts.\n";
    s += "key Space Space\n";
    s += "wait 2.5\n";
    if (r.rackNumber > 1) {
        s += "# Rack 1 is playing: go to rack " + number +
             " and answer the completion box of the rack before it.\n";
        s += "key Ctrl+G\n";
        s += "type " + number + "\n";
        s += "key Enter Enter\n";
        s += "wait 1\n";
    }
    const size_t count = r.keys.size();
    double pushedAt = 0;
    for (size_t first = 0; first < count; first += BatchSize) {
        const size_t batch = first / BatchSize;
        if (batch >= 2) {
            const double at = Millis(r.tickStarts[first - Lead] - r.tickStarts[0]);
            s += "wait " + Seconds(at - pushedAt) + "\n";
            pushedAt = at;
        }
        s += KeyLine(r.keys, first, std::min(count, first + BatchSize));
    }
    const double end = Millis(r.tickStarts.back() - r.tickStarts[0]);
    s += "wait " + Seconds(end - pushedAt + 1.5) + "\n";
    if (r.finalRack) {
        s += "# The final goal: the winning message waits for a key.\n";
        s += std::string("shot ") + WinningShot + "\n";
        s += "key Enter\n";
        s += "wait 4\n";
    } else {
        s += "# The completion box of rack " + number + ", then rack " +
             std::to_string(r.rackNumber + 1) + " begins.\n";
        s += "key Enter\n";
        s += "wait 1.5\n";
    }
    return s;
}

}  // namespace solver
