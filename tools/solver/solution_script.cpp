#include "tools/solver/solution_script.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/keyboard/key_names.h"
#include "platform/numbers/numbers.h"
#include "solver/solver_world.h"

namespace solver {

namespace {

// Keys go over in batches of this many; each batch is handed over while the
// keys already waiting last this many ticks, so a run may drift far from the
// plan's timing before the buffer (64 keys at least) runs dry or overflows.
constexpr size_t BatchSize = 16;
constexpr size_t Lead = 24;
constexpr size_t BufferKeys = 64;
// One tick without a hop: a run's first tick falls up to this long after the
// script hands over the first batch, while the ball still rests on its pad.
constexpr double TickSeconds = 0.041;
// Ticks of slack kept on either side of the buffer, for a run whose ticks
// last a little longer or shorter than the solver's.
constexpr size_t Margin = 8;
// How long the script runs on after the plan's last tick: with sound the
// completion run and the box's own tune play before the box shows.
constexpr double EndSeconds = 3.0;
const std::string SeedLine = "# seed ";
const std::string BeamLine = "# beam ";
const std::string PlanLine = "# The plan: from here on every key is one tick.";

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

// The moment each batch goes over, between the two timings.
std::vector<double> BatchTimes(const SolutionRequest& r) {
    std::vector<double> times;
    for (size_t first = 0; first < r.keys.size(); first += BatchSize) {
        if (first < 2 * BatchSize) {
            times.push_back(0);
            continue;
        }
        const size_t tick = first - Lead;
        times.push_back(Millis((r.quietStarts[tick] + r.soundStarts[tick]) / 2));
    }
    return times;
}

// Every key is waiting well before its tick reads it, and no batch finds the
// buffer near full, however the first tick falls within the first tick's time.
bool FeedsInTime(const std::vector<double>& batches, const std::vector<double>& starts) {
    for (size_t i = 2 * BatchSize; i < starts.size(); ++i)
        if (batches[i / BatchSize] > starts[i] - Margin * TickSeconds) return false;
    for (size_t b = 0; b < batches.size(); ++b) {
        size_t read = 0;  // keys surely read before the batch goes over
        while (read < starts.size() && starts[read] + TickSeconds < batches[b]) ++read;
        const size_t pushed = std::min(starts.size(), (b + 1) * BatchSize);
        if (pushed - read + Margin > BufferKeys) return false;
    }
    return true;
}

}  // namespace

std::string SolutionScript(const SolutionRequest& r) {
    const std::vector<double> batches = BatchTimes(r);
    if (!FeedsInTime(batches, r.quietStarts) || !FeedsInTime(batches, r.soundStarts)) return "";
    const std::string number = std::to_string(r.rackNumber);
    std::string s;
    s += "# Rack " + number + ": " + r.title + "\n";
    s += "# Written by the rack solver. Play it headless with this seed, in a folder\n";
    s += "# whose TUMBIX.CFG names the mode (any mode, sound on or off):\n";
    s += SeedLine + std::to_string(std::lround(r.seed)) + "\n";
    if (r.beam > 0) s += BeamLine + std::to_string(r.beam) + "\n";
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
    s += PlanLine + "\n";
    double pushedAt = 0;
    for (size_t b = 0; b < batches.size(); ++b) {
        if (batches[b] > pushedAt) {
            s += "wait " + Seconds(batches[b] - pushedAt) + "\n";
            pushedAt = batches[b];
        }
        const size_t first = b * BatchSize;
        s += KeyLine(r.keys, first, std::min(r.keys.size(), first + BatchSize));
    }
    const double end = Millis(std::max(r.quietStarts.back(), r.soundStarts.back()));
    s += "wait " + Seconds(end - pushedAt + EndSeconds) + "\n";
    s +=
        r.finalRack ? "# The winning message shows.\n" : "# The box of the completed rack shows.\n";
    return s;
}

ScriptPlan ReadSolutionScript(const std::string& text) {
    ScriptPlan plan;
    std::istringstream in(text);
    std::string line;
    bool inPlan = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(SeedLine, 0) == 0) plan.seed = std::atof(line.c_str() + SeedLine.size());
        if (line.rfind(BeamLine, 0) == 0) plan.beam = std::atoi(line.c_str() + BeamLine.size());
        if (line == PlanLine) {
            inPlan = true;
            plan.valid = true;
            continue;
        }
        if (!inPlan || line.rfind("key ", 0) != 0) continue;
        std::istringstream words(line.substr(4));
        std::string name;
        while (words >> name) {
            const std::string key = platform::KeyFromName(name);
            plan.keys.push_back(key == FillerKey ? "" : key);
        }
    }
    return plan;
}

}  // namespace solver
