#include "tools/solver/campaign_checks.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "solver/beam_search.h"
#include "tools/assets/source_text.h"
#include "tools/solver/line_reach.h"

namespace solver {

namespace {

std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

}  // namespace

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Campaign ReadCampaign(const std::string& dataDir) {
    Campaign campaign;
    const std::string racksDir = dataDir + "/racks";
    const assets::RackLegend legend = assets::ReadRackLegend(racksDir + "/legend.txt");
    const std::vector<std::string> paths = assets::RackSources(racksDir);
    for (size_t i = 0; i < paths.size(); ++i) {
        CampaignRack rack;
        rack.source = assets::ReadRack(paths[i], legend);
        rack.finalRack = i + 1 == paths.size();
        const std::string keys = racksDir + "/rack" + std::to_string(rack.source.number) + ".keys";
        rack.solution = ReadSolutionScript(ReadWholeFile(keys));
        campaign.racks.push_back(std::move(rack));
    }
    campaign.chaptersPath = racksDir + "/chapters.txt";
    campaign.chapters = assets::ReadChapters(campaign.chaptersPath);
    std::vector<assets::Rack> sources;
    for (const CampaignRack& rack : campaign.racks) sources.push_back(rack.source);
    assets::CheckChapters(campaign.chapters, sources, campaign.chaptersPath);
    return campaign;
}

Forbidden ThingsOf(const assets::RackIdea& idea) {
    Forbidden things;
    for (int code : idea.codes) things.ForbidCode(code);
    for (int block : idea.blocks) things.ForbidBlock(block);
    things.stockA = idea.stockA;
    things.stockB = idea.stockB;
    return things;
}

IdeaCheck CheckIdea(const CampaignRack& rack, const assets::RackIdea& idea) {
    IdeaCheck check;
    const auto number = static_cast<int16_t>(rack.source.number);
    if (!rack.solution.valid || !BeginRack(number).empty()) return check;
    if (idea.avoid) {
        check.approach = NearestApproach(rack.solution.keys, ThingsOf(idea));
        check.passed = check.approach >= 0 && check.approach <= ReachPixels;
        return check;
    }
    SearchOptions options;
    options.showProgress = false;
    options.beamWidth = NecessityFactor * std::max(1, rack.solution.beam);
    options.forbidden = ThingsOf(idea);
    const Plan plan = SearchRack(options);
    check.searched = true;
    check.beam = options.beamWidth;
    check.passed = !(plan.solved && plan.outcome == rack.Wanted());
    if (!check.passed) check.solvedTicks = plan.keys.size();
    return check;
}

RackFigures MeasureRack(const CampaignRack& rack, bool search) {
    RackFigures figures;
    figures.rack = rack.source.number;
    if (rack.solution.valid)
        figures.difficulty = MeasureDifficulty(static_cast<int16_t>(rack.source.number),
                                               rack.solution.keys, rack.Wanted());
    for (const assets::RackIdea& idea : rack.source.ideas) {
        if (idea.avoid || search) {
            figures.ideas.push_back(CheckIdea(rack, idea));
        } else {
            IdeaCheck taken;
            taken.passed = true;
            taken.beam = NecessityFactor * std::max(1, rack.solution.beam);
            figures.ideas.push_back(taken);
        }
    }
    return figures;
}

int LastThirdBegins(int racks) {
    return racks - (racks + 2) / 3 + 1;
}

std::vector<std::string> BandFaults(const Campaign& campaign,
                                    const std::vector<RackFigures>& figures) {
    std::vector<std::string> faults;
    const int count = static_cast<int>(campaign.racks.size());
    const int lastThird = LastThirdBegins(count);
    const bool complete = count >= FullCampaignRacks && !assets::AnyDraft(campaign.chapters);
    double lastShares = 0;
    int lastRacks = 0, hardRacks = 0;
    for (const RackFigures& f : figures) {
        const std::string name = "rack " + std::to_string(f.rack);
        const double share = f.difficulty.barShare, tolerance = f.difficulty.Tolerance();
        const assets::Chapter* chapter = assets::ChapterOf(campaign.chapters, f.rack);
        if (chapter == nullptr) {
            faults.push_back(name + " lies in no chapter");
            continue;
        }
        if (chapter->draft) continue;
        if (!chapter->share.Holds(share * 100.0))
            faults.push_back(name + " uses " + Percent(share) + " of the bar, outside " +
                             std::to_string(chapter->share.low) + "-" +
                             std::to_string(chapter->share.high) + "% of its chapter");
        if (!chapter->tolerance.Holds(tolerance * 100.0))
            faults.push_back(name + " has a tolerance of " + Percent(tolerance) + ", outside " +
                             std::to_string(chapter->tolerance.low) + "-" +
                             std::to_string(chapter->tolerance.high) + "% of its chapter");
        if (chapter == &campaign.chapters.front()) {
            if (share > FirstChapterShare)
                faults.push_back(name + " opens the campaign but uses " + Percent(share) +
                                 " of the bar");
            if (tolerance < FirstChapterTolerance)
                faults.push_back(name + " opens the campaign but has a tolerance of only " +
                                 Percent(tolerance));
        }
        if (f.rack >= lastThird && complete) {
            lastShares += share;
            ++lastRacks;
            if (share >= HardShare) ++hardRacks;
            if (tolerance > LastThirdTolerance)
                faults.push_back(name + " lies in the last third but has a tolerance of " +
                                 Percent(tolerance));
        }
    }
    if (!complete) return faults;
    if (lastRacks > 0 && lastShares / lastRacks < LastThirdShare)
        faults.push_back("the last third uses " + Percent(lastShares / lastRacks) +
                         " of the bar on average");
    if (lastRacks > 0 && hardRacks < LastThirdHardRacks)
        faults.push_back("the last third has " + std::to_string(hardRacks) + " racks at " +
                         Percent(HardShare) + " of the bar or more");
    return faults;
}

}  // namespace solver
