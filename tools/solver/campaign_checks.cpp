/*
 * Reads a campaign of racks with their shipped key scripts, measures and searches each rack, and
 * turns whatever falls outside the limits into fault messages. ReadCampaign gathers sources,
 * scripts and chapters. MeasureRack and SearchRackWays play and search a single rack and fill
 * plain figures, while the par functions turn the quickest results into text and back. The fault
 * functions then compare those figures with each other, with the recorded par and with the
 * chapters, and an empty list means nothing was found. Playing a line works on one shared game
 * state, so BeginRack has to set the rack up before a line is timed.
 */
#include "tools/solver/campaign_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "tools/assets/source_text.h"
#include "tools/solver/beam_search.h"
#include "tools/solver/checkpoint_check.h"
#include "tools/solver/line_reach.h"
#include "tools/solver/rack_likeness.h"
#include "tools/solver/shortcut_probe.h"

namespace solver {

namespace {

// Rounds to a whole percent for messages only, so 0.456 reads "46%". The comparisons use the
// unrounded share, and a message can therefore show a value that looks equal to its limit.
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

}  // namespace

// Binary mode keeps the line ends as they stand in the file. A file that cannot be opened gives an
// empty text here, not an error, so the caller has to judge the content.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Racks keep the order RackSources returns. Later checks find rack n at position n - 1, so that
// order has to follow the rack numbers from 1 without gaps.
Campaign ReadCampaign(const std::string& dataDir) {
    Campaign campaign;
    const std::string racksDir = dataDir + "/racks";
    const assets::RackLegend legend = assets::ReadRackLegend(racksDir + "/legend.txt");
    const std::vector<std::string> paths = assets::RackSources(racksDir);
    for (size_t i = 0; i < paths.size(); ++i) {
        CampaignRack rack;
        rack.source = assets::ReadRack(paths[i], legend);
        // Only the last source in the list is the final rack. Adding a rack after it moves the
        // flag to the new one.
        rack.finalRack = i + 1 == paths.size();
        // The script is found by the number written inside the rack source, not by its place in
        // the list.
        const std::string keys = racksDir + "/rack" + std::to_string(rack.source.number) + ".keys";
        rack.solution = ReadSolutionScript(ReadWholeFile(keys));
        campaign.racks.push_back(std::move(rack));
    }
    campaign.chaptersPath = racksDir + "/chapters.txt";
    campaign.chapters = assets::ReadChapters(campaign.chaptersPath);
    // CheckChapters takes bare racks, so the sources are copied out of the campaign racks first.
    std::vector<assets::Rack> sources;
    for (const CampaignRack& rack : campaign.racks) sources.push_back(rack.source);
    assets::CheckChapters(campaign.chapters, sources, campaign.chaptersPath);
    return campaign;
}

// The same set serves two uses: CheckNeededIdea forbids these things to a search, and CheckIdea
// measures how near the shipped line comes to them.
Forbidden ThingsOf(const assets::RackIdea& idea) {
    Forbidden things;
    for (int code : idea.codes) things.ForbidCode(code);
    for (int block : idea.blocks) things.ForbidBlock(block);
    things.stockA = idea.stockA;
    things.stockB = idea.stockB;
    return things;
}

// An idea to avoid is judged by the shipped line, a needed one by searches with and without it.
// With no valid script, or when BeginRack returns a non-empty text, the check comes back as it was
// constructed.
IdeaCheck CheckIdea(const CampaignRack& rack, const assets::RackIdea& idea) {
    IdeaCheck check;
    const auto number = static_cast<int16_t>(rack.source.number);
    if (!rack.solution.valid || !BeginRack(number).empty()) return check;
    if (idea.avoid) {
        check.approach = NearestApproach(rack.solution.keys, ThingsOf(idea));
        // A negative approach counts as not passed, so it must be ruled out before the comparison
        // with ReachPixels, which it would otherwise satisfy.
        check.passed = check.approach >= 0 && check.approach <= ReachPixels;
        return check;
    }
    std::vector<int> routeWidths;
    // The sweep with nothing forbidden shows which widths find a way at all. Its widths and ticks
    // run in parallel, and a tick count of 0 marks a width that found none.
    const SweepResult route = Sweep(number, Forbidden{}, rack.Wanted());
    for (size_t i = 0; i < route.widths.size(); ++i)
        if (route.ticks[i] > 0) routeWidths.push_back(route.widths[i]);
    return CheckNeededIdea(rack, idea, routeWidths);
}

// Without `search` only the shipped line is played, and the sweeps are left out. The figures of
// the line stay at their defaults when the script is not valid.
RackFigures MeasureRack(const CampaignRack& rack, bool search) {
    RackFigures figures;
    figures.rack = rack.source.number;
    const auto number = static_cast<int16_t>(rack.source.number);
    if (rack.solution.valid) {
        figures.difficulty = MeasureDifficulty(number, rack.solution.keys, rack.Wanted());
        figures.seedsFinished =
            SeedsFinishing(number, rack.solution.keys, rack.Wanted(), rack.solution.seed);
    }
    if (search) {
        figures.searched = true;
        figures.searches = SearchRackWays(rack);
    }
    for (const assets::RackIdea& idea : rack.source.ideas) {
        if (idea.avoid) {
            figures.ideas.push_back(CheckIdea(rack, idea));
        } else if (search) {
            // Reuses the route widths SearchRackWays has just found, which spares the open sweep
            // that CheckIdea would run again for each needed idea.
            figures.ideas.push_back(CheckNeededIdea(rack, idea, figures.searches.routeWidths));
        } else {
            // Without a search a needed idea is entered as passed, with the widest beam noted and
            // `searched` left unset. The entry keeps figures.ideas in step with the rack's own
            // list of ideas.
            IdeaCheck taken;
            taken.passed = true;
            taken.beam = SweepWidths().back();
            figures.ideas.push_back(taken);
        }
    }
    return figures;
}

// A tick costs 0.4 of a bar of 311, so a full bar lasts 777.5 ticks. A line of 389 ticks gives 389
// * 0.4 / 311, or about 0.50.
double ShareOfTicks(size_t ticks) {
    return static_cast<double>(ticks) * 0.4 / 311.0;
}

// Reads back what ParRecordsText writes. "3 412 190.25 widths 50 100 ideas 1 0" gives rack 3, 412
// ticks, 190.25 seconds, the route widths 50 and 100, and the needed ideas 1 and 0. Lines that do
// not begin with three numbers and the word "widths" are skipped.
std::vector<ParRecord> ReadParRecords(const std::string& text) {
    std::vector<ParRecord> records;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        ParRecord r;
        std::string label;
        if (!(words >> r.rack >> r.ticks >> r.seconds >> label) || label != "widths") continue;
        std::string word;
        // Numbers go to the list `into` points at. It starts at the widths and moves to the ideas
        // when that word turns up, so the order of the two groups matters.
        std::vector<int>* into = &r.routeWidths;
        while (words >> word) {
            if (word == "ideas") {
                into = &r.neededIdeas;
                continue;
            }
            into->push_back(std::atoi(word.c_str()));
        }
        records.push_back(r);
    }
    return records;
}

// The words "widths" and "ideas" are written even when their lists are empty, because
// ReadParRecords needs the first to accept a line and the second to switch lists.
std::string ParRecordsText(const std::vector<ParRecord>& records) {
    std::string t =
        "# The par of every rack, written by the build target campaign_table: rack, ticks of\n"
        "# the quickest line any check found, its seconds as the game plays it, and the\n"
        "# beam widths at which the search with nothing taken away finds a way; then\n"
        "# for each needed idea, 1 when no width finds a way without it.\n";
    for (const ParRecord& r : records) {
        char line[64];
        // Seconds are rounded to two decimals here, which is why SearchFaults allows a difference
        // of 0.01 and does not ask for equality.
        std::snprintf(line, sizeof line, "%d %zu %.2f widths", r.rack, r.ticks, r.seconds);
        t += line;
        for (int w : r.routeWidths) {
            t += ' ';
            t += std::to_string(w);
        }
        t += " ideas";
        for (int passed : r.neededIdeas) {
            t += ' ';
            t += std::to_string(passed);
        }
        t += "\n";
    }
    return t;
}

// Notes the first rack, in campaign order, that needs each stock. 0 stands for "not taught so
// far", so later racks do not overwrite a number already set. Ideas to avoid teach nothing.
TaughtFrom TaughtStocks(const Campaign& campaign) {
    TaughtFrom taught;
    for (const CampaignRack& rack : campaign.racks)
        for (const assets::RackIdea& idea : rack.source.ideas) {
            if (idea.avoid) continue;
            if (idea.stockA && taught.stockA == 0) taught.stockA = rack.source.number;
            if (idea.stockB && taught.stockB == 0) taught.stockB = rack.source.number;
        }
    return taught;
}

// Par is the shortest line known for the rack. It starts as the shorter of the shipped line and
// the sweep's quickest, then gives way to a stock probe or a hand-paced line only if that is
// strictly shorter; on a tie the earlier line stays.
RackSearches SearchRackWays(const CampaignRack& rack) {
    RackSearches found;
    const auto number = static_cast<int16_t>(rack.source.number);
    const Outcome wanted = rack.Wanted();
    const SweepResult route = Sweep(number, Forbidden{}, wanted);
    for (size_t i = 0; i < route.widths.size(); ++i)
        if (route.ticks[i] > 0) found.routeWidths.push_back(route.widths[i]);
    std::vector<std::vector<std::string>> lines;
    if (rack.solution.valid) lines.push_back(rack.solution.keys);
    if (!route.quickest.empty()) lines.push_back(route.quickest);
    for (const auto& line : lines)
        if (found.par.empty() || line.size() < found.par.size()) found.par = line;
    // Taken before the probe and the hand line can shorten par, so that SearchFaults can compare
    // the probe with the route itself and not with its own result.
    found.routeTicks = found.par.size();
    const ProbeResult probe = ProbeStocks(number, lines, wanted, found.routeTicks);
    found.probeTicks = probe.quickest.size();
    if (!probe.quickest.empty() && probe.quickest.size() < found.par.size())
        found.par = probe.quickest;
    const std::vector<std::string> hand = HandLine(number, wanted);
    found.handTicks = hand.size();
    if (!hand.empty() && hand.size() < found.par.size()) found.par = hand;
    if (!found.par.empty()) {
        // TickStarts plays on from the current state, and the searches above have left the game
        // elsewhere, so the rack is set up afresh.
        BeginRack(number);
        const std::vector<double> starts = TickStarts(found.par);
        const double n = static_cast<double>(starts.size());
        // The last entry is when the last tick begins, which covers n - 1 ticks, so it is
        // stretched by n / (n - 1). With 5 ticks and the last one starting at 2.0 s, the par lasts
        // 2.0 * 5 / 4 = 2.5 s. A single tick would divide by zero and counts as 0.
        found.parSeconds = starts.size() > 1 ? starts.back() * n / (n - 1) : 0;
    }
    // Only racks whose par uses enough of the bar need a checkpoint. Both the shipped line and par
    // must pass: 1 means they did, -1 that a line has no halfway pad, -2 that a restart from the
    // pad does not finish. The first failure ends the loop, so a later line cannot hide it.
    if (ShareOfTicks(found.par.size()) >= CheckpointShare && rack.solution.valid) {
        found.checkpoint = 1;
        for (const auto& line : {rack.solution.keys, found.par}) {
            const int pad = HalfwayCheckpoint(number, line);
            if (pad < 0) {
                found.checkpoint = -1;
                break;
            }
            if (!RestartFinishes(number, line, pad, wanted)) {
                found.checkpoint = -2;
                break;
            }
        }
    }
    if (rack.solution.valid)
        found.springboardFault = SpringboardRestartFault(number, rack.solution.keys, wanted);
    return found;
}

// An idea is needed when the rack can be solved, yet no width of the sweep solves it once the
// idea's things are forbidden.
IdeaCheck CheckNeededIdea(const CampaignRack& rack, const assets::RackIdea& idea,
                          const std::vector<int>& routeWidths) {
    IdeaCheck check;
    check.searched = true;
    check.beam = SweepWidths().back();
    const SweepResult without =
        Sweep(static_cast<int16_t>(rack.source.number), ThingsOf(idea), rack.Wanted());
    check.solvedTicks = without.Quickest();
    // The route widths must not be empty: if the open search finds no way either, failing without
    // the idea proves nothing about the idea.
    check.passed = !routeWidths.empty() && without.Quickest() == 0;
    return check;
}

// Compares fresh search results with the recorded par and the limits. Each fault carries a short
// kind, such as "par" or "hands", beside its message.
std::vector<RackFault> SearchFaults(const CampaignRack& rack, const RackSearches& searches,
                                    const ParRecord& par) {
    std::vector<RackFault> faults;
    const std::string name = "rack " + std::to_string(rack.source.number);
    // A probe length of 0 means that no such line was found, so it must not be read as a very
    // short one.
    if (searches.probeTicks > 0 &&
        static_cast<double>(searches.probeTicks) < ShortcutShareOfPar * searches.routeTicks)
        faults.push_back({"shortcut", name + ": a stock spent on a pad finishes in " +
                                          std::to_string(searches.probeTicks) +
                                          " ticks, the route in " +
                                          std::to_string(searches.routeTicks)});
    if (searches.routeWidths.empty())
        faults.push_back({"shortcut", name + ": no width of the sweep finds a way"});
    // Ticks and widths must match exactly, so any change that alters what the sweep finds calls
    // for a new par.txt, even if the quickest line stays the same length.
    if (par.ticks != searches.par.size() || par.routeWidths != searches.routeWidths ||
        std::fabs(par.seconds - searches.parSeconds) > 0.01)
        faults.push_back({"par", name + ": par.txt says " + std::to_string(par.ticks) +
                                     " ticks, the checks find " +
                                     std::to_string(searches.par.size()) +
                                     " (cmake --build build --target campaign_table)"});
    if (searches.checkpoint == -1)
        faults.push_back({"checkpoint", name + ": its par uses " +
                                            Percent(ShareOfTicks(searches.par.size())) +
                                            " of the bar and no pad between a third and two "
                                            "thirds of the way is touched by every line"});
    if (searches.checkpoint == -2)
        faults.push_back({"checkpoint", name + ": a ball lost just after the pad halfway "
                                               "cannot finish from it"});
    if (!searches.springboardFault.empty())
        faults.push_back({"springboard", name + ": " + searches.springboardFault});
    const double handLimit = HandShareOfPar * static_cast<double>(searches.par.size());
    // Here 0 hand ticks is itself a fault, as it means no hand-paced line was found. It has to be
    // tested apart because 0 would pass the limit.
    if (searches.handTicks == 0 || static_cast<double>(searches.handTicks) > handLimit)
        faults.push_back({"hands", name + ": no line at a hand's pace within " +
                                       Percent(HandShareOfPar) + " of par (" +
                                       std::to_string(searches.handTicks) + " ticks against " +
                                       std::to_string(searches.par.size()) + ")"});
    return faults;
}

// These faults concern the shipped line alone and need no search, so figures from MeasureRack
// without `search` are enough.
std::vector<RackFault> LineFaults(const CampaignRack& rack, const RackFigures& figures,
                                  const TaughtFrom& taught) {
    std::vector<RackFault> faults;
    const std::string name = "rack " + std::to_string(rack.source.number);
    if (figures.seedsFinished < SeedsWanted)
        faults.push_back({"seeds", name + ": the shipped line finishes with " +
                                       std::to_string(figures.seedsFinished) + " of " +
                                       std::to_string(SeedRuns) + " seeds"});
    const std::string untaught = UntaughtKeys(rack.solution.keys, rack.source.number, taught);
    if (!untaught.empty())
        faults.push_back({"taught", name + ": the shipped line uses " + untaught +
                                        " before the campaign teaches it"});
    return faults;
}

namespace {

// The ground codes, blocks and stocks of a rack's needed ideas.
std::set<std::string> IdeaThings(const assets::Rack& rack) {
    std::set<std::string> things;
    for (const assets::RackIdea& idea : rack.ideas) {
        // The leading letter keeps ground codes and blocks apart in one set: code 12 becomes "g12"
        // and block 12 becomes "b12". The capitals for the stocks cannot collide with either.
        auto add = [&things](char kind, int n) {
            std::string thing(1, kind);
            thing += std::to_string(n);
            things.insert(thing);
        };
        for (int c : idea.codes) add('g', c);
        for (int b : idea.blocks) add('b', b);
        if (idea.stockA) things.insert("A");
        if (idea.stockB) things.insert("B");
    }
    return things;
}

}  // namespace

// Judges how par rises over the campaign, from the recorded pars and not from new searches. Racks
// are looked up by number, so the campaign must hold them in order from 1.
std::vector<std::string> CurveFaults(const Campaign& campaign, const std::vector<ParRecord>& par) {
    std::vector<std::string> faults;
    const int count = static_cast<int>(campaign.racks.size());
    if (count < LeastRacks)
        faults.push_back("the campaign has " + std::to_string(count) + " racks, fewer than " +
                         std::to_string(LeastRacks));
    // Indexed by rack number, so slot 0 stays unused. The -1 marks a rack without a par; it is
    // reported once below and counted as 0 in the sums.
    std::vector<double> share(static_cast<size_t>(count) + 1, -1);
    double seconds = 0;
    for (const ParRecord& r : par)
        if (r.rack >= 1 && r.rack <= count) {
            share[static_cast<size_t>(r.rack)] = ShareOfTicks(r.ticks);
            seconds += r.seconds;
        }
    for (int n = 1; n <= count; ++n)
        if (share[static_cast<size_t>(n)] < 0)
            faults.push_back("rack " + std::to_string(n) + " has no par in par.txt");
    if (seconds < LeastCampaignSeconds)
        faults.push_back("perfect play of the campaign lasts " +
                         std::to_string(static_cast<int>(seconds)) + " s, less than " +
                         std::to_string(static_cast<int>(LeastCampaignSeconds)) + " s");
    // Starting below any real share lets the first chapter pass the comparison of means, even with
    // a mean of 0.
    double previousMean = -1, previousLast = -1;
    for (size_t c = 0; c < campaign.chapters.size(); ++c) {
        const assets::Chapter& chapter = campaign.chapters[c];
        const std::string title = "chapter " + std::to_string(c + 1) + " (" + chapter.title + ")";
        double sum = 0, most = 0;
        int racks = 0;
        for (int n = chapter.first; n <= std::min(chapter.last, count); ++n) {
            const double s = std::max(0.0, share[static_cast<size_t>(n)]);
            sum += s;
            most = std::max(most, s);
            ++racks;
            if (c > 0 && s < LeastShare)
                faults.push_back("rack " + std::to_string(n) + " uses " + Percent(s) +
                                 " of the bar on par, less than " + Percent(LeastShare));
        }
        // A chapter that begins beyond the last rack has nothing to average. Leaving here avoids a
        // division by zero and a read past the end of `share`, and keeps the previous chapter's
        // figures for the next comparison.
        if (racks == 0) continue;
        const double mean = sum / racks;
        // The mean has to rise strictly: 0.40 after 0.40 is a fault.
        if (mean <= previousMean)
            faults.push_back(title + " averages " + Percent(mean) +
                             " of the bar on par, no more than the chapter before");
        const double first = std::max(0.0, share[static_cast<size_t>(chapter.first)]);
        // Each chapter after the first must open below the share at which the one before ended, so
        // the curve drops back at a chapter's start although its mean rises.
        if (c > 0 && first >= previousLast)
            faults.push_back(title + " opens no easier than the chapter before ends: " +
                             Percent(first) + " after " + Percent(previousLast));
        if (c > 0 && most < HalfShare)
            faults.push_back(title + " has no rack at " + Percent(HalfShare) +
                             " of the bar or more on par");
        // The closing rack can only be compared when it exists, so a chapter that runs past the
        // present racks is left out.
        if (c > 0 && chapter.last <= count) {
            const std::set<std::string> last =
                IdeaThings(campaign.racks[static_cast<size_t>(chapter.last - 1)].source);
            int combined = 0;
            for (int n = chapter.first; n < chapter.last; ++n) {
                const std::set<std::string> own =
                    IdeaThings(campaign.racks[static_cast<size_t>(n - 1)].source);
                // Adds 1 for a rack that shares at least one thing with the closing rack, however
                // many they share. If the closing rack has {"g12", "A"}, then {"A"} and {"g12",
                // "b7"} count as two racks and {"b7"} adds nothing.
                combined += std::any_of(own.begin(), own.end(),
                                        [&](const std::string& t) { return last.count(t) > 0; });
            }
            if (combined < 2)
                faults.push_back(title + " ends with rack " + std::to_string(chapter.last) +
                                 ", which combines the ideas of " + std::to_string(combined) +
                                 " of its racks (at least 2 wanted)");
        }
        previousMean = mean;
        previousLast = std::max(0.0, share[static_cast<size_t>(std::min(chapter.last, count))]);
    }
    const int lastThird = LastThirdBegins(count);
    double lastSum = 0;
    for (int n = lastThird; n <= count; ++n)
        lastSum += std::max(0.0, share[static_cast<size_t>(n)]);
    // The count is tested first because an empty campaign makes the divisor 0.
    if (count > 0 && lastSum / (count - lastThird + 1) < ParLastThirdShare)
        faults.push_back("the last third averages " + Percent(lastSum / (count - lastThird + 1)) +
                         " of the bar on par, less than " + Percent(ParLastThirdShare));
    return faults;
}

// Compares each pair of racks once for shared cells, then asks the racks of the last chapter for a
// set-piece that the racks before them lack.
std::vector<std::string> FreshnessFaults(const Campaign& campaign) {
    std::vector<std::string> faults;
    const size_t count = campaign.racks.size();
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) {
            const double shared = SharedCells(campaign.racks[i].source, campaign.racks[j].source);
            if (shared > MostSharedCells)
                faults.push_back("racks " + std::to_string(i + 1) + " and " +
                                 std::to_string(j + 1) + " share " + Percent(shared) +
                                 " of their used cells");
        }
    // Taking the last chapter of an empty list would be undefined, so the pair check is all that
    // runs without chapters.
    if (campaign.chapters.empty()) return faults;
    const assets::Chapter& last = campaign.chapters.back();
    std::vector<assets::Rack> earlier;
    for (size_t i = 0; i < count; ++i) {
        const assets::Rack& rack = campaign.racks[i].source;
        if (rack.number >= last.first && !HasOwnSetPiece(rack, earlier))
            faults.push_back("rack " + std::to_string(rack.number) +
                             " of the last chapter has no set-piece of its own");
        // Added after the test, so that a rack is measured against the earlier ones and not
        // against itself. Racks of former chapters are added too.
        earlier.push_back(rack);
    }
    return faults;
}

// Gives the number of the first rack in the last third, with the third rounded up. For 10 racks it
// is 10 - 4 + 1 = 7, so racks 7 to 10 count; for 9 it is also 7, leaving three racks.
int LastThirdBegins(int racks) {
    return racks - (racks + 2) / 3 + 1;
}

// Holds the shipped lines against their chapters' bands, whereas CurveFaults works from par. Racks
// of a draft chapter are passed over.
std::vector<std::string> BandFaults(const Campaign& campaign,
                                    const std::vector<RackFigures>& figures) {
    std::vector<std::string> faults;
    const int count = static_cast<int>(campaign.racks.size());
    const int lastThird = LastThirdBegins(count);
    // Limits on the last third only make sense once the campaign has its full number of racks and
    // no draft chapter; until then the third would shift as racks are added.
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
        // The bands are in percent and the measured share is a fraction, hence the factor: 0.42 is
        // tested as 42.
        if (!chapter->share.Holds(share * 100.0))
            faults.push_back(name + " uses " + Percent(share) + " of the bar, outside " +
                             std::to_string(chapter->share.low) + "-" +
                             std::to_string(chapter->share.high) + "% of its chapter");
        if (!chapter->tolerance.Holds(tolerance * 100.0))
            faults.push_back(name + " has a tolerance of " + Percent(tolerance) + ", outside " +
                             std::to_string(chapter->tolerance.low) + "-" +
                             std::to_string(chapter->tolerance.high) + "% of its chapter");
        // Compares addresses, so it relies on ChapterOf returning a pointer into campaign.chapters
        // and not to a copy.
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
    // The figures passed in may hold no rack of the last third, so the number of racks is tested
    // before dividing by it.
    if (lastRacks > 0 && lastShares / lastRacks < LastThirdShare)
        faults.push_back("the last third uses " + Percent(lastShares / lastRacks) +
                         " of the bar on average");
    if (lastRacks > 0 && hardRacks < LastThirdHardRacks)
        faults.push_back("the last third has " + std::to_string(hardRacks) + " racks at " +
                         Percent(HardShare) + " of the bar or more");
    return faults;
}

}  // namespace solver
