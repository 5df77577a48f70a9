// The campaign as its sources and solutions describe it, and the checks it
// keeps: every rack's ideas needed (or, for dangers, passed close by), and
// every rack's difficulty inside the band of its chapter.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/chapters.h"
#include "tools/assets/racks.h"
#include "tools/solver/difficulty.h"
#include "tools/solver/forbidden.h"
#include "tools/solver/hand_lines.h"
#include "tools/solver/solution_script.h"

namespace solver {

// A danger counts as passed within this many pixels.
constexpr int ReachPixels = 7;
// No probe or search may finish a rack in less than this share of its route.
constexpr double ShortcutShareOfPar = 0.85;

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

// What the searches found on a rack with nothing taken away.
struct RackSearches {
    std::vector<int> routeWidths;  // the widths of the sweep that found a way
    size_t routeTicks = 0;         // the quickest of those and the shipped line
    size_t probeTicks = 0;         // the quickest way the stock probe found, 0 for none
    size_t handTicks = 0;          // the quickest at a hand's pace, 0 for none
    std::vector<std::string> par;  // the quickest line of all
    double parSeconds = 0;         // as a real run plays it
    // 1 fair, 0 not asked (a short par), -1 no pad halfway, -2 a restart
    // there cannot finish.
    int checkpoint = 0;
    std::string springboardFault;
};

struct RackFigures {
    int rack = 0;
    Difficulty difficulty;
    std::vector<IdeaCheck> ideas;  // one for each idea line of the source
    int seedsFinished = 0;         // of SeedRuns seeds, by the shipped line
    bool searched = false;         // the searches below were run
    RackSearches searches;
};

// The par of a rack as data/racks/par.txt records it: its ticks and seconds,
// and the widths at which the search with nothing taken away finds a way.
struct ParRecord {
    int rack = 0;
    size_t ticks = 0;
    double seconds = 0;
    std::vector<int> routeWidths;
    std::vector<int> neededIdeas;  // for each needed idea in order: 1 when its check holds
};
inline const std::string ParFileName = "par.txt";
std::vector<ParRecord> ReadParRecords(const std::string& text);
std::string ParRecordsText(const std::vector<ParRecord>& records);
// The share of the time bar a line of this many ticks uses.
double ShareOfTicks(size_t ticks);

// The first racks that teach each stock (from the racks' idea lines).
TaughtFrom TaughtStocks(const Campaign& campaign);

// Needs StartWorld. The searches of a rack with nothing taken away: the sweep,
// the stock probe, the quickest line at a hand's pace, the checkpoint.
RackSearches SearchRackWays(const CampaignRack& rack);
// A needed idea checked at the widths where the search with nothing taken away
// finds a way: none of them finds one without the idea.
IdeaCheck CheckNeededIdea(const CampaignRack& rack, const assets::RackIdea& idea,
                          const std::vector<int>& routeWidths);

// The faults of one rack's checks, each with the name of its check:
// "shortcut", "par", "idea", "checkpoint", "springboard", "hands", "seeds",
// "taught". `par` is the record of data/racks/par.txt (ticks 0 when none).
struct RackFault {
    std::string check;
    std::string text;
};
std::vector<RackFault> SearchFaults(const CampaignRack& rack, const RackSearches& searches,
                                    const ParRecord& par);
std::vector<RackFault> LineFaults(const CampaignRack& rack, const RackFigures& figures,
                                  const TaughtFrom& taught);

// What the curve of the whole campaign asks, measured on par: a saw-tooth of
// rising chapter means, a rack at HalfShare or more in every chapter from the
// second and a last rack that combines the chapter's ideas, no rack under
// LeastShare after the first chapter, the last third at ParLastThirdShare on
// average, at least LeastRacks racks, and at least LeastCampaignSeconds of
// perfect play.
constexpr double HalfShare = 0.50, LeastShare = 0.15, ParLastThirdShare = 0.65;
constexpr int LeastRacks = 45;
constexpr double LeastCampaignSeconds = 12 * 60;
std::vector<std::string> CurveFaults(const Campaign& campaign, const std::vector<ParRecord>& par);
// Racks laid over each other that share too many cells, and last-chapter racks
// without a set-piece of their own.
std::vector<std::string> FreshnessFaults(const Campaign& campaign);

// Needs StartWorld. A needed idea: at every width of the sweep where the
// search with nothing taken away finds a way, the search with the idea taken
// away finds none (CheckNeededIdea). A danger: the solution's line passes
// within ReachPixels of it.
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
