// The chapters of the campaign: which racks each holds, what it teaches, and
// the band of difficulty its racks keep (share of the time bar that the best
// line uses, and how many slightly spoilt lines still finish).
#pragma once

#include <string>
#include <vector>

#include "tools/assets/racks.h"

namespace assets {

struct Band {
    int low = 0, high = 100;  // percent, both included
    bool Holds(double percent) const { return percent >= low && percent <= high; }
};

struct Chapter {
    int first = 0, last = 0;  // rack numbers, both included
    std::string title;
    std::string about;
    Band share;      // of the time bar used by the best line
    Band tolerance;  // of perturbed lines that still finish
    // A chapter still being made: its racks need not name ideas or keep the
    // band yet, and the campaign as a whole is not judged while one is left.
    bool draft = false;
    int line = 0;
};

// Entries "chapter FIRST-LAST: Title" followed by the indented lines
// "about TEXT", "band share LOW-HIGH tolerance LOW-HIGH" and optionally
// "draft".
std::vector<Chapter> ReadChapters(const std::string& path);

// The chapters hold every rack once, in order from rack 1, and every rack
// outside a draft chapter names at least one idea.
void CheckChapters(const std::vector<Chapter>& chapters, const std::vector<Rack>& racks,
                   const std::string& path);

// The chapter that holds rack n, or nullptr.
const Chapter* ChapterOf(const std::vector<Chapter>& chapters, int rack);
bool AnyDraft(const std::vector<Chapter>& chapters);

}  // namespace assets
