// include_graph --root DIR [--known FILE] FOLDER...: lists the include cycles
// among the modules of the folders. Exit status 0 when every cycle found is
// listed in FILE and every listed one is still there, 1 otherwise, 2 on a
// usage or file error.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/include_graph/include_graph.h"

namespace {

// The separator is added only once text holds something, so it stands between names and not before
// the first: a/x and b/y give "a/x <-> b/y".
std::string Joined(const std::vector<std::string>& modules) {
    std::string text;
    for (const std::string& m : modules) text += (text.empty() ? "" : " <-> ") + m;
    return text;
}

void PrintCycle(const char* heading, const include_graph::Cycle& cycle) {
    std::printf("%s: %s\n", heading, Joined(cycle.modules).c_str());
    for (const include_graph::Include& i : cycle.includes)
        std::printf("    %s includes %s\n", i.from.c_str(), i.to.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string root, known;
    std::vector<std::string> folders;
    bool usable = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option in last place has no value after it, so it fails the i + 1 test and, as it
        // starts with '-', ends in the last branch as a usage error. The value is taken as it
        // stands, even with a leading '-', and a repeated option keeps its last value.
        if (arg == "--root" && i + 1 < argc)
            root = argv[++i];
        else if (arg == "--known" && i + 1 < argc)
            known = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            folders.push_back(arg);
        else
            usable = false;
    }
    if (!usable || root.empty() || folders.empty()) {
        std::fprintf(stderr, "usage: include_graph --root DIR [--known FILE] FOLDER...\n");
        return 2;
    }
    try {
        const auto found = include_graph::FindCycles(root, folders);
        // Without --known the list is empty, so any cycle found is unknown and the run ends with
        // 1.
        const auto listed = known.empty() ? std::vector<std::vector<std::string>>{}
                                          : include_graph::ReadKnownCycles(known);
        const include_graph::Verdict verdict = include_graph::Compare(found, listed);
        for (const auto& cycle : verdict.known) PrintCycle("known cycle, still to untie", cycle);
        for (const auto& cycle : verdict.unknown) PrintCycle("include cycle", cycle);
        for (const auto& modules : verdict.gone)
            std::printf("no longer a cycle, take it off %s: %s\n", known.c_str(),
                        Joined(modules).c_str());
        if (verdict.Passes())
            std::printf("no include cycle beyond the %zu known\n", verdict.known.size());
        // Known cycles are printed above but do not change the status.
        return verdict.Passes() ? 0 : 1;
    } catch (const std::exception& e) {
        // An unreadable list of known cycles throws and ends here, with a status apart from that
        // of a failed verdict.
        std::fprintf(stderr, "include_graph: %s\n", e.what());
        return 2;
    }
}
