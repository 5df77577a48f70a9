/*
 * Finds groups of modules that include each other in a circle and compares them with a list of
 * known ones. FindCycles scans the folders, resolves the quoted includes to scanned files, joins
 * them into a graph of modules and has Knots pick out the circles. Compare then sorts these into
 * known, unknown and gone. Module lists are sorted on both sides, which lets Compare match them as
 * plain values.
 */
#include "tools/include_graph/include_graph.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace include_graph {

namespace fs = std::filesystem;

namespace {

bool IsSource(const fs::path& path) {
    static const std::set<std::string> extensions = {".h", ".hpp", ".cpp", ".cc"};
    return extensions.count(path.extension().string()) > 0;
}

// Dropping the extension makes "a/b.h" and "a/b.cpp" one module, "a/b", so an include between the
// two is no edge.
std::string ModuleOf(const std::string& file) {
    return fs::path(file).replace_extension().generic_string();
}

// Every scanned file as a path below the root, in a stable order.
std::set<std::string> ScannedFiles(const fs::path& root, const std::vector<std::string>& folders) {
    std::set<std::string> files;
    for (const std::string& folder : folders) {
        // A folder that does not exist is passed over without an error.
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && IsSource(entry.path()))
                files.insert(fs::relative(entry.path(), root).generic_string());
    }
    return files;
}

// The name of a line `#include "name"` (blanks allowed around the '#'), or "".
std::string QuotedInclude(std::string_view line) {
    auto skipBlanks = [&] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    // Removes the word from the front of the line if it stands there after blanks. The calls run
    // in order and stop at the first miss, so an include in angle brackets fails at the quote.
    auto take = [&](std::string_view word) {
        skipBlanks();
        if (line.substr(0, word.size()) != word) return false;
        line.remove_prefix(word.size());
        return true;
    };
    if (!take("#") || !take("include") || !take("\"")) return "";
    const size_t end = line.find('"');
    return end == std::string_view::npos ? "" : std::string(line.substr(0, end));
}

std::vector<std::string> QuotedIncludes(const fs::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);)
        if (std::string name = QuotedInclude(text); !name.empty()) names.push_back(name);
    return names;
}

std::vector<Include> Includes(const fs::path& root, const std::set<std::string>& files) {
    std::vector<Include> includes;
    for (const std::string& file : files) {
        for (const std::string& name : QuotedIncludes(root / file)) {
            // The folder of the including file is tried before the root. Paths are compared as
            // text, so they must be normalised: "../y.h" in "a/b/x.cpp" becomes "a/y.h". An
            // include that matches no scanned file is dropped.
            const std::string beside =
                (fs::path(file).parent_path() / name).lexically_normal().generic_string();
            const std::string fromRoot = fs::path(name).lexically_normal().generic_string();
            if (files.count(beside))
                includes.push_back({file, beside});
            else if (files.count(fromRoot))
                includes.push_back({file, fromRoot});
        }
    }
    return includes;
}

// The strongly connected parts of the module graph (Tarjan), those of more
// than one module only.
std::vector<std::vector<std::string>> Knots(
    const std::map<std::string, std::set<std::string>>& edges) {
    // index is the order in which modules are first visited; low is the smallest index found to be
    // reachable among modules still on the stack.
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> knots;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (auto out = edges.find(v); out != edges.end()) {
            for (const std::string& w : out->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // With a lower value v belongs to a part that began earlier, and it stays on the stack for
        // that module to collect.
        if (low[v] != index[v]) return;
        std::vector<std::string> part;
        std::string w;
        // Everything above v on the stack is in its part. With a -> b -> c -> b the indexes are 0,
        // 1, 2 and c's low becomes 1, so b takes off c and itself as one knot; a is left alone and
        // is dropped.
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            part.push_back(w);
        } while (w != v);
        if (part.size() > 1) {
            std::sort(part.begin(), part.end());
            knots.push_back(part);
        }
    };
    // Modules that include nothing have no entry of their own, and they cannot be part of a
    // circle.
    for (const auto& [v, out] : edges)
        if (!index.count(v)) visit(v);
    std::sort(knots.begin(), knots.end());
    return knots;
}

}  // namespace

std::vector<Cycle> FindCycles(const std::string& root, const std::vector<std::string>& folders) {
    const std::set<std::string> files = ScannedFiles(root, folders);
    const std::vector<Include> includes = Includes(root, files);
    std::map<std::string, std::set<std::string>> edges;
    // The set merges repeated includes, and includes within one module are left out so that they
    // make no loop.
    for (const Include& i : includes)
        if (ModuleOf(i.from) != ModuleOf(i.to)) edges[ModuleOf(i.from)].insert(ModuleOf(i.to));

    std::vector<Cycle> cycles;
    for (const std::vector<std::string>& knot : Knots(edges)) {
        Cycle cycle{knot, {}};
        const std::set<std::string> members(knot.begin(), knot.end());
        // Collects the single includes that hold the knot together, those with both ends inside
        // it.
        for (const Include& i : includes)
            if (ModuleOf(i.from) != ModuleOf(i.to) && members.count(ModuleOf(i.from)) &&
                members.count(ModuleOf(i.to)))
                cycle.includes.push_back(i);
        cycles.push_back(cycle);
    }
    return cycles;
}

std::vector<std::vector<std::string>> ReadKnownCycles(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> cycles;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::vector<std::string> modules;
        for (std::string module; words >> module;) modules.push_back(module);
        if (modules.empty()) continue;
        // Sorted as Knots sorts its parts, so the order of names in the file does not matter.
        std::sort(modules.begin(), modules.end());
        cycles.push_back(modules);
    }
    return cycles;
}

Verdict Compare(const std::vector<Cycle>& found,
                const std::vector<std::vector<std::string>>& knownCycles) {
    Verdict verdict;
    std::set<std::vector<std::string>> listed(knownCycles.begin(), knownCycles.end());
    for (const Cycle& cycle : found) {
        // erase returns 1 when the knot was listed and strikes it off, so what remains at the end
        // was not found. The match is exact: a known knot that gains a module shows up as unknown,
        // and its old entry as gone.
        if (listed.erase(cycle.modules))
            verdict.known.push_back(cycle);
        else
            verdict.unknown.push_back(cycle);
    }
    verdict.gone.assign(listed.begin(), listed.end());
    return verdict;
}

}  // namespace include_graph
