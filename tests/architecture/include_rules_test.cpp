// The include graph of the sources keeps the layers of docs/architecture.md:
// each folder includes only what lies below it, the programs reach the
// machine only through the platform's service headers, every module of the
// game and the editor includes only its own layer or a lower one (its layer is
// the folder it sits in), the state and rules never reach the screen, text,
// keyboard or speaker, and no modules include each other in a ring. A module is
// a header with its source file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;  // module -> modules it includes

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// A service header of the platform: platform/<service>/<service>.h, the
// one way into the machine from above it.
bool IsServiceHeader(const std::string& path) {
    const fs::path p(path);
    return StartsWith(path, "platform/") && p.parent_path().parent_path() == "platform" &&
           p.extension() == ".h" && p.stem() == p.parent_path().filename();
}

// A module is a header with its source file; a service header stands alone,
// as the sources behind it are many and each includes it.
std::string ModuleOf(const std::string& path) {
    if (IsServiceHeader(path)) return path;
    const fs::path p(path);
    return (p.parent_path() / p.stem()).generic_string();
}

// Every #include "..." of the sources under the folders, by module, each as
// the path from the source root.
std::map<std::string, std::set<std::string>> IncludesOf(const fs::path& root,
                                                        const std::vector<std::string>& folders) {
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::map<std::string, std::set<std::string>> includes;
    for (const std::string& folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const fs::path relative = fs::relative(entry.path(), root);
            const std::string module = ModuleOf(relative.generic_string());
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

Graph ModuleGraph(const fs::path& root, const std::vector<std::string>& folders) {
    Graph graph;
    for (const auto& [module, targets] : IncludesOf(root, folders)) {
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
    std::vector<std::string> mayInclude;  // path prefixes
};

// Every include that reaches past what its folder may use.
std::vector<std::string> FolderFaults(const fs::path& root) {
    const FolderRule rules[] = {
        {"platform/", {"platform/"}},
        {"library/", {"library/"}},
        {"game/", {"game/", "library/"}},
        // The search plays the game's tick in-process, as the tools do.
        {"solver/",
         {"solver/", "game/", "library/", "platform/backend.h", "platform/core_state.h"}},
        // The editor plays and searches racks by the game's rules; the game
        // knows nothing of the editor or the search.
        {"editor/", {"editor/", "solver/", "game/", "library/"}},
    };
    std::vector<std::string> faults;
    for (const FolderRule& rule : rules) {
        if (!fs::exists(root / rule.folder)) continue;
        const bool aboveTheSeam = std::string(rule.folder) != "platform/";
        for (const auto& [module, targets] : IncludesOf(root, {rule.folder})) {
            for (const std::string& target : targets) {
                const bool allowed =
                    (aboveTheSeam && IsServiceHeader(target)) ||
                    std::any_of(rule.mayInclude.begin(), rule.mayInclude.end(),
                                [&](const std::string& p) { return StartsWith(target, p); });
                if (!allowed) faults.push_back(module + " includes " + target);
            }
        }
    }
    return faults;
}

// The layers of a program, lowest first; a module's layer is the folder it
// sits in under the program's folder.
const std::vector<std::string>& LayersOf(const std::string& program) {
    static const std::map<std::string, std::vector<std::string>> layers = {
        {"game", {"state", "rules", "output", "play", "flow"}},
        {"editor", {"state", "rules", "output", "flow"}},
    };
    return layers.at(program);
}

// What the state and rules may never reach: they decide and load, and never
// draw, print, read a key or sound.
const char* const DeviceServices[] = {"platform/screen/", "platform/text/", "platform/keyboard/",
                                      "platform/speaker/"};

// Every include of a program's module that reaches a higher layer, every
// module outside the layers' folders, and every device include of its state
// and rules.
std::vector<std::string> LayerFaults(const fs::path& root, const std::string& program) {
    const std::vector<std::string>& layers = LayersOf(program);
    auto layerOf = [&](const std::string& module) -> std::optional<size_t> {
        const fs::path p(module);
        if (p.parent_path().parent_path() != program) return std::nullopt;
        const auto found =
            std::find(layers.begin(), layers.end(), p.parent_path().filename().string());
        if (found == layers.end()) return std::nullopt;
        return static_cast<size_t>(found - layers.begin());
    };
    std::vector<std::string> faults;
    for (const auto& [module, targets] : IncludesOf(root, {program})) {
        const std::optional<size_t> mine = layerOf(module);
        if (!mine) {
            faults.push_back(module + " lies in no layer's folder");
            continue;
        }
        for (const std::string& target : targets) {
            const std::string to = ModuleOf(target);
            if (to == module) continue;
            const std::optional<size_t> theirs = layerOf(to);
            if (theirs && *theirs > *mine)
                faults.push_back(module + " (" + layers[*mine] + ") includes " + to + " (" +
                                 layers[*theirs] + ")");
            const bool decidesOnly = layers[*mine] == "state" || layers[*mine] == "rules";
            for (const char* device : DeviceServices)
                if (decidesOnly && StartsWith(target, device))
                    faults.push_back(module + " (" + layers[*mine] + ") includes " + target);
        }
    }
    return faults;
}

std::vector<std::string> RingFaults(const fs::path& root) {
    std::vector<std::string> faults;
    for (const char* folder : {"platform", "library", "game", "solver", "editor", "tools"}) {
        if (!fs::exists(root / folder)) continue;
        for (const std::string& ring : Rings(ModuleGraph(root, {folder})))
            faults.push_back("a ring of includes: " + ring);
    }
    return faults;
}

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text without its comments (and, when asked, its quoted texts), so that
// a name in a comment or a message counts as no use.
std::string WithoutComments(const std::string& text, bool quotesToo = false) {
    static const std::regex comment(R"re(//[^\n]*|/\*[\s\S]*?\*/)re");
    static const std::regex quoted(R"re("(?:\\.|[^"\\\n])*")re");
    const std::string code = std::regex_replace(text, comment, "");
    return quotesToo ? std::regex_replace(code, quoted, "\"\"") : code;
}

// Each name a service header declares (types, routines, constants), by header.
std::map<std::string, std::set<std::string>> ServiceNames(const fs::path& root) {
    static const std::regex declared(
        R"re((?:struct|class|enum class)\s+(\w+)|(\w+)\s*\(|constexpr\s+[\w:]+\s*\**\s*(\w+)\s*=)re");
    std::map<std::string, std::set<std::string>> names;
    if (!fs::exists(root / "platform")) return names;
    for (const auto& entry : fs::directory_iterator(root / "platform")) {
        if (!entry.is_directory()) continue;
        const std::string service = entry.path().filename().string();
        const std::string header = "platform/" + service + "/" + service + ".h";
        if (!fs::exists(root / header)) continue;
        const std::string text = WithoutComments(ReadWhole(root / header));
        auto& mine = names[header];
        for (std::sregex_iterator it(text.begin(), text.end(), declared), end; it != end; ++it)
            for (int group = 1; group <= 3; ++group)
                if ((*it)[group].matched) mine.insert((*it)[group].str());
        for (const char* keyword : {"if", "for", "while", "return", "void", "noexcept", "operator"})
            mine.erase(keyword);
    }
    return names;
}

// Every file above the seam that names platform::X without including the
// service header that declares X, so that no file leans on another's includes.
std::vector<std::string> ServiceIncludeFaults(const fs::path& root) {
    const auto names = ServiceNames(root);
    static const std::regex qualified(R"re(platform::(\w+))re");
    std::vector<std::string> faults;
    for (const char* folder : {"library", "game", "solver", "editor", "tools", "tests", "bench"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            const std::string whole = ReadWhole(entry.path());
            const std::string text = WithoutComments(whole, true);
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::set<std::string> missing;
            for (std::sregex_iterator it(text.begin(), text.end(), qualified), end; it != end;
                 ++it) {
                for (const auto& [header, declared] : names)
                    if (declared.count((*it)[1].str()) &&
                        whole.find("#include \"" + header + "\"") == std::string::npos)
                        missing.insert(header);
            }
            for (const std::string& header : missing)
                faults.push_back(file + " names platform's " + header + " without including it");
        }
    }
    return faults;
}

std::vector<std::string> AllFaults(const fs::path& root) {
    std::vector<std::string> faults = FolderFaults(root);
    for (const char* program : {"game", "editor"}) {
        if (!fs::exists(root / program)) continue;
        for (std::string& fault : LayerFaults(root, program)) faults.push_back(std::move(fault));
    }
    for (std::string& fault : RingFaults(root)) faults.push_back(std::move(fault));
    for (std::string& fault : ServiceIncludeFaults(root)) faults.push_back(std::move(fault));
    std::sort(faults.begin(), faults.end());
    return faults;
}

TEST(IncludeRules, TheSourcesKeepTheLayers) {
    for (const std::string& fault : AllFaults(TUMBIX_SOURCE_DIR)) ADD_FAILURE() << fault;
}

// The checks themselves, on a small tree with one fault of each kind beside
// includes that are allowed.
TEST(IncludeRules, EachKindOfFaultIsFound) {
    const testing_support::TempDir root("include_rules");
    const std::map<std::string, std::string> files = {
        {"platform/screen/screen.h",
         "// ClearScreen(), in a comment, declares nothing\n"
         "struct TextCells;\nvoid SetPixel(int x, int y);\n"},
        {"platform/clock/clock.h", ""},
        {"platform/text/text.h", ""},
        {"platform/keyboard/keyboard.h", ""},
        {"platform/backend.h", ""},
        {"editor/flow/main.h", ""},
        {"platform/screen/frame.cpp", "#include \"platform/backend.h\"\n"},
        {"library/screen/dialog.cpp",
         "#include \"platform/screen/screen.h\"\n#include \"platform/backend.h\"\n"},
        {"game/state/game_state.h", "#include \"library/screen/dialog.h\"\n"},
        {"game/rules/pacing.cpp",
         "#include \"platform/clock/clock.h\"\n#include \"platform/screen/screen.h\"\n"},
        {"game/rules/ring_a.h", "#include \"game/rules/ring_b.h\"\n"},
        {"game/rules/ring_b.h", "#include \"game/rules/ring_a.h\"\n"},
        {"game/output/drawing.cpp",
         "#include \"game/state/game_state.h\"\n#include \"platform/screen/screen.h\"\n"
         "#include \"game/flow/game_flow.h\"\n#include \"editor/flow/main.h\"\n"},
        {"game/flow/game_flow.h", "#include \"game/output/drawing.h\"\n"},
        {"game/loose.cpp", ""},
        {"editor/output/screen.cpp", "#include \"platform/text/text.h\"\n"},
        {"editor/rules/input.cpp", "#include \"platform/keyboard/keyboard.h\"\n"},
        {"editor/output/pixel.cpp",
         "#include \"platform/text/text.h\"\nvoid Dot() { platform::SetPixel(1, 2); }\n"
         "// platform::TextCells in a comment is no use\n"},
        {"editor/output/clear.cpp",
         "#include \"platform/screen/screen.h\"\n"
         "void Clear() { platform::SetPixel(0, 0); platform::ClearScreen(); }\n"},
    };
    for (const auto& [path, text] : files) {
        fs::create_directories((fs::path(root.Path()) / path).parent_path());
        testing_support::WriteText(root / path, text);
    }
    const std::vector<std::string> expected = {
        "a ring of includes: game/rules/ring_a -> game/rules/ring_b -> game/rules/ring_a",
        "editor/output/pixel.cpp names platform's platform/screen/screen.h without including it",
        "editor/rules/input (rules) includes platform/keyboard/keyboard.h",
        "game/loose lies in no layer's folder",
        "game/output/drawing (output) includes game/flow/game_flow (flow)",
        "game/output/drawing includes editor/flow/main.h",
        "game/rules/pacing (rules) includes platform/screen/screen.h",
        "library/screen/dialog includes platform/backend.h",
    };
    EXPECT_EQ(AllFaults(root.Path()), expected);
}

}  // namespace
