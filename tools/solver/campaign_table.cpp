/*
 * Renders the campaign's figures as a Markdown table and a roff list, splices either into its
 * document between marker lines, and stores one rack's figures as text that can be read back.
 * FiguresText and ParseFigures are a pair: a line added or reordered within one must be matched in
 * the other. CampaignTable and ManualRackTable each begin with their own marker, and
 * WithCampaignTable reads that beginning to decide which markers to look for in the document. The
 * table carries both markers itself, so the next run finds them again.
 */
#include "tools/solver/campaign_table.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace solver {

namespace {

// The markers are searched for byte by byte, so a change of wording here must also be made in the
// documents that hold them.
const std::string TableBegins =
    "<!-- The campaign table: written by the build target campaign_table -->";
const std::string TableEnds = "<!-- End of the campaign table -->";
// Unescaped, this begins with .\" and is a roff comment, so the marker does not show on the
// formatted page.
const std::string ManualBegins = ".\\\" The rack table: written by the build target campaign_table";
const std::string ManualEnds = ".\\\" End of the rack table";

std::string Percent(double share) {
    char text[16];
    // Takes a fraction and rounds to a whole percent: 0.756 gives 76%.
    std::snprintf(text, sizeof text, "%.0f%%", share * 100.0);
    return text;
}

std::string Range(const assets::Band& band) {
    // A band is already in percent, unlike the fractions Percent takes: low 20 and high 40 give
    // 20-40%.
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
    // Parts are joined in a fixed order with commas between them. A danger with blocks 3 and 4 and
    // stockB reads "avoid: label (blocks 3 4, x)".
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

std::string CheckText(const assets::RackIdea& idea, const IdeaCheck& check, int recorded) {
    // recorded is 1 for a check that holds, 0 for one that fails and -1 for no record. For a
    // needed idea a record decides the text ahead of check.passed.
    if (!idea.avoid && recorded >= 0)
        return recorded == 1 ? "no way without it (beams up to " + std::to_string(check.beam) + ")"
                             : "**fails**: a way without it";
    if (idea.avoid) {
        // A negative approach means no distance was measured, so it must be caught before the
        // number is printed as pixels.
        if (check.approach < 0) return "**fails**: the rack holds none";
        return (check.passed ? "line passes " : "**fails**: line keeps ") +
               std::to_string(check.approach) + " px from it";
    }
    const std::string beam = " (beams up to " + std::to_string(check.beam) + ")";
    if (check.passed) return "no way without it" + beam;
    return "**fails**: solved without it in " + std::to_string(check.solvedTicks) + " ticks" + beam;
}

// A key of a line as one word: "-" for none, else its bytes in hex.
std::string KeyWord(const std::string& key) {
    // An empty key needs a visible word, because the reader splits on blanks and would lose that
    // tick. A real minus key is written 2d, so the two cannot be confused.
    if (key.empty()) return "-";
    std::string word;
    char hex[3];
    // The unsigned type keeps bytes from 0x80 up at two digits, which with the closing zero fill
    // hex exactly. The bytes 1b 5b 41 become 1b5b41.
    for (unsigned char c : key) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        word += hex;
    }
    return word;
}

std::string KeyOfWord(const std::string& word) {
    std::string key;
    if (word == "-") return key;
    // Undoes KeyWord two digits at a time: 1b5b41 gives three bytes.
    for (size_t i = 0; i + 1 < word.size(); i += 2)
        key += static_cast<char>(std::stoi(word.substr(i, 2), nullptr, 16));
    return key;
}

}  // namespace

// Expects figures sorted by rack, with rack numbers inside the campaign, as TableCommand provides;
// neither is checked here.
std::string CampaignTable(const Campaign& campaign, const std::vector<RackFigures>& figures,
                          const std::vector<ParRecord>& par) {
    auto parOf = [&par](int rack) {
        for (const ParRecord& r : par)
            if (r.rack == rack) return r;
        // A rack with no record gets ticks 0 and seconds 0, so its row still prints, with a par of
        // zero.
        return ParRecord{};
    };
    std::string t = TableBegins + "\n\n";
    t += "| chapter | racks | what it teaches | share of the bar | tolerance |\n";
    t += "|---|---|---|---|---|\n";
    for (const assets::Chapter& c : campaign.chapters)
        t += "| " + c.title + (c.draft ? " (draft)" : "") + " | " + std::to_string(c.first) + "-" +
             std::to_string(c.last) + " | " + c.about + " | " + Range(c.share) + " | " +
             Range(c.tolerance) + " |\n";
    t += "\n| rack | title | idea | par | on par | shipped line | tolerance | idea check |\n";
    t += "|---|---|---|---|---|---|---|---|\n";
    for (const RackFigures& f : figures) {
        const CampaignRack& rack = campaign.racks[static_cast<size_t>(f.rack - 1)];
        std::string ideas, checks;
        const ParRecord recorded = parOf(f.rack);
        // Counts needed ideas only, since the recorded flags leave dangers out. For needed,
        // danger, needed with flags 1 0, the ideas at i = 0 and i = 2 take flags 0 and 1, and the
        // danger keeps -1.
        size_t needed = 0;
        for (size_t i = 0; i < rack.source.ideas.size(); ++i) {
            const std::string separator = i == 0 ? "" : "; ";
            const assets::RackIdea& idea = rack.source.ideas[i];
            int flag = -1;
            if (!idea.avoid && needed < recorded.neededIdeas.size())
                flag = recorded.neededIdeas[needed];
            needed += idea.avoid ? 0 : 1;
            ideas += separator + IdeaText(idea);
            // Figures with fewer idea checks than the source has ideas still give a full row, and
            // both cells keep the same number of entries.
            checks += separator + (i < f.ideas.size() ? CheckText(idea, f.ideas[i], flag)
                                                      : std::string("not checked"));
        }
        const ParRecord p = parOf(f.rack);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f s", p.seconds);
        t += "| " + std::to_string(f.rack) + " | " + rack.source.title + " | " + ideas + " | " +
             seconds + " | " + Percent(ShareOfTicks(p.ticks)) + " | " +
             Percent(f.difficulty.barShare) + " | " + Percent(f.difficulty.Tolerance()) + " | " +
             checks + " |\n";
    }
    const int count = static_cast<int>(campaign.racks.size());
    const int lastThird = LastThirdBegins(count);
    double shares = 0, parShares = 0, worstTolerance = 0, total = 0;
    // Total play time sums the records of the whole campaign, while the averages below cover just
    // the last third.
    for (const ParRecord& r : par) total += r.seconds;
    int racks = 0, hard = 0;
    for (const RackFigures& f : figures) {
        if (f.rack < lastThird) continue;
        shares += f.difficulty.barShare;
        parShares += ShareOfTicks(parOf(f.rack).ticks);
        // The highest tolerance is the worst one here, because the last third is held to an upper
        // limit.
        worstTolerance = std::max(worstTolerance, f.difficulty.Tolerance());
        hard += f.difficulty.barShare >= HardShare ? 1 : 0;
        ++racks;
    }
    // The averages divide by the racks that have figures, not by the size of the third; with none,
    // the paragraph is left out and no division by zero occurs.
    if (racks > 0)
        t += "\nThe last third, racks " + std::to_string(lastThird) + " to " +
             std::to_string(count) + ": on average " + Percent(shares / racks) + " of the bar, " +
             std::to_string(hard) + " racks at " + Percent(HardShare) +
             " or more, tolerance at most " + Percent(worstTolerance) + "; on par " +
             Percent(parShares / racks) + " of the bar on average.\n";
    char play[96];
    // Fractions of a second are cut off, not rounded: 754.9 s gives 12 min 34 s.
    std::snprintf(play, sizeof play, "\nPerfect play of the whole campaign: %d min %02d s.\n",
                  static_cast<int>(total) / 60, static_cast<int>(total) % 60);
    t += play;
    t += "\n" + TableEnds + "\n";
    return t;
}

std::string ManualRackTable(const Campaign& campaign, const std::vector<ParRecord>& par) {
    // The .nf request stops roff from filling lines, which keeps the columns below; .fi after the
    // last rack turns filling on again.
    std::string t = ManualBegins + "\n.SH RACKS\n";
    t += "The campaign's " + std::to_string(campaign.racks.size()) +
         " racks in the order they are played, each with its par: the time of the\n"
         "quickest line known from its start to its exit.\n.PP\n.nf\n";
    for (const CampaignRack& rack : campaign.racks) {
        double seconds = 0;
        for (const ParRecord& r : par)
            if (r.rack == rack.source.number) seconds = r.seconds;
        char line[128];
        // Titles are padded to 28 bytes but not cut there, so a longer one pushes its time to the
        // right.
        std::snprintf(line, sizeof line, "%3d  %-28s %5.1f s\n", rack.source.number,
                      rack.source.title.c_str(), seconds);
        t += line;
    }
    return t + ".fi\n" + ManualEnds + "\n";
}

std::string WithCampaignTable(const std::string& readme, const std::string& table) {
    // Only a table that starts with the manual's marker selects the manual's pair; anything else
    // is treated as the README's.
    const bool manual = table.rfind(ManualBegins, 0) == 0;
    const std::string& begins = manual ? ManualBegins : TableBegins;
    const std::string& ends = manual ? ManualEnds : TableEnds;
    const size_t begin = readme.find(begins);
    const size_t end = readme.find(ends);
    // An empty result means the markers are absent or in the wrong order, and callers must test
    // for it before writing.
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "";
    size_t after = end + ends.size();
    // The table ends with its own newline, so the old one after the end marker is swallowed.
    // Otherwise each run would add a blank line.
    if (after < readme.size() && readme[after] == '\n') ++after;
    return readme.substr(0, begin) + table + readme.substr(after);
}

std::string FiguresText(const RackFigures& f) {
    std::string t = "rack " + std::to_string(f.rack) + "\n";
    char line[96];
    // Seventeen significant digits bring a double back exactly, so a share that just meets a limit
    // such as HardShare still meets it after reading.
    std::snprintf(line, sizeof line, "difficulty %.17g %d %d\n", f.difficulty.barShare,
                  f.difficulty.finished, f.difficulty.runs);
    t += line;
    for (const IdeaCheck& c : f.ideas) {
        std::snprintf(line, sizeof line, "idea %d %d %d %zu %d\n", c.passed ? 1 : 0,
                      c.searched ? 1 : 0, c.beam, c.solvedTicks, c.approach);
        t += line;
    }
    t += "seeds " + std::to_string(f.seedsFinished) + "\n";
    // Leaving out the searches line is how an unsearched rack is marked: the reader sets searched
    // only when it meets that word.
    if (!f.searched) return t;
    const RackSearches& s = f.searches;
    std::snprintf(line, sizeof line, "searches %zu %zu %zu %.17g %d\n", s.routeTicks, s.probeTicks,
                  s.handTicks, s.parSeconds, s.checkpoint);
    t += line;
    t += "widths";
    for (int w : s.routeWidths) {
        t += ' ';
        t += std::to_string(w);
    }
    t += "\npar";
    // One word for each tick, empty keys included, because TableCommand takes the number of words
    // read back as the par's ticks.
    for (const std::string& key : s.par) {
        t += ' ';
        t += KeyWord(key);
    }
    t += "\n";
    if (!s.springboardFault.empty()) t += "springboard " + s.springboardFault + "\n";
    return t;
}

bool ParseFigures(const std::string& text, RackFigures& f) {
    std::istringstream in(text);
    std::string word;
    // Clears whatever the caller's object held, so lists do not grow across calls. After a false
    // return f may be partly filled and should not be used.
    f = RackFigures{};
    bool haveRack = false, haveDifficulty = false;
    while (in >> word) {
        if (word == "seeds") {
            if (!(in >> f.seedsFinished)) return false;
            continue;
        }
        if (word == "searches") {
            f.searched = true;
            RackSearches& s = f.searches;
            if (!(in >> s.routeTicks >> s.probeTicks >> s.handTicks >> s.parSeconds >>
                  s.checkpoint))
                return false;
            continue;
        }
        // These lines have no fixed number of words, so the rest of the line is taken whole. A
        // bare "widths" line gives an empty list, and the springboard text keeps its inner blanks.
        if (word == "widths" || word == "par" || word == "springboard") {
            std::string rest;
            std::getline(in, rest);
            std::istringstream words(rest);
            std::string item;
            if (word == "springboard") {
                f.searches.springboardFault = rest.substr(rest.find_first_not_of(' '));
                continue;
            }
            while (words >> item) {
                if (word == "widths")
                    f.searches.routeWidths.push_back(std::stoi(item));
                else
                    f.searches.par.push_back(KeyOfWord(item));
            }
            continue;
        }
        if (word == "rack") {
            // A bad number leaves the stream failed, which ends the loop, and the false flag then
            // refuses the text.
            haveRack = static_cast<bool>(in >> f.rack);
        } else if (word == "difficulty") {
            haveDifficulty = static_cast<bool>(in >> f.difficulty.barShare >>
                                               f.difficulty.finished >> f.difficulty.runs);
        } else if (word == "idea") {
            IdeaCheck c;
            int passed = 0, searched = 0;
            if (!(in >> passed >> searched >> c.beam >> c.solvedTicks >> c.approach)) return false;
            c.passed = passed != 0;
            c.searched = searched != 0;
            // Ideas carry no name in the text: their order must stay that of the source, since
            // they are matched by index.
            f.ideas.push_back(c);
        } else {
            return false;
        }
    }
    // The rack and difficulty lines are the ones required; the others may be absent and leave
    // their defaults.
    return haveRack && haveDifficulty;
}

}  // namespace solver
