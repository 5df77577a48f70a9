// The campaign as its sources and solutions describe it, and the checks it
// keeps: every rack's ideas needed (or, for dangers, passed close by), and
// every rack's difficulty inside the band of its chapter.
#pragma once

#include <string>
#include <vector>

#include "solver/forbidden.h"
#include "tools/assets/chapters.h"
#include "tools/assets/racks.h"
#include "tools/solver/difficulty.h"
#include "tools/solver/solution_script.h"

namespace solver {

// A search with the idea taken away gets this many times the beam that
// solved the rack; a danger counts as passed within this many pixels.
constexpr int NecessityFactor = 4;
constexpr int ReachPixels = 7;

struct CampaignRack {
    assets::Rack source;
    ScriptPlan solution;  // from rackN.keys; not valid when there is none
    bool finalRack = false;
    Outcome Wanted() const { return finalRack ? Outcome::Won : Outcome::Completed; }
};

struct Campaign {
    std::vector<assets::Chapter> chapters;
    std::vector<CampaignRack> racks;  // racks[i] is rack i + 1
    std::string chaptersPath;
};

// A whole file as text; "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// data/racks/: the sources, the shared legend, the chapters and the solution
// scripts. A fault in a source throws assets::SourceError.
Campaign ReadCampaign(const std::string& dataDir);

// The ground codes, blocks and stocks an idea names.
Forbidden ThingsOf(const assets::RackIdea& idea);

struct IdeaCheck {
    bool passed = false;
    bool searched = false;   // a needed idea's search was run (else taken as passed)
    int beam = 0;            // of that search
    size_t solvedTicks = 0;  // the length of a way found without the idea
    int approach = -1;       // a danger: the nearest the line comes, in pixels
};

struct RackFigures {
    int rack = 0;
    Difficulty difficulty;
    std::vector<IdeaCheck> ideas;  // one for each idea line of the source
};

// Needs StartWorld. A needed idea: the search with it forbidden and
// NecessityFactor times the solution's beam finds nothing. A danger: the
// solution's line passes within ReachPixels of it.
IdeaCheck CheckIdea(const CampaignRack& rack, const assets::RackIdea& idea);

// Needs StartWorld. The difficulty and every idea check; with `search` false
// the needed ideas are not searched and count as passed (their own test runs
// the searches).
RackFigures MeasureRack(const CampaignRack& rack, bool search);

// What the chapter bands and the campaign's curve ask of the figures; empty
// when all is held. The first chapter is gentle (at most FirstChapterShare of
// the bar, tolerance at least FirstChapterTolerance); the last third is hard
// (on average at least LastThirdShare of the bar, at least LastThirdHardRacks
// racks at HardShare or more, every tolerance at most LastThirdTolerance).
constexpr double FirstChapterShare = 0.40, FirstChapterTolerance = 0.80;
constexpr double LastThirdShare = 0.60, HardShare = 0.75, LastThirdTolerance = 0.40;
constexpr int LastThirdHardRacks = 5;
// The curve of the last third is asked of a campaign of this many racks or
// more, once no chapter is a draft.
constexpr int FullCampaignRacks = 40;
std::vector<std::string> BandFaults(const Campaign& campaign,
                                    const std::vector<RackFigures>& figures);

// The first rack of the last third of a campaign of n racks.
int LastThirdBegins(int racks);

}  // namespace solver
