// tumbix_solver: finds a solution for each rack with the game's own ticks and
// writes it as the rack's input script, rackN.keys beside rackN.txt.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "platform/files/files.h"
#include "platform/program/program.h"
#include "tools/solver/beam_search.h"
#include "tools/solver/campaign_commands.h"
#include "tools/solver/line_choice.h"
#include "tools/solver/solution_script.h"
#include "tools/solver/solver_world.h"

namespace {

constexpr double DefaultSeed = 1;
// Without --beam, each rack is searched with these widths in turn until one
// finds a way; the script records the width, the budget that solved it.
constexpr int BeamWidths[] = {50, 100, 200, 400, 800, 1600};

// The command line as Parse leaves it. Which fields must be filled depends on the mode: table,
// measure, or plain solving when neither is asked for.
struct Arguments {
    std::string playDir;
    std::string racksDir;
    std::string dataDir;
    std::string measureOut;  // --measure FILE: the figures of one rack
    bool table = false;      // --table: the README's table from result files
    std::vector<std::string> results;
    double seed = DefaultSeed;
    solver::SearchOptions search;
    bool fixedBeam = false;
    std::vector<int> racks;  // empty: every rack source
};

// Does not return, which is why the callers need no return value or further check after it.
[[noreturn]] void Usage() {
    std::fprintf(
        stderr,
        "usage: tumbix_solver --play DIR --racks DIR [--seed N] [--beam WIDTH] [--key-gap TICKS]\n"
        "                     [RACK...]\n"
        "       tumbix_solver --play DIR --data DIR --measure FILE RACK\n"
        "       tumbix_solver --data DIR --table RESULT...\n"
        "Solves the racks (every rackN.txt in the racks folder when none are named) with\n"
        "the rack files of the play folder and writes rackN.keys beside each source\n"
        "(--key-gap 2: a key at most every second tick, as a hand plays);\n"
        "with --measure, writes a rack's difficulty and idea checks into FILE; with\n"
        "--table, writes the campaign table of DIR/racks/README.md from such files.\n");
    std::exit(2);
}

// Reads the words from left to right, then checks that the chosen mode has what it needs. A table
// request takes precedence over a measure request, and both over solving.
Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // Steps past the option's value, so that the loop does not read it again as a word of its
        // own.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage();
            return argv[++i];
        };
        if (word == "--play") {
            a.playDir = value();
        } else if (word == "--racks") {
            a.racksDir = value();
        } else if (word == "--seed") {
            a.seed = std::atof(value().c_str());
        } else if (word == "--beam") {
            a.search.beamWidth = std::atoi(value().c_str());
            // Tells a width given by hand from the default one in the search options, which would
            // otherwise look the same to Solve.
            a.fixedBeam = true;
        } else if (word == "--no-stocks") {
            a.search.forbidden.stockA = true;
            a.search.forbidden.stockB = true;
        } else if (word == "--key-gap") {
            a.search.keyGap = std::atoi(value().c_str());
        } else if (word == "--data") {
            a.dataDir = value();
        } else if (word == "--measure") {
            // The world works inside the play folder: a relative name is
            // taken from where the solver was started.
            a.measureOut = std::filesystem::absolute(value()).string();
        } else if (word == "--table") {
            a.table = true;
        } else if (a.table) {
            // After --table, each word that is no option is a result file, even one made of
            // digits. A file name placed before --table is not collected here, so the order
            // matters.
            a.results.push_back(word);
        } else if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos) {
            a.racks.push_back(std::atoi(word.c_str()));
        } else {
            Usage();
        }
    }
    if (a.table) {
        if (a.dataDir.empty()) Usage();
    } else if (!a.measureOut.empty()) {
        // Exactly one rack is required, because main passes on racks.front() and the output file
        // holds the figures of a single rack.
        if (a.playDir.empty() || a.dataDir.empty() || a.racks.size() != 1) Usage();
    } else if (a.playDir.empty() || a.racksDir.empty() || a.search.beamWidth < 1) {
        Usage();
    }
    return a;
}

// Rack number -> title, from the sources rackN.txt.
std::map<int, std::string> RackTitles(const std::string& folder) {
    namespace fs = std::filesystem;
    // Kept in order of number, so that main can take the last entry as the final rack.
    std::map<int, std::string> titles;
    const std::regex name("rack([0-9]+)\\.txt");
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty map instead of an
    // exception, and main reports that no sources were found.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        std::ifstream in(entry.path());
        std::string line, title;
        while (std::getline(in, line))
            if (line.rfind("title ", 0) == 0) {
                // Drops the six characters of "title ", so "title Slopes" gives "Slopes". Only the
                // first such line counts; a source without one keeps an empty title but is still
                // listed.
                title = line.substr(6);
                break;
            }
        titles[std::stoi(m[1])] = title;
    }
    return titles;
}

// The first of the widths that finds the wanted end, from the rack's start,
// and of the ways it finds the steadiest.
solver::Plan Solve(const Arguments& a, int16_t rack, solver::Outcome wanted, int& beam) {
    // Narrow widths come first and the loop stops at the first success, so wider searches run only
    // where the narrower ones failed.
    std::vector<int> widths(std::begin(BeamWidths), std::end(BeamWidths));
    if (a.fixedBeam) widths = {a.search.beamWidth};
    solver::Plan plan;
    for (int width : widths) {
        solver::SearchOptions options = a.search;
        options.beamWidth = width;
        options.finishWindow = solver::ChoiceWindowTicks;
        // The previous search has moved the world on, so each width has to begin from the rack's
        // start again.
        solver::BeginRack(rack);
        std::fprintf(stderr, "  beam %d\n", width);
        plan = solver::SearchRack(options);
        // Set for each width tried, so after a success it holds the width that the script is to
        // record.
        beam = width;
        if (plan.solved && plan.outcome == wanted) {
            plan.keys = solver::SteadiestLine(rack, plan, wanted);
            break;
        }
    }
    // After a failure this is the last width's plan, perhaps solved with the wrong end, so the
    // caller has to check both solved and outcome.
    return plan;
}

}  // namespace

// Hands table and measure requests to their commands; otherwise solves the racks one after another
// in a single world. A rack that fails is reported and counted, and the loop goes on to the next.
// A script is written only after its line has been played back and timed with sound and without.
int main(int argc, char** argv) {
    const Arguments a = Parse(argc, argv);
    if (a.table) return solver::TableCommand(a.dataDir, a.results);
    if (!a.measureOut.empty())
        return solver::MeasureCommand(a.playDir, a.dataDir, a.racks.front(), a.measureOut);
    const std::map<int, std::string> titles = RackTitles(a.racksDir);
    if (titles.empty()) {
        std::fprintf(stderr, "no rack sources rackN.txt in %s\n", a.racksDir.c_str());
        return 1;
    }
    // Taken from all sources in the folder, not from the racks named: with sources 1 to 20 and
    // only rack 7 asked for, the final rack is still 20 and rack 7 must end in Completed.
    const int finalRack = titles.rbegin()->first;
    std::vector<int> racks = a.racks;
    if (racks.empty())
        for (const auto& [number, title] : titles) racks.push_back(number);
    // Made absolute before StartWorld, because the world works inside the play folder and a
    // relative path would then lead elsewhere.
    const std::string racksDir = std::filesystem::absolute(a.racksDir).string();
    int failures = 0;
    try {
        solver::StartWorld(a.playDir, a.seed);
        for (int number : racks) {
            const auto rack = static_cast<int16_t>(number);
            std::fprintf(stderr, "rack %d:\n", number);
            std::string fault = solver::BeginRack(rack);
            if (!fault.empty()) {
                std::fprintf(stderr, "  %s\n", fault.c_str());
                ++failures;
                continue;
            }
            const solver::Outcome wanted =
                number == finalRack ? solver::Outcome::Won : solver::Outcome::Completed;
            int beam = 0;
            const solver::Plan plan = Solve(a, rack, wanted, beam);
            if (!plan.solved || plan.outcome != wanted) {
                std::fprintf(stderr, "  no solution found\n");
                ++failures;
                continue;
            }
            // Choosing the line has used the world, so the rack starts afresh. The playback
            // confirms that the keys alone, without the search's saved states, reach the wanted
            // end.
            solver::BeginRack(rack);
            if (solver::PlayPlan(plan.keys) != wanted) {
                std::fprintf(stderr, "  the plan does not play back the same\n");
                ++failures;
                continue;
            }
            solver::SolutionRequest request;
            request.rackNumber = rack;
            auto title = titles.find(number);
            request.title = title != titles.end() ? title->second : "";
            request.finalRack = number == finalRack;
            request.seed = a.seed;
            request.beam = beam;
            request.keys = plan.keys;
            // The same keys are timed twice, each time from the rack's start, because sound can
            // shift when the ticks begin and one script has to serve both.
            for (bool sound : {false, true}) {
                solver::SetSound(sound);
                solver::BeginRack(rack);
                (sound ? request.soundStarts : request.quietStarts) = solver::TickStarts(plan.keys);
            }
            // Turned off again so that the next rack is not searched with the sound left on.
            solver::SetSound(false);
            const std::string script = solver::SolutionScript(request);
            if (script.empty()) {
                std::fprintf(stderr, "  with sound and without, the ticks drift too far apart\n");
                ++failures;
                continue;
            }
            const std::string path = racksDir + "/rack" + std::to_string(number) + ".keys";
            const std::string failure = platform::ReplaceFile(path, script);
            if (!failure.empty()) {
                std::fprintf(stderr, "  cannot write %s (%s)\n", path.c_str(), failure.c_str());
                ++failures;
                continue;
            }
            std::fprintf(stderr, "  solved in %zu ticks with beam %d: %s\n", plan.keys.size(), beam,
                         path.c_str());
        }
    } catch (const platform::ProgramExit& exit) {
        std::fprintf(stderr, "the game ended the search (status %d)\n", exit.status);
        return 1;
    }
    // One failed rack is enough for status 1, even when others were solved and written.
    return failures == 0 ? 0 : 1;
}
