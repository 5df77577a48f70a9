/*
 * Turns one rack's measurement into a small text file, and later gathers such files into the par
 * records, the README table and the manual page's rack table. The first command writes with
 * FiguresText and the second reads back with ParseFigures, so tables can be redrawn without
 * running the searches again. Both return 0 once their output is written: faults found in the
 * figures go to stderr and leave that status alone.
 */
#include "tools/solver/campaign_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/program/program.h"
#include "tools/assets/source_text.h"
#include "tools/solver/campaign_table.h"

namespace solver {

namespace {

// Writes a neighbour file and renames it over the target, so a failed write leaves the old file
// whole.
bool WriteWholeFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    {
        // The inner block closes the stream before the rename. Testing flush catches a failed open
        // as well as a failed write, since either leaves the stream in a failed state.
        std::ofstream out(temporary, std::ios::binary);
        out << text;
        if (!out.flush()) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int MeasureCommand(const std::string& playDir, const std::string& dataDir, int rack,
                   const std::string& outPath) {
    try {
        const Campaign campaign = ReadCampaign(dataDir);
        if (rack < 1 || rack > static_cast<int>(campaign.racks.size())) {
            std::fprintf(stderr, "the campaign has no rack %d\n", rack);
            return 1;
        }
        const CampaignRack& r = campaign.racks[static_cast<size_t>(rack - 1)];
        if (!r.solution.valid) {
            std::fprintf(stderr, "rack %d has no solution with a plan\n", rack);
            return 1;
        }
        // MeasureRack needs a started world, and the seed comes from the plan, which is why the
        // plan's validity is tested first.
        StartWorld(playDir, r.solution.seed);
        const RackFigures figures = MeasureRack(r, true);
        // Written before the faults are gathered, so a rack that fails its checks still has
        // figures for the table.
        if (!WriteWholeFile(outPath, FiguresText(figures))) {
            std::fprintf(stderr, "cannot write %s\n", outPath.c_str());
            return 1;
        }
        std::vector<RackFault> faults = LineFaults(r, figures, TaughtStocks(campaign));
        if (figures.searched) {
            // A blank record has ticks 0, which means no par on record, so the "par" faults it
            // brings are dropped and the other checks kept.
            ParRecord none;
            for (RackFault& fault : SearchFaults(r, figures.searches, none))
                if (fault.check != "par") faults.push_back(fault);
        }
        for (const RackFault& fault : faults)
            std::fprintf(stderr, "%s: %s\n", fault.check.c_str(), fault.text.c_str());
        for (size_t i = 0; i < figures.ideas.size(); ++i)
            if (!figures.ideas[i].passed)
                std::fprintf(stderr, "rack %d: the check of its idea \"%s\" fails\n", rack,
                             r.source.ideas[i].label.c_str());
        return 0;
    } catch (const assets::SourceError& fault) {
        std::fprintf(stderr, "%s\n", fault.what());
    } catch (const platform::ProgramExit& exit) {
        std::fprintf(stderr, "the game ended the measurement (status %d)\n", exit.status);
    }
    return 1;
}

int TableCommand(const std::string& dataDir, const std::vector<std::string>& resultPaths) {
    try {
        const Campaign campaign = ReadCampaign(dataDir);
        std::vector<RackFigures> figures;
        for (const std::string& path : resultPaths) {
            RackFigures f;
            // The range test matters beyond this loop: f.rack - 1 indexes campaign.racks below and
            // again in CampaignTable, with no further check.
            if (!ParseFigures(ReadWholeFile(path), f) || f.rack < 1 ||
                f.rack > static_cast<int>(campaign.racks.size())) {
                std::fprintf(stderr, "%s: not the figures of a rack of the campaign\n",
                             path.c_str());
                return 1;
            }
            figures.push_back(f);
        }
        // Result files may be named in any order; the par records and the README rows follow the
        // order of this vector.
        std::sort(figures.begin(), figures.end(),
                  [](const RackFigures& a, const RackFigures& b) { return a.rack < b.rack; });
        std::vector<ParRecord> par;
        for (const RackFigures& f : figures) {
            if (!f.searched) continue;
            ParRecord r;
            r.rack = f.rack;
            r.ticks = f.searches.par.size();
            // Kept to hundredths: 12.3456 s becomes 1235 / 100, so 12.35.
            r.seconds = std::round(f.searches.parSeconds * 100.0) / 100.0;
            r.routeWidths = f.searches.routeWidths;
            const CampaignRack& rack = campaign.racks[static_cast<size_t>(f.rack - 1)];
            // Dangers are skipped, so the flags are packed: needed (passed), danger, needed
            // (failed) gives 1 0. CampaignTable counts needed ideas the same way to find them
            // again.
            for (size_t i = 0; i < rack.source.ideas.size() && i < f.ideas.size(); ++i)
                if (!rack.source.ideas[i].avoid) r.neededIdeas.push_back(f.ideas[i].passed ? 1 : 0);
            par.push_back(r);
        }
        const std::string parPath = dataDir + "/racks/" + ParFileName;
        if (!WriteWholeFile(parPath, ParRecordsText(par))) {
            std::fprintf(stderr, "cannot write %s\n", parPath.c_str());
            return 1;
        }
        const std::string readmePath = dataDir + "/racks/README.md";
        const std::string readme =
            WithCampaignTable(ReadWholeFile(readmePath), CampaignTable(campaign, figures, par));
        // An unreadable README also comes back empty, and stopping here keeps it from being
        // overwritten with nothing. The par records are already replaced by then.
        if (readme.empty()) {
            std::fprintf(stderr, "%s: the campaign table's marker lines are missing\n",
                         readmePath.c_str());
            return 1;
        }
        if (!WriteWholeFile(readmePath, readme)) {
            std::fprintf(stderr, "cannot write %s\n", readmePath.c_str());
            return 1;
        }
        const std::string manualPath = ManualPagePath(dataDir);
        const std::string manual =
            WithCampaignTable(ReadWholeFile(manualPath), ManualRackTable(campaign, par));
        if (manual.empty() || !WriteWholeFile(manualPath, manual)) {
            std::fprintf(stderr, "%s: cannot write its rack table\n", manualPath.c_str());
            return 1;
        }
        for (const std::string& fault : BandFaults(campaign, figures))
            std::fprintf(stderr, "%s\n", fault.c_str());
        return 0;
    } catch (const assets::SourceError& fault) {
        std::fprintf(stderr, "%s\n", fault.what());
    }
    return 1;
}

}  // namespace solver
