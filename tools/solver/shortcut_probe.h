// What a sharp player tries on a rack: searches of a sweep of beam widths,
// and a probe that spends a stock on every pad the ball comes by, at every
// tick of its approach, then searches on from where the ball comes down.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/solver/beam_search.h"

namespace solver {

// The beam widths of a sweep, narrow to wide: a wider beam is not always
// better (it keeps other ways), so every width is searched.
const std::vector<int>& SweepWidths();

struct SweepResult {
    std::vector<int> widths;
    std::vector<size_t> ticks;          // of the way found at each width, 0 for none
    std::vector<std::string> quickest;  // the shortest way of all, empty for none
    size_t Quickest() const { return quickest.size(); }
};

// From the state BeginRack left for rack n, a search at each width of the
// sweep with `forbidden` taken away; a way counts when it ends in `wanted`.
SweepResult Sweep(int16_t rackNumber, const Forbidden& forbidden, Outcome wanted);

// The probe's searches are narrow and end when they could not beat `limit`.
constexpr int ProbeBeam = 200;
// Keys tried before the stock is spent: nothing, or one push for up to this
// many ticks.
constexpr int ProbePrefixTicks = 2;

struct ProbeResult {
    std::vector<std::string> quickest;  // empty when no probe finished within the limit
    int landings = 0;                   // different states searched from
};

// For every tick of every line where a stock would convert a pad, each short
// prefix then the stock's key, and a search from there: the quickest way that
// ends in `wanted` in fewer than `limit` ticks.
ProbeResult ProbeStocks(int16_t rackNumber, const std::vector<std::vector<std::string>>& lines,
                        Outcome wanted, size_t limit);

}  // namespace solver
