/*
 * Builds the Markdown campaign table from measured figures, splices it into a README's text, and
 * turns one rack's figures into a small text record and back. FiguresText writes what ParseFigures
 * reads, so a change to the words, the field order or the field count in one needs the same change
 * in the other. CampaignTable puts round its text the two marker lines that WithCampaignTable
 * searches for, which lets a table once written be found and replaced by the next one. The
 * functions work on the text and values passed in and open no file themselves.
 */
#include "tools/solver/campaign_table.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace solver {

namespace {

// Both markers are found by exact match: after a change to either text, a README that still holds
// the old one no longer matches, and WithCampaignTable returns "" for it.
const std::string TableBegins =
    "<!-- The campaign table: written by the build target campaign_table -->";
const std::string TableEnds = "<!-- End of the campaign table -->";

std::string Percent(double share) {
    // Rounds to a whole percent, so a share of 0.996 shows as 100%.
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

std::string Range(const assets::Band& band) {
    return std::to_string(band.low) + "-" + std::to_string(band.high) + "%";
}

std::string Numbers(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

// "mud (ground 7)"
std::string IdeaText(const assets::RackIdea& idea) {
    // The parts come in a fixed order, parted by commas: codes {5, 7} with stockA give "ground 5
    // 7, Space".
    std::string names;
    auto add = [&names](const std::string& part) {
        if (!names.empty()) names += ", ";
        names += part;
    };
    if (!idea.codes.empty()) add("ground " + Numbers(idea.codes));
    if (!idea.blocks.empty())
        add((idea.blocks.size() > 1 ? "blocks " : "block ") + Numbers(idea.blocks));
    if (idea.stockA) add("Space");
    if (idea.stockB) add("x");
    return (idea.avoid ? "avoid: " : "") + idea.label + " (" + names + ")";
}

std::string CheckText(const assets::RackIdea& idea, const IdeaCheck& check) {
    if (idea.avoid) {
        // A negative approach means that the rack holds no such pixel. It is tested before
        // `passed`, so that no "-1 px" reaches the table.
        if (check.approach < 0) return "**fails**: the rack holds none";
        return (check.passed ? "line passes " : "**fails**: line keeps ") +
               std::to_string(check.approach) + " px from it";
    }
    const std::string beam = " (beam " + std::to_string(check.beam) + ")";
    if (check.passed) return "no way without it" + beam;
    return "**fails**: solved without it in " + std::to_string(check.solvedTicks) + " ticks" + beam;
}

}  // namespace

std::string CampaignTable(const Campaign& campaign, const std::vector<RackFigures>& figures) {
    std::string t = TableBegins + "\n\n";
    t += "| chapter | racks | what it teaches | share of the bar | tolerance |\n";
    t += "|---|---|---|---|---|\n";
    for (const assets::Chapter& c : campaign.chapters)
        t += "| " + c.title + (c.draft ? " (draft)" : "") + " | " + std::to_string(c.first) + "-" +
             std::to_string(c.last) + " | " + c.about + " | " + Range(c.share) + " | " +
             Range(c.tolerance) + " |\n";
    t += "\n| rack | title | idea | share of the bar | tolerance | idea check |\n";
    t += "|---|---|---|---|---|---|\n";
    for (const RackFigures& f : figures) {
        // Rack numbers count from 1 and the vector from 0, so rack 1 reads entry 0. The figures
        // must belong to a rack of this campaign.
        const CampaignRack& rack = campaign.racks[static_cast<size_t>(f.rack - 1)];
        std::string ideas, checks;
        for (size_t i = 0; i < rack.source.ideas.size(); ++i) {
            const std::string separator = i == 0 ? "" : "; ";
            ideas += separator + IdeaText(rack.source.ideas[i]);
            // Checks pair with ideas by position. An idea past the end of f.ideas shows "not
            // checked" instead of reading beyond the vector.
            checks += separator + (i < f.ideas.size() ? CheckText(rack.source.ideas[i], f.ideas[i])
                                                      : std::string("not checked"));
        }
        t += "| " + std::to_string(f.rack) + " | " + rack.source.title + " | " + ideas + " | " +
             Percent(f.difficulty.barShare) + " | " + Percent(f.difficulty.Tolerance()) + " | " +
             checks + " |\n";
    }
    const int count = static_cast<int>(campaign.racks.size());
    // The border comes from the size of the whole campaign, but the sums below take in just the
    // figures passed, so the average covers the racks that were measured.
    const int lastThird = LastThirdBegins(count);
    double shares = 0, worstTolerance = 0;
    int racks = 0, hard = 0;
    for (const RackFigures& f : figures) {
        if (f.rack < lastThird) continue;
        shares += f.difficulty.barShare;
        // The worst tolerance is the highest one: the more spoilt copies still finish, the easier
        // the rack.
        worstTolerance = std::max(worstTolerance, f.difficulty.Tolerance());
        hard += f.difficulty.barShare >= HardShare ? 1 : 0;
        ++racks;
    }
    // Without a figure from the last third the sentence is left out, which also keeps the average
    // from dividing by zero.
    if (racks > 0)
        t += "\nThe last third, racks " + std::to_string(lastThird) + " to " +
             std::to_string(count) + ": on average " + Percent(shares / racks) + " of the bar, " +
             std::to_string(hard) + " racks at " + Percent(HardShare) +
             " or more, tolerance at most " + Percent(worstTolerance) + ".\n";
    t += "\n" + TableEnds + "\n";
    return t;
}

std::string WithCampaignTable(const std::string& readme, const std::string& table) {
    const size_t begin = readme.find(TableBegins);
    const size_t end = readme.find(TableEnds);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "";
    size_t after = end + TableEnds.size();
    // The table brings its own newline after the end marker, so the old one is dropped here;
    // otherwise each rewrite would add a blank line.
    if (after < readme.size() && readme[after] == '\n') ++after;
    return readme.substr(0, begin) + table + readme.substr(after);
}

std::string FiguresText(const RackFigures& f) {
    std::string t = "rack " + std::to_string(f.rack) + "\n";
    char line[96];
    // Seventeen significant digits are enough for a double to read back as exactly the same value.
    std::snprintf(line, sizeof line, "difficulty %.17g %d %d\n", f.difficulty.barShare,
                  f.difficulty.finished, f.difficulty.runs);
    t += line;
    for (const IdeaCheck& c : f.ideas) {
        std::snprintf(line, sizeof line, "idea %d %d %d %zu %d\n", c.passed ? 1 : 0,
                      c.searched ? 1 : 0, c.beam, c.solvedTicks, c.approach);
        t += line;
    }
    return t;
}

bool ParseFigures(const std::string& text, RackFigures& f) {
    std::istringstream in(text);
    std::string word;
    // Clears ideas left from an earlier use of `f`. When the result is false, `f` may hold a
    // half-read record.
    f = RackFigures{};
    bool haveRack = false, haveDifficulty = false;
    // Reads word by word, so line breaks carry no meaning and the records may come in any order;
    // the ideas keep the order in which they stand.
    while (in >> word) {
        if (word == "rack") {
            haveRack = static_cast<bool>(in >> f.rack);
        } else if (word == "difficulty") {
            haveDifficulty = static_cast<bool>(in >> f.difficulty.barShare >>
                                               f.difficulty.finished >> f.difficulty.runs);
        } else if (word == "idea") {
            IdeaCheck c;
            int passed = 0, searched = 0;
            // A broken idea is refused here. A broken rack or difficulty needs no such return: the
            // failed stream ends the loop and its flag stays false.
            if (!(in >> passed >> searched >> c.beam >> c.solvedTicks >> c.approach)) return false;
            c.passed = passed != 0;
            c.searched = searched != 0;
            f.ideas.push_back(c);
        } else {
            return false;
        }
    }
    return haveRack && haveDifficulty;
}

}  // namespace solver
