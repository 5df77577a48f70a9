// tumbix_solver: finds a solution for each rack with the game's own ticks and
// writes it as the rack's input script, rackN.keys beside rackN.txt.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "platform/platform.h"
#include "tools/solver/beam_search.h"
#include "tools/solver/solution_script.h"
#include "tools/solver/solver_world.h"

namespace {

constexpr double DefaultSeed = 1;

struct Arguments {
    std::string playDir;
    std::string racksDir;
    double seed = DefaultSeed;
    solver::SearchOptions search;
    std::vector<int> racks;  // empty: every rack source
};

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: tumbix_solver --play DIR --racks DIR [--seed N] [--beam WIDTH] [RACK...]\n"
                 "Solves the racks (every rackN.txt in the racks folder when none are named) with\n"
                 "the rack files of the play folder and writes rackN.keys beside each source.\n");
    std::exit(2);
}

Arguments Parse(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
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
        } else if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos) {
            a.racks.push_back(std::atoi(word.c_str()));
        } else {
            Usage();
        }
    }
    if (a.playDir.empty() || a.racksDir.empty() || a.search.beamWidth < 1) Usage();
    return a;
}

// Rack number -> title, from the sources rackN.txt.
std::map<int, std::string> RackTitles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<int, std::string> titles;
    const std::regex name("rack([0-9]+)\\.txt");
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        std::ifstream in(entry.path());
        std::string line, title;
        while (std::getline(in, line))
            if (line.rfind("title ", 0) == 0) {
                title = line.substr(6);
                break;
            }
        titles[std::stoi(m[1])] = title;
    }
    return titles;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments a = Parse(argc, argv);
    const std::map<int, std::string> titles = RackTitles(a.racksDir);
    if (titles.empty()) {
        std::fprintf(stderr, "no rack sources rackN.txt in %s\n", a.racksDir.c_str());
        return 1;
    }
    const int finalRack = titles.rbegin()->first;
    std::vector<int> racks = a.racks;
    if (racks.empty())
        for (const auto& [number, title] : titles) racks.push_back(number);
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
            const solver::Plan plan = solver::SearchRack(a.search);
            const solver::Outcome wanted =
                number == finalRack ? solver::Outcome::Won : solver::Outcome::Completed;
            if (!plan.solved || plan.outcome != wanted) {
                std::fprintf(stderr, "  no solution found\n");
                ++failures;
                continue;
            }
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
            request.keys = plan.keys;
            for (bool sound : {false, true}) {
                solver::SetSound(sound);
                solver::BeginRack(rack);
                (sound ? request.soundStarts : request.quietStarts) = solver::TickStarts(plan.keys);
            }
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
            std::fprintf(stderr, "  solved in %zu ticks: %s\n", plan.keys.size(), path.c_str());
        }
    } catch (const platform::ProgramExit& exit) {
        std::fprintf(stderr, "the game ended the search (status %d)\n", exit.status);
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
