// The include graph of the sources keeps the layers of docs/architecture.md:
// each folder includes only what lies below it, the programs reach the
// machine only through platform/platform.h, every module of the game and the
// editor includes only its own layer or a lower one, and no modules include
// each other in a ring. A module is a header with its source file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;  // module -> modules it includes

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Every #include "..." of the sources under the folders, by module, each as
// the path from the source root.
std::map<std::string, std::set<std::string>> IncludesOf(const std::vector<std::string>& folders) {
    const fs::path root = TUMBIX_SOURCE_DIR;
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::map<std::string, std::set<std::string>> includes;
    for (const std::string& folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const fs::path relative = fs::relative(entry.path(), root);
            const std::string module = (relative.parent_path() / relative.stem()).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            auto& mine = includes[module];
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                std::string target = m[1];
                // A name the root does not hold is taken beside the file.
                if (!fs::exists(root / target))
                    target = (relative.parent_path() / target).lexically_normal().generic_string();
                mine.insert(target);
            }
        }
    }
    return includes;
}

std::string ModuleOf(const std::string& path) {
    const fs::path p(path);
    return (p.parent_path() / p.stem()).generic_string();
}

Graph ModuleGraph(const std::vector<std::string>& folders) {
    Graph graph;
    for (const auto& [module, targets] : IncludesOf(folders)) {
        auto& edges = graph[module];
        for (const std::string& target : targets) {
            const std::string to = ModuleOf(target);
            if (to != module) edges.insert(to);
        }
    }
    return graph;
}

// The rings of modules that include each other, each as "a -> b -> a".
std::vector<std::string> Rings(const Graph& graph) {
    std::vector<std::string> rings;
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& m) {
        state[m] = 1;
        path.push_back(m);
        auto found = graph.find(m);
        if (found != graph.end()) {
            for (const std::string& next : found->second) {
                if (!graph.count(next)) continue;  // outside the folders looked at
                if (state[next] == 1) {
                    auto from = std::find(path.begin(), path.end(), next);
                    std::string ring;
                    for (auto it = from; it != path.end(); ++it) ring += *it + " -> ";
                    rings.push_back(ring + next);
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        state[m] = 2;
    };
    for (const auto& [module, edges] : graph)
        if (state[module] == 0) visit(module);
    return rings;
}

struct FolderRule {
    const char* folder;
    std::vector<std::string> mayInclude;  // path prefixes, or whole header paths
};

TEST(IncludeRules, EachFolderIncludesOnlyWhatLiesBelowIt) {
    const FolderRule rules[] = {
        {"platform/", {"platform/"}},
        {"library/", {"library/", "platform/platform.h"}},
        {"game/", {"game/", "library/", "platform/platform.h"}},
        // The search plays the game's tick in-process, as the tools do.
        {"solver/",
         {"solver/", "game/", "library/", "platform/platform.h", "platform/backend.h",
          "platform/core_state.h"}},
        // The editor plays and searches racks by the game's rules; the game
        // knows nothing of the editor or the search.
        {"editor/", {"editor/", "solver/", "game/", "library/", "platform/platform.h"}},
    };
    for (const FolderRule& rule : rules) {
        for (const auto& [module, targets] : IncludesOf({rule.folder})) {
            for (const std::string& target : targets) {
                const bool allowed =
                    std::any_of(rule.mayInclude.begin(), rule.mayInclude.end(),
                                [&](const std::string& p) { return StartsWith(target, p); });
                EXPECT_TRUE(allowed) << module << " includes " << target;
            }
        }
    }
}

TEST(IncludeRules, NoModulesIncludeEachOtherInARing) {
    for (const char* folder : {"platform", "library", "game", "solver", "editor", "tools"}) {
        for (const std::string& ring : Rings(ModuleGraph({folder})))
            ADD_FAILURE() << "a ring of includes: " << ring;
    }
}

// The layers of a program, lowest first: a module includes modules of its
// own layer or of the layers below.
struct Layer {
    const char* name;
    std::vector<std::string> modules;
};

void ExpectLayered(const std::string& folder, const std::vector<Layer>& layers) {
    std::map<std::string, size_t> layerOf;
    for (size_t i = 0; i < layers.size(); ++i)
        for (const std::string& m : layers[i].modules) layerOf[folder + m] = i;
    for (const auto& [module, edges] : ModuleGraph({folder})) {
        auto mine = layerOf.find(module);
        if (mine == layerOf.end()) {
            ADD_FAILURE() << module << " belongs to no layer: give it one here and in "
                          << "docs/architecture.md";
            continue;
        }
        for (const std::string& to : edges) {
            auto theirs = layerOf.find(to);
            if (theirs == layerOf.end()) continue;  // the library and the platform
            EXPECT_LE(theirs->second, mine->second)
                << module << " (" << layers[mine->second].name << ") includes " << to << " ("
                << layers[theirs->second].name << ")";
        }
    }
}

TEST(IncludeRules, GameModulesIncludeTheirOwnLayerOrBelow) {
    ExpectLayered(
        "game/",
        {
            {"state", {"game_state"}},
            {"rules", {"ball_position", "ground_table", "rack_grid", "pacing", "game_assets"}},
            {"output", {"ball_drawing", "sound_events", "trace"}},
            {"play",
             {"scoring", "pickups", "jump", "explosion", "rack_completion", "game_keys",
              "physics"}},
            {"flow", {"game_flow", "main"}},
        });
}

TEST(IncludeRules, EditorModulesIncludeTheirOwnLayerOrBelow) {
    ExpectLayered("editor/", {
                                 {"state", {"editor_state"}},
                                 {"rules",
                                  {"rack_files", "rack_recovery", "rack_scrolling", "editor_input",
                                   "edit_history", "game_world"}},
                                 {"drawing", {"character_sets", "editor_screen", "help_screen"}},
                                 {"flow",
                                  {"rack_commands", "editor_keys", "editor_startup", "main",
                                   "pointer_editing", "test_play", "route_check"}},
                             });
}

}  // namespace
